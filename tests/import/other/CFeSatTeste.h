#pragma once
// CF-e SAT coupons as a SAT device writes them, for the tests that import them: a sale of four items
// (several CSTs, a discount, another charge, PIS/COFINS by rate and by quantity) issued by company
// CNPJ 12.345.678/0001-95, and the cancellation CFe of a coupon (chCanc).

#include <cstdio>
#include <string>

#include "support/ChaveAcessoTeste.h"

namespace escrita::teste::cfe {

constexpr const char* cCNPJEmit = "12345678000195";

// What changes from one coupon to another.
struct TCupom {
  int Numero = 1;
  std::string Data = "20240315";
  std::string Destinatario;  // CPF (11) or CNPJ (14) digits, empty: none
  std::string Serie = "900004019";
  int Caixa = 1;
  std::string QtdPrimeiro = "2.0000";
  std::string Emitente = cCNPJEmit;
};

// A coupon of number prNumero on day prData (yyyymmdd), to recipient prDestinatario (CPF or CNPJ
// digits, empty: none), from device prSerie, its first item of quantity prQtd.
inline TCupom Cupom(int prNumero, const std::string& prData = "20240315", const std::string& prDestinatario = "",
                    const std::string& prSerie = "900004019", const std::string& prQtd = "2.0000") {
  TCupom c;
  c.Numero = prNumero;
  c.Data = prData;
  c.Destinatario = prDestinatario;
  c.Serie = prSerie;
  c.QtdPrimeiro = prQtd;
  return c;
}

inline std::string ChaveCFe(const TCupom& c) {
  char n[8];
  snprintf(n, sizeof n, "%06d", c.Numero);
  return teste::ComDigitoChave("35" + c.Data.substr(2, 4) + c.Emitente + "59" + c.Serie + n + "123456");
}

// A sale of four items: rice (ICMS 00 at 18 %, PIS/COFINS 01 by rate, 2 units of 600.00 less a
// discount of 12.50), beans (ICMS 00 at 7 %, another charge of 3.00), a drink under ST (ICMS 60
// through group ICMS40, PIS/COFINS 04) and an exempt item (ICMS 40, PIS/COFINS by quantity 03).
inline std::string XmlCupom(const TCupom& c) {
  const std::string wDest = c.Destinatario.empty() ? "<dest/>"
                            : c.Destinatario.size() == 11 ? "<dest><CPF>" + c.Destinatario + "</CPF></dest>"
                                                           : "<dest><CNPJ>" + c.Destinatario + "</CNPJ></dest>";
  char n[8];
  snprintf(n, sizeof n, "%06d", c.Numero);
  char cx[8];
  snprintf(cx, sizeof cx, "%03d", c.Caixa);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe Id=\"CFe" + ChaveCFe(c) +
         "\" versao=\"0.08\" versaoDadosEnt=\"0.08\" versaoSB=\"010000\"><ide><cUF>35</cUF><cNF>123456</cNF><mod>59</mod>"
         "<nserieSAT>" + c.Serie + "</nserieSAT><nCFe>" + n + "</nCFe><dEmi>" + c.Data +
         "</dEmi><hEmi>101500</hEmi><numeroCaixa>" + cx + "</numeroCaixa></ide>"
         "<emit><CNPJ>" + c.Emitente + "</CNPJ><xNome>SUPERMERCADO EXEMPLO LTDA</xNome><IE>111111111111</IE></emit>" +
         wDest +
         "<det nItem=\"1\"><prod><cProd>ARR5</cProd><cEAN>7891234567895</cEAN><xProd>ARROZ TIPO 1 5KG</xProd>"
         "<NCM>10063021</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>" + c.QtdPrimeiro +
         "</qCom><vUnCom>600.00</vUnCom><vProd>1200.00</vProd><indRegra>A</indRegra><vDesc>12.50</vDesc>"
         "<vItem>1187.50</vItem></prod><imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS>"
         "<vICMS>213.75</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>1187.50</vBC><pPIS>0.0165</pPIS>"
         "<vPIS>19.59</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>1187.50</vBC><pCOFINS>0.0760</pCOFINS>"
         "<vCOFINS>90.25</vCOFINS></COFINSAliq></COFINS></imposto></det>"
         "<det nItem=\"2\"><prod><cProd>FEI1</cProd><cEAN>7891234567901</cEAN><xProd>FEIJAO CARIOCA 1KG</xProd>"
         "<NCM>07133399</NCM><CFOP>5102</CFOP><uCom>KG</uCom><qCom>10.0000</qCom><vUnCom>100.00</vUnCom>"
         "<vProd>1000.00</vProd><indRegra>A</indRegra><vOutro>3.00</vOutro><vItem>1003.00</vItem></prod><imposto><ICMS>"
         "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>7.00</pICMS><vICMS>70.21</vICMS></ICMS00></ICMS><PIS><PISAliq>"
         "<CST>01</CST><vBC>1003.00</vBC><pPIS>0.0165</pPIS><vPIS>16.55</vPIS></PISAliq></PIS><COFINS><COFINSAliq>"
         "<CST>01</CST><vBC>1003.00</vBC><pCOFINS>0.0760</pCOFINS><vCOFINS>76.23</vCOFINS></COFINSAliq></COFINS>"
         "</imposto></det>"
         "<det nItem=\"3\"><prod><cProd>REF2</cProd><cEAN>7891234567918</cEAN><xProd>REFRIGERANTE 2L</xProd>"
         "<NCM>22021000</NCM><CFOP>5405</CFOP><uCom>UN</uCom><qCom>6.0000</qCom><vUnCom>8.50</vUnCom><vProd>51.00</vProd>"
         "<indRegra>A</indRegra><vItem>51.00</vItem></prod><imposto><ICMS><ICMS40><Orig>0</Orig><CST>60</CST></ICMS40>"
         "</ICMS><PIS><PISNT><CST>04</CST></PISNT></PIS><COFINS><COFINSNT><CST>04</CST></COFINSNT></COFINS></imposto></det>"
         "<det nItem=\"4\"><prod><cProd>HORT</cProd><cEAN>SEM GTIN</cEAN><xProd>ALFACE CRESPA</xProd><NCM>07051900</NCM>"
         "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>3.0000</qCom><vUnCom>2.50</vUnCom><vProd>7.50</vProd><indRegra>A</indRegra>"
         "<vItem>7.50</vItem></prod><imposto><ICMS><ICMS40><Orig>0</Orig><CST>40</CST></ICMS40></ICMS><PIS><PISQtde>"
         "<CST>03</CST><qBCProd>3.0000</qBCProd><vAliqProd>0.0500</vAliqProd><vPIS>0.15</vPIS></PISQtde></PIS><COFINS>"
         "<COFINSQtde><CST>03</CST><qBCProd>3.0000</qBCProd><vAliqProd>0.2000</vAliqProd><vCOFINS>0.60</vCOFINS>"
         "</COFINSQtde></COFINS></imposto></det>"
         "<total><ICMSTot><vICMS>283.96</vICMS><vProd>2258.50</vProd><vDesc>12.50</vDesc><vPIS>36.29</vPIS>"
         "<vCOFINS>167.08</vCOFINS><vOutro>3.00</vOutro></ICMSTot><vCFe>2249.00</vCFe></total></infCFe></CFe>";
}

// The cancellation CFe of coupon c, issued by the device on prData as coupon prNumero.
inline std::string XmlCancelamento(const TCupom& c, int prNumero, const std::string& prData) {
  TCupom k = c;
  k.Numero = prNumero;
  k.Data = prData;
  char n[8];
  snprintf(n, sizeof n, "%06d", prNumero);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe Id=\"CFe" + ChaveCFe(k) + "\" chCanc=\"CFe" +
         ChaveCFe(c) + "\" versao=\"0.08\"><ide><cUF>35</cUF><cNF>123456</cNF><mod>59</mod>"
         "<nserieSAT>" + c.Serie + "</nserieSAT><nCFe>" + n + "</nCFe><dEmi>" + prData +
         "</dEmi><hEmi>180000</hEmi><numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>" + c.Emitente +
         "</CNPJ><xNome>SUPERMERCADO EXEMPLO LTDA</xNome></emit><dest/><total><vCFe>2249.00</vCFe></total></infCFe>"
         "</CFeCanc>";
}

}  // namespace escrita::teste::cfe
