#pragma once
// Electricity (NF3e, model 66) and communication (NFCom, model 62) note files for the tests of
// their import: the access key of a model and number, and a note of lines with their class, CFOP,
// unit, value and ICMS, PIS and COFINS.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita::teste {

inline std::string ChaveModelo(const std::string& prEmit, const char* prModelo, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "3524" + std::string("03") + prEmit + prModelo + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// A line of an electricity or communication note: class, CFOP ("" for none given), unit, value, ICMS
// CST, ICMS base, PIS/COFINS rate and value (base = value).
struct TLinhaEnergia {
  const char* Classe;
  const char* CFOP;
  const char* Unidade;
  const char* Valor;
  const char* CST;
  const char* BaseICMS;
  const char* Aliq;
  const char* PIS;
  bool SemCST = false;  // the line has no CST (indSemCST 1): no ICMS, PIS and COFINS groups
  std::string IBSCBS = {};  // the line's IBS/CBS group, "" for none
};

// A note of model prModelo ("66" NF3e, "62" NFCom) of prEmit to prDest with its lines.
inline std::string NotaEnergia(const char* prModelo, const std::string& prEmit, const std::string& prDest, int prNumero,
                        const std::vector<TLinhaEnergia>& prLinhas, const char* prModeloIde = nullptr) {
  const bool wNF3e = std::string(prModelo) == "66";
  const std::string k = ChaveModelo(prEmit, prModelo, prNumero);
  const std::string wRaiz = wNF3e ? "NF3e" : "NFCom", wNs = wNF3e ? "nf3e" : "nfcom";
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE>" +
           (std::string(tag) == "dest" ? "<indIEDest>1</indIEDest>" : "") + "</" + tag + ">";
  };
  std::string wDet;
  int n = 0;
  Currency wTotal;
  for (const auto& l : prLinhas) {
    wTotal += Currency::Parse(l.Valor);
    const std::string wPIS = std::string("<vBC>") + l.Valor + "</vBC><p%s>" + l.Aliq + "</p%s><v%s>" + l.PIS + "</v%s>";
    auto tributo = [&](const char* t) {
      std::string r = "<" + std::string(t) + "><CST>01</CST>" + wPIS + "</" + t + ">";
      for (size_t p; (p = r.find("%s")) != std::string::npos;) r.replace(p, 2, t);
      return r;
    };
    ++n;  // before the expression: the operands of + are not sequenced
    wDet += "<det nItem=\"" + std::to_string(n) + "\">" + (wNF3e ? "<detItem>" : "") + "<prod><cProd>E" +
            std::to_string(n) + "</cProd><xProd>Item " + std::to_string(n) + "</xProd><cClass>" + l.Classe +
            "</cClass>" + (*l.CFOP ? std::string("<CFOP>") + l.CFOP + "</CFOP>" : std::string()) + (wNF3e ? "<uMed>" : "<uMed>") + l.Unidade +
            "</uMed><qFaturada>1</qFaturada><vItem>" + l.Valor + "</vItem><vProd>" + l.Valor +
            "</vProd></prod><imposto>" +
            (l.SemCST ? std::string("<indSemCST>1</indSemCST>")
                      : "<ICMS" + std::string(l.CST) + "><CST>" + l.CST + "</CST><vBC>" + l.BaseICMS +
                            "</vBC><pICMS>18.00</pICMS><vICMS>0.00</vICMS></ICMS" + l.CST + ">" + tributo("PIS") +
                            tributo("COFINS")) +
            l.IBSCBS + "</imposto>" + (wNF3e ? "</detItem>" : "") + "</det>";
  }
  const std::string wValor = wTotal.ToFixed(2);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + wRaiz + "Proc xmlns=\"http://www.portalfiscal.inf.br/" + wNs +
         "\"><" + wRaiz + "><inf" + wRaiz + " Id=\"" + wRaiz + k + "\" versao=\"1.00\"><ide><cUF>35</cUF><mod>" +
         (prModeloIde ? prModeloIde : prModelo) + "</mod><serie>1</serie><nNF>" + std::to_string(prNumero) +
         "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><cMunFG>3550308</cMunFG>" +
         (wNF3e ? "<finNF3e>1</finNF3e>" : "<finNFCom>0</finNFCom><tpFat>0</tpFat>") + "</ide>" +
         parte("emit", "enderEmit", prEmit) + parte("dest", "enderDest", prDest) +
         (wNF3e ? "<NFdet>" + wDet + "</NFdet>" : wDet) + "<total><vProd>" + wValor + "</vProd><ICMSTot><vBC>0</vBC>"
         "</ICMSTot><vNF>" + wValor + "</vNF></total></inf" + wRaiz + "></" + wRaiz + "><prot" + wRaiz +
         "><infProt><ch" + wRaiz + ">" + k + "</ch" + wRaiz + "><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></prot" + wRaiz + "></" + wRaiz + "Proc>";
}

}  // namespace escrita::teste
