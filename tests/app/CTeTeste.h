#pragma once
// CT-e as a carrier issues them, for the tests that import them by the command line: a freight of
// 80.00 with ICMS at 12 %, issued on 2024-03-05 by prEmit to prDest (who takes the service), with
// its authorisation protocol and a valid access key.

#include <cstdio>
#include <string>

#include "support/ChaveAcessoTeste.h"

namespace escrita::teste::cte {

inline std::string ChaveComando(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  return ComDigitoChave("352403" + prEmit + "57" + "001" + n + "1" + "12345678");
}

// prValor, prAliquota and prICMS (as the XML writes them) give another freight at another rate.
inline std::string CTeComando(const std::string& prEmit, const std::string& prDest, int prNumero,
                              const std::string& prValor = "80.00", const std::string& prAliquota = "12.00",
                              const std::string& prICMS = "9.60") {
  auto parte = [](const char* t, const char* e, const std::string& d) {
    return std::string("<") + t + "><CNPJ>" + d + "</CNPJ><IE>123</IE><xNome>Parte " + d + "</xNome><" + e +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF></" + e + "></" + t + ">";
  };
  const std::string k = ChaveComando(prEmit, prNumero);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe>"
         "<infCte Id=\"CTe" + k + "\" versao=\"4.00\"><ide><CFOP>6353</CFOP><mod>57</mod><serie>1</serie><nCT>" +
         std::to_string(prNumero) + "</nCT><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpCTe>0</tpCTe>"
         "<cMunIni>3550308</cMunIni><xMunIni>São Paulo</xMunIni><UFIni>SP</UFIni><cMunFim>3550308</cMunFim>"
         "<xMunFim>São Paulo</xMunFim><UFFim>SP</UFFim><toma3><toma>3</toma></toma3></ide>" +
         parte("emit", "enderEmit", prEmit) + parte("rem", "enderReme", prEmit) + parte("dest", "enderDest", prDest) +
         "<vPrest><vTPrest>" + prValor + "</vTPrest><vRec>" + prValor + "</vRec></vPrest><imp><ICMS><ICMS00><CST>00</CST>"
         "<vBC>" + prValor + "</vBC><pICMS>" + prAliquota + "</pICMS><vICMS>" + prICMS +
         "</vICMS></ICMS00></ICMS></imp></infCte></CTe><protCTe><infProt><chCTe>" + k +
         "</chCTe><cStat>100</cStat></infProt></protCTe></cteProc>";
}

}  // namespace escrita::teste::cte
