#pragma once
// NF-e as real issuers write them, for the tests that import them (by the command line or through
// the host's review): lines with their own freight, insurance, other expenses, discount, IPI and
// ST, PIS and COFINS withheld by substitution, IPI of returned goods, several CFOP on one note, the
// freight mode, a buyer abroad, a final consumer of another state with the interstate shares;
// totals that add them up; one installment of the note's value; an authorisation protocol.

#include <cstdio>
#include <string>
#include <vector>

#include "support/ChaveAcessoTeste.h"

namespace escrita::teste::nfe {

inline constexpr const char* cEmpresa = "11222333000181";
inline constexpr const char* cOutra = "11444777000161";
inline constexpr const char* cFornecedor = "98765432000198";

// One line of a note; amounts in cents.
struct TLinhaNota {
  const char* CFOP = "5102";
  long long Prod = 0, Frete = 0, Seg = 0, Outro = 0, Desc = 0, IPI = 0, ST = 0;
  bool Isenta = false;  // CST 40: exempt, no ICMS
  // PIS and COFINS of the line: the CST both take ("" writes no PIS nor COFINS group), their rates
  // in ten-thousandths of a percent and their base in cents (-1: product, freight, insurance and
  // other expenses less the discount; IPI and ST are no revenue).
  const char* CSTPisCofins = "";
  long long AliqPIS = 16500, AliqCOFINS = 76000, BCPisCofins = -1;
  // FCP retained by ST (vFCPST of the line's ICMS-ST group, in cents); part of the note's value.
  long long FCPST = 0;
  // The product's NCM (the product code is the line's position: keep one NCM per position).
  const char* NCM = "22021000";
  // PIS and COFINS withheld by substitution (groups PISST and COFINSST on the product's value):
  // their rates in ten-thousandths of a percent (0: no group) and whether the issuer adds them to
  // the note's value (indSomaPISST / indSomaCOFINSST; -1: the element is not written).
  long long AliqPISST = 0, AliqCOFINSST = 0;
  int IndSomaPISST = -1, IndSomaCOFINSST = -1;
  // IPI of returned goods (group impostoDevol, the whole quantity returned, in cents; 0: no group);
  // part of the note's value.
  long long IPIDevol = 0;
  // Import tax (group II of an import's line, in cents; 0: no group); part of the note's value.
  long long II = 0;
  // The unit of the line (uCom and uTrib), as the issuer wrote it.
  const char* Unidade = "UN";
  // The bar code of the product (cEAN and cEANTrib).
  const char* EAN = "SEM GTIN";
  // The ICMS rate of the line, in percent (its own and that of its ST).
  int Aliq = 18;
  // The goods' origin (orig of the ICMS group: 0 national, 1 foreign imported directly, 2 foreign
  // bought in the country...).
  int Origem = 0;
  // The ICMS base of the line in cents (-1: the product's value); a real note's base holds the
  // freight, insurance and other expenses less the discount.
  long long BCICMS = -1;
  // The base's reduction in percent (pRedBC of a CST 20 group; 0: none): its base is then BCICMS.
  int RedBC = 0;
  long long BaseICMS() const { return BCICMS >= 0 ? BCICMS : Prod; }
  long long BasePisCofins() const { return BCPisCofins >= 0 ? BCPisCofins : Prod + Frete + Seg + Outro - Desc; }
  long long ValorPIS() const { return (BasePisCofins() * AliqPIS + 500000) / 1000000; }
  long long ValorCOFINS() const { return (BasePisCofins() * AliqCOFINS + 500000) / 1000000; }
  long long ValorPISST() const { return (Prod * AliqPISST + 500000) / 1000000; }
  long long ValorCOFINSST() const { return (Prod * AliqCOFINSST + 500000) / 1000000; }
  long long Valor() const {
    return Prod + Frete + Seg + Outro - Desc + IPI + ST + FCPST + IPIDevol + II + (IndSomaPISST == 1 ? ValorPISST() : 0) +
           (IndSomaCOFINSST == 1 ? ValorCOFINSST() : 0);
  }
};

struct TNota {
  int Numero = 1;
  // The model: 55 an NF-e, 65 an NFC-e (the key and ide say it).
  int Modelo = 55;
  const char* Emit = cFornecedor;
  const char* Dest = cEmpresa;
  std::vector<TLinhaNota> Linhas;
  int ModFrete = 9;
  int TpAmb = 1;
  // 1 an exit of the issuer, 0 an entry it issues itself (a return of a sale to a consumer).
  int TpNF = 1;
  const char* NatOp = "Venda";
  int FinNFe = 1;  // 4 a return
  // The day of issue (and of the authorisation), AAAA-MM-DD.
  const char* Data = "2024-03-05";
  // The day the goods left or came in (dhSaiEnt), AAAA-MM-DD; empty: not given.
  const char* DataSaiEnt = "";
  // The issuer's city: its national code, name and state.
  const char* CMunEmit = "3550308";
  const char* XMunEmit = "São Paulo";
  const char* UFEmit = "SP";
  // The recipient's city and state; a final consumer outside the ICMS (indIEDest 9).
  const char* CMunDest = "3550308";
  const char* XMunDest = "São Paulo";
  const char* UFDest = "SP";
  bool ConsumidorFinal = false;
  // The interstate shares of a sale to a final consumer (EC 87/2015), in cents: FCP and ICMS of
  // the destination state, ICMS of the sender's; spread over the lines by their products.
  long long FCPUFDest = 0, ICMSUFDest = 0, ICMSUFRemet = 0;
  // The installments of the note's value (dup "001", "002"..., a month apart; the last takes the
  // cents left over).
  int Parcelas = 1;
  // Paid on sight (indPag 0 of the payment group, in cash, no billing group); otherwise billed in
  // the installments above.
  bool AVista = false;
  // The social-security amount withheld on a purchase from a rural producer (retTrib vRetPrev), in
  // cents, over its base (vBCRetPrev); 0: no withholding group.
  long long RetPrev = 0, BaseRetPrev = 0;
};

inline std::string Dinheiro(long long c) {
  char w[32];
  std::snprintf(w, sizeof w, "%lld.%02lld", c / 100, c % 100);
  return w;
}

inline std::string ChaveAcesso(const std::string& prEmit, int prNumero, int prModelo = 55) {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  return ComDigitoChave("352403" + prEmit + std::to_string(prModelo) + "001" + n + "1" + "12345678");
}

// The PIS (prTributo "PIS") or COFINS group of a line as the layout has it by the CST: rate groups
// for 01 and 02, the non-taxed group for 04 to 09, the other-operations group for 49 and above.
inline std::string GrupoPisCofins(const TLinhaNota& l, const std::string& prTributo) {
  const std::string c = l.CSTPisCofins;
  if (c.empty()) return {};
  const int n = std::stoi(c);
  const bool wPIS = prTributo == "PIS";
  const long long wAliq = wPIS ? l.AliqPIS : l.AliqCOFINS;
  char a[32];
  std::snprintf(a, sizeof a, "%lld.%04lld", wAliq / 10000, wAliq % 10000);
  const std::string wValores = "<vBC>" + Dinheiro(l.BasePisCofins()) + "</vBC><p" + prTributo + ">" + a + "</p" +
                               prTributo + "><v" + prTributo + ">" +
                               Dinheiro(wPIS ? l.ValorPIS() : l.ValorCOFINS()) + "</v" + prTributo + ">";
  const std::string g = prTributo + (n <= 2 ? "Aliq" : n <= 9 ? "NT" : "Outr");
  return "<" + prTributo + "><" + g + "><CST>" + c + "</CST>" + (n >= 4 && n <= 9 ? std::string() : wValores) +
         "</" + g + "></" + prTributo + ">";
}

// The PISST (prTributo "PIS") or COFINSST group of a line, by rate on the product's value.
inline std::string GrupoPisCofinsST(const TLinhaNota& l, const std::string& prTributo) {
  const bool wPIS = prTributo == "PIS";
  const long long wAliq = wPIS ? l.AliqPISST : l.AliqCOFINSST;
  if (!wAliq) return {};
  const int wInd = wPIS ? l.IndSomaPISST : l.IndSomaCOFINSST;
  char a[32];
  std::snprintf(a, sizeof a, "%lld.%04lld", wAliq / 10000, wAliq % 10000);
  const std::string g = prTributo + "ST";
  return "<" + g + "><vBC>" + Dinheiro(l.Prod) + "</vBC><p" + prTributo + ">" + a + "</p" + prTributo + "><v" +
         prTributo + ">" + Dinheiro(wPIS ? l.ValorPISST() : l.ValorCOFINSST()) + "</v" + prTributo + ">" +
         (wInd >= 0 ? "<indSoma" + g + ">" + std::to_string(wInd) + "</indSoma" + g + ">" : std::string()) + "</" + g +
         ">";
}

inline long long ValorNota(const TNota& n) {
  long long v = 0;
  for (const auto& l : n.Linhas) v += l.Valor();
  return v;
}

// The note as an issuer's system writes it: lines with their own freight, insurance, other
// expenses, discount, IPI and ST; totals that add them up; one installment of the note's value.
inline std::string TextoNota(const TNota& n) {
  const std::string k = ChaveAcesso(n.Emit, n.Numero, n.Modelo);
  auto parte = [](const char* tag, const char* end, const char* doc, const char* nome, const char* cMun = "3550308",
                  const char* xMun = "São Paulo", const char* uf = "SP") {
    // No document: a buyer abroad, known by its foreign id, of country 1600.
    if (!*doc)
      return std::string("<") + tag + "><idEstrangeiro>CN998877</idEstrangeiro><xNome>" + nome + "</xNome><" + end +
             "><xLgr>Nanjing Road</xLgr><nro>88</nro><xBairro>Huangpu</xBairro><cMun>9999999</cMun><xMun>EXTERIOR"
             "</xMun><UF>EX</UF><cPais>1600</cPais><xPais>CHINA, REPUBLICA POPULAR</xPais></" + end +
             "><indIEDest>9</indIEDest></" + tag + ">";
    // Eleven digits: a person, known by the CPF.
    const std::string wDoc = std::string(doc).size() == 11 ? std::string("<CPF>") + doc + "</CPF>"
                                                           : std::string("<CNPJ>") + doc + "</CNPJ>";
    return std::string("<") + tag + ">" + wDoc + "<xNome>" + nome + "</xNome><" + end +
           "><xLgr>Rua das Flores</xLgr><nro>100</nro><xBairro>Centro</xBairro><cMun>" + cMun + "</cMun><xMun>" + xMun +
           "</xMun><UF>" + uf + "</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>Brasil</xPais></" + end +
           "><IE>ISENTO</IE></" + tag + ">";
  };
  long long wTotProd = 0;
  for (const auto& l : n.Linhas) wTotProd += l.Prod;
  // A share of a total spread by the products, the rest on the last line.
  long long wRestoFCP = n.FCPUFDest, wRestoDest = n.ICMSUFDest, wRestoRem = n.ICMSUFRemet;
  auto parcela = [&](long long prTotal, long long& prResto, const TLinhaNota& l, bool prUltima) {
    const long long v = prUltima ? prResto : (wTotProd ? prTotal * l.Prod / wTotProd : 0);
    prResto -= v;
    return v;
  };
  auto opc = [](const char* tag, long long v) {
    return v ? std::string("<") + tag + ">" + Dinheiro(v) + "</" + tag + ">" : std::string();
  };
  std::string wDest = parte("dest", "enderDest", n.Dest, "Destinatário de Teste", n.CMunDest, n.XMunDest, n.UFDest);
  if (n.ConsumidorFinal) wDest.replace(wDest.find("<IE>ISENTO</IE>"), 15, "<indIEDest>9</indIEDest>");
  std::string wDet;
  long long wBC = 0;
  long long wProd = 0, wFrete = 0, wSeg = 0, wOutro = 0, wDesc = 0, wIPI = 0, wST = 0, wICMS = 0, wFCPST = 0;
  long long wPIS = 0, wCOFINS = 0, wIPIDevol = 0, wII = 0;
  bool wTemPisCofins = false;
  int i = 0;
  for (const auto& l : n.Linhas) {
    ++i;
    const long long c = l.Isenta ? 0 : l.BaseICMS() * l.Aliq / 100;
    const std::string wAliq = std::to_string(l.Aliq) + ".00";
    wICMS += c;
    if (!l.Isenta) wBC += l.BaseICMS();
    wProd += l.Prod, wFrete += l.Frete, wSeg += l.Seg, wOutro += l.Outro, wDesc += l.Desc, wIPI += l.IPI, wST += l.ST;
    wFCPST += l.FCPST;
    const std::string wFcpSt = l.FCPST ? "<vBCFCPST>" + Dinheiro(l.Prod * 2) + "</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>" +
                                             Dinheiro(l.FCPST) + "</vFCPST>"
                                       : std::string();
    const std::string wOrig = "<orig>" + std::to_string(l.Origem) + "</orig>";
    const std::string wIcms = l.Isenta ? "<ICMS40>" + wOrig + "<CST>40</CST></ICMS40>" : l.ST ? "<ICMS10>" + wOrig + "<CST>10</CST><modBC>3</modBC><vBC>" + Dinheiro(l.BaseICMS()) +
                                         "</vBC><pICMS>" + wAliq + "</pICMS><vICMS>" + Dinheiro(c) +
                                         "</vICMS><modBCST>4</modBCST><vBCST>" + Dinheiro(l.Prod * 2) +
                                         "</vBCST><pICMSST>18.00</pICMSST><vICMSST>" + Dinheiro(l.ST) + "</vICMSST>" + wFcpSt + "</ICMS10>"
                                   : l.RedBC ? "<ICMS20>" + wOrig + "<CST>20</CST><modBC>3</modBC><pRedBC>" +
                                                   std::to_string(l.RedBC) + ".00</pRedBC><vBC>" + Dinheiro(l.BaseICMS()) +
                                                   "</vBC><pICMS>" + wAliq + "</pICMS><vICMS>" + Dinheiro(c) + "</vICMS></ICMS20>"
                                   : "<ICMS00>" + wOrig + "<CST>00</CST><modBC>3</modBC><vBC>" + Dinheiro(l.BaseICMS()) +
                                         "</vBC><pICMS>" + wAliq + "</pICMS><vICMS>" + Dinheiro(c) + "</vICMS></ICMS00>";
    const std::string wIpi = l.IPI ? "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>" + Dinheiro(l.Prod) +
                                         "</vBC><pIPI>10.00</pIPI><vIPI>" + Dinheiro(l.IPI) + "</vIPI></IPITrib></IPI>"
                                   : std::string();
    const std::string wGrupoII = l.II ? "<II><vBC>" + Dinheiro(l.Prod) + "</vBC><vDespAdu>0.00</vDespAdu><vII>" +
                                            Dinheiro(l.II) + "</vII><vIOF>0.00</vIOF></II>"
                                      : std::string();
    wII += l.II;
    std::string wDifal;
    if (n.FCPUFDest || n.ICMSUFDest || n.ICMSUFRemet) {
      const bool u = i == static_cast<int>(n.Linhas.size());
      wDifal = "<ICMSUFDest><vBCUFDest>" + Dinheiro(l.Prod) + "</vBCUFDest><vBCFCPUFDest>" + Dinheiro(l.Prod) +
               "</vBCFCPUFDest><pFCPUFDest>2.00</pFCPUFDest><pICMSUFDest>18.00</pICMSUFDest><pICMSInter>12.00"
               "</pICMSInter><pICMSInterPart>100.00</pICMSInterPart><vFCPUFDest>" +
               Dinheiro(parcela(n.FCPUFDest, wRestoFCP, l, u)) + "</vFCPUFDest><vICMSUFDest>" +
               Dinheiro(parcela(n.ICMSUFDest, wRestoDest, l, u)) + "</vICMSUFDest><vICMSUFRemet>" +
               Dinheiro(parcela(n.ICMSUFRemet, wRestoRem, l, u)) + "</vICMSUFRemet></ICMSUFDest>";
    }
    wDet += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>P" + std::to_string(i) +
            "</cProd><cEAN>" + l.EAN + "</cEAN><xProd>Produto " + std::to_string(i) + "</xProd><NCM>" + l.NCM + "</NCM><CFOP>" +
            l.CFOP + "</CFOP><uCom>" + l.Unidade + "</uCom><qCom>1.0000</qCom><vUnCom>" + Dinheiro(l.Prod) + "</vUnCom><vProd>" +
            Dinheiro(l.Prod) + "</vProd><cEANTrib>" + l.EAN + "</cEANTrib><uTrib>" + l.Unidade + "</uTrib><qTrib>1.0000</qTrib><vUnTrib>" +
            Dinheiro(l.Prod) + "</vUnTrib>" + opc("vFrete", l.Frete) + opc("vSeg", l.Seg) + opc("vDesc", l.Desc) +
            opc("vOutro", l.Outro) + "<indTot>1</indTot></prod><imposto><ICMS>" + wIcms + "</ICMS>" + wIpi + wGrupoII +
            GrupoPisCofins(l, "PIS") + GrupoPisCofinsST(l, "PIS") + GrupoPisCofins(l, "COFINS") +
            GrupoPisCofinsST(l, "COFINS") + wDifal + "</imposto>" +
            (l.IPIDevol ? "<impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>" + Dinheiro(l.IPIDevol) +
                              "</vIPIDevol></IPI></impostoDevol>"
                        : std::string()) +
            "</det>";
    wIPIDevol += l.IPIDevol;
    if (*l.CSTPisCofins) {
      const int c = std::stoi(l.CSTPisCofins);
      if (c < 4 || c > 9) wPIS += l.ValorPIS(), wCOFINS += l.ValorCOFINS(), wTemPisCofins = true;
    }
  }
  const long long v = ValorNota(n);
  std::string wDups;
  for (int p = 1; p <= n.Parcelas; ++p) {
    char d[64];
    std::snprintf(d, sizeof d, "<nDup>%03d</nDup><dVenc>%04d-%02d-05</dVenc>", p, 2024 + (3 + p - 1) / 12, (3 + p - 1) % 12 + 1);
    wDups += std::string("<dup>") + d + "<vDup>" + Dinheiro(p < n.Parcelas ? v / n.Parcelas : v - v / n.Parcelas * (n.Parcelas - 1)) +
             "</vDup></dup>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<NFe><infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>" + n.NatOp + "</natOp><mod>" + std::to_string(n.Modelo) + "</mod>"
         "<serie>1</serie><nNF>" + std::to_string(n.Numero) + "</nNF><dhEmi>" + n.Data + "T10:00:00-03:00</dhEmi>" +
         (*n.DataSaiEnt ? std::string("<dhSaiEnt>") + n.DataSaiEnt + "T08:00:00-03:00</dhSaiEnt>" : std::string()) +
         "<tpNF>" + std::to_string(n.TpNF) + "</tpNF><idDest>" + (std::string(n.UFEmit) == n.UFDest ? "1" : "2") + "</idDest><tpAmb>" +
         std::to_string(n.TpAmb) + "</tpAmb><finNFe>" + std::to_string(n.FinNFe) + "</finNFe><indFinal>" + (n.ConsumidorFinal ? "1" : "0") +
         "</indFinal></ide>" + parte("emit", "enderEmit", n.Emit, "Fornecedor de Teste", n.CMunEmit, n.XMunEmit, n.UFEmit) +
         wDest + wDet +
         "<total><ICMSTot><vBC>" + Dinheiro(wBC) + "</vBC><vICMS>" + Dinheiro(wICMS) +
         "</vICMS><vICMSDeson>0.00</vICMSDeson>" +
         (n.FCPUFDest || n.ICMSUFDest || n.ICMSUFRemet
              ? "<vFCPUFDest>" + Dinheiro(n.FCPUFDest) + "</vFCPUFDest><vICMSUFDest>" + Dinheiro(n.ICMSUFDest) +
                    "</vICMSUFDest><vICMSUFRemet>" + Dinheiro(n.ICMSUFRemet) + "</vICMSUFRemet>"
              : std::string()) +
         "<vBCST>0.00</vBCST><vST>" + Dinheiro(wST) + "</vST>" +
         (wFCPST ? "<vFCPST>" + Dinheiro(wFCPST) + "</vFCPST>" : std::string()) + "<vProd>" +
         Dinheiro(wProd) + "</vProd><vFrete>" + Dinheiro(wFrete) + "</vFrete><vSeg>" + Dinheiro(wSeg) + "</vSeg><vDesc>" +
         Dinheiro(wDesc) + "</vDesc>" + (wII ? "<vII>" + Dinheiro(wII) + "</vII>" : std::string()) + "<vIPI>" + Dinheiro(wIPI) + "</vIPI>" +
         (wIPIDevol ? "<vIPIDevol>" + Dinheiro(wIPIDevol) + "</vIPIDevol>" : std::string()) +
         (wTemPisCofins ? "<vPIS>" + Dinheiro(wPIS) + "</vPIS><vCOFINS>" + Dinheiro(wCOFINS) + "</vCOFINS>"
                        : std::string()) +
         "<vOutro>" + Dinheiro(wOutro) + "</vOutro><vNF>" +
         Dinheiro(v) + "</vNF></ICMSTot>" +
         (n.RetPrev ? "<retTrib><vBCRetPrev>" + Dinheiro(n.BaseRetPrev) + "</vBCRetPrev><vRetPrev>" +
                          Dinheiro(n.RetPrev) + "</vRetPrev></retTrib>"
                    : std::string()) +
         "</total><transp><modFrete>" + std::to_string(n.ModFrete) +
         "</modFrete></transp>" +
         (n.AVista ? "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>" + Dinheiro(v) + "</vPag></detPag></pag>"
                   : "<cobr><fat><nFat>" + std::to_string(n.Numero) + "</nFat><vOrig>" + Dinheiro(v) + "</vOrig><vLiq>" +
                         Dinheiro(v) + "</vLiq></fat>" + wDups + "</cobr>") +
         "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>" + std::to_string(n.TpAmb) + "</tpAmb><chNFe>" + k +
         "</chNFe><dhRecbto>" + n.Data + "T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// The cancellation event of note prNumero of issuer prEmit as the portal gives it back registered
// (status 135), on day prDia (AAAA-MM-DD).
inline std::string TextoCancelamento(const char* prEmit, int prNumero, const char* prDia = "2024-03-20") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<evento><infEvento><chNFe>" + ChaveAcesso(prEmit, prNumero) + "</chNFe><dhEvento>" + prDia +
         "T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento>"
         "<cStat>135</cStat></infEvento></retEvento></procEventoNFe>";
}

}  // namespace escrita::teste::nfe
