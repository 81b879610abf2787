#pragma once
// NF-e files of customers' return notes (and purchases) for the tests of the PIS/COFINS adjustments
// of returns: the access key of a number, a note of lines with their PIS/COFINS and its cancellation
// event, and three returned lines (two of rate 1.65, one of 0.65).

#include <cstdio>
#include <string>
#include <vector>

namespace escrita::teste {

inline std::string ChaveM220(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "352403" + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// One line of a customer's note: code, CFOP (the customer's), value, PIS CST, PIS and COFINS rates
// and values.
struct TLinhaM220 {
  const char* Codigo;
  const char* CFOP;
  const char* Valor;
  const char* CST;
  const char* AliqPIS;
  const char* PIS;
  const char* AliqCOF;
  const char* COF;
};

inline std::string NotaM220(const std::string& prEmit, const std::string& prDest, int prNumero,
                     const std::vector<TLinhaM220>& prLinhas, const char* prValorNota) {
  const std::string k = ChaveM220(prEmit, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int n = 0;
  for (const TLinhaM220& l : prLinhas)
    wDet += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + l.Codigo + "</cProd><xProd>Produto " +
            l.Codigo + "</xProd><NCM>61091000</NCM><CFOP>" + l.CFOP + "</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" +
            l.Valor + "</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC>"
            "<pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>" + l.CST + "</CST><vBC>" +
            l.Valor + "</vBC><pPIS>" + l.AliqPIS + "</pPIS><vPIS>" + l.PIS + "</vPIS></PISAliq></PIS><COFINS>"
            "<COFINSAliq><CST>" + l.CST + "</CST><vBC>" + l.Valor + "</vBC><pCOFINS>" + l.AliqCOF + "</pCOFINS>"
            "<vCOFINS>" + l.COF + "</vCOFINS></COFINSAliq></COFINS></imposto></det>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Devolução</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi>"
         "<tpNF>1</tpNF><idDest>1</idDest><finNFe>4</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", prEmit) + parte("dest", "enderDest", prDest) + wDet + "<total><ICMSTot><vNF>" +
         prValorNota + "</vNF></ICMSTot></total><transp><modFrete>1</modFrete></transp>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

inline std::string CancelamentoM220(const std::string& prChave) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<evento><infEvento><chNFe>" + prChave + "</chNFe><dhEvento>2024-03-20T09:00:00-03:00</dhEvento>"
         "<tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento><cStat>135</cStat></infEvento>"
         "</retEvento></procEventoNFe>";
}

// Two returned lines of PIS rate 1.65 (one adjustment, code 8) and one of 0.65 (code 7).
inline const std::vector<TLinhaM220> cDevolucaoM220 = {{"A1", "5202", "100.00", "50", "1.65", "1.65", "7.60", "7.60"},
                                                {"B2", "5202", "200.00", "50", "1.65", "3.30", "7.60", "15.20"},
                                                {"C3", "5202", "50.00", "50", "0.65", "0.33", "3.00", "1.50"}};

}  // namespace escrita::teste
