#include "import/nfe/uImportacaoNFeWebPagina.h"

#include <cstdio>

#include "core/uClasses_YK.h"
#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoNFeWebPagina_ {

std::string Escapa(const std::string& prTexto) {
  std::string r;
  r.reserve(prTexto.size());
  for (char c : prTexto) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

// An element with its text; nothing when the text is empty.
std::string Tag(const char* prNome, const std::string& prTexto) {
  if (prTexto.empty()) return {};
  return std::string("<") + prNome + ">" + Escapa(prTexto) + "</" + prNome + ">";
}

std::string Numero(Currency prValor) { return prValor.ToString('.'); }

// An amount element only when the amount is above zero.
std::string TagValor(const char* prNome, Currency prValor) {
  return prValor > Currency() ? Tag(prNome, Numero(prValor)) : std::string();
}

// The integer before the first "-" of "code - name" and the trimmed name after it.
void CodigoNome(const std::string& prTexto, std::string& prCodigo, std::string& prNome) {
  const auto p = prTexto.find('-');
  const std::string c = Trim(p == std::string::npos ? prTexto : prTexto.substr(0, p));
  prCodigo = !c.empty() && SoNumeros(c) == c ? c : std::string();
  prNome = p == std::string::npos ? (prCodigo.empty() ? Trim(prTexto) : std::string()) : Trim(prTexto.substr(p + 1));
}

std::string Digitos(const std::string& prTexto, size_t prMaximo) {
  std::string d = SoNumeros(prTexto);
  return d.size() > prMaximo ? d.substr(0, prMaximo) : d;
}

}  // namespace uImportacaoNFeWebPagina_

using namespace uImportacaoNFeWebPagina_;

std::string TLeitorPaginaNFe::GetCampo(const std::string& prCaption, int prAba) const {
  return FPagina.GetCampo(prCaption, prAba);
}

std::string TLeitorPaginaNFe::GetCampoItem(const std::string& prCaption, int prInd, int prAba) const {
  return FPagina.GetCampo(prCaption + std::to_string(prInd) + ")", prAba);
}

bool TLeitorPaginaNFe::LeValor(const std::string& prTexto, Currency& prValor) {
  // The portal shows amounts the Brazilian way: "." groups thousands, "," separates decimals.
  std::string t;
  for (char c : Trim(prTexto))
    if (c != '.' && c != ' ') t += c;
  if (t.empty()) return false;
  return Currency::TryParse(t, prValor);
}

Currency TLeitorPaginaNFe::GetValor(const std::string& prCaption, int prAba) const {
  Currency r;
  if (!LeValor(GetCampo(prCaption, prAba), r)) return Currency();
  return r;
}

Currency TLeitorPaginaNFe::GetValorItem(const std::string& prCaption, int prInd, int prAba) const {
  return GetValor(prCaption + std::to_string(prInd) + ")", prAba);
}

int TLeitorPaginaNFe::GetSituacaoNota() const {
  const std::string s = UpperCase(GetCampo("Situação", 1));
  if (s.find("CANCEL") != std::string::npos) return 2;
  if (s.find("DENEG") != std::string::npos) return 4;
  return 0;
}

std::string TLeitorPaginaNFe::GetDataCancelamento() const { return GetCampo("Data/Hora do Cancelamento", 1); }

std::string TLeitorPaginaNFe::GetCNPJ(TTipoCNPJ prTipoCNPJ) const {
  if (prTipoCNPJ != tcEmit && prTipoCNPJ != tcDest) return {};
  const int a = prTipoCNPJ == tcEmit ? 2 : 3;
  for (const char* c : {"CNPJ", "CNPJ/CPF", "CPF"})
    if (std::string v = GetCampo(c, a); !v.empty()) return v;
  return {};
}

std::string TLeitorPaginaNFe::GetChave() const { return SoNumeros(GetCampo("Chave de Acesso", 1)); }

int TLeitorPaginaNFe::fGetCondPgto() const {
  const std::string d = SoNumeros(GetCampo("Forma de Pagamento", 1));
  if (!d.empty()) return StrToIntDef(d.substr(0, 9), 0);
  if (!GetCampo("Número", 7).empty()) return 1;
  return GetCampoItem("Valor(", 1, 7).empty() ? 0 : 1;
}

Currency TLeitorPaginaNFe::GetValorFCP(int prInd) const {
  const Currency r = GetValorItem("Valor do FCP retido por Substituição Tributária(", prInd);
  if (r != Currency()) return r;
  return GetValorItem("Valor do Fundo de Combate à Pobreza (FCP)(", prInd);
}

std::string TLeitorPaginaNFe::GetSituacaoICMS(int prInd, bool& prSimples) const {
  prSimples = false;
  std::string t = SoNumeros(GetCampoItem("Tributação do ICMS(", prInd));
  for (const char* c : {"Código de Situação da Operação(", "Código de Situação da Operação - Simples Nacional(",
                        "Código de Situação da Operação ? Simples Nacional("}) {
    if (!t.empty()) break;
    prSimples = true;
    t = SoNumeros(GetCampoItem(c, prInd));
  }
  if (t.empty()) prSimples = false;
  const std::string wOrigem = Digitos(GetCampoItem("Origem da Mercadoria(", prInd), 1);
  if (!t.empty() && t.size() < 3) t = (wOrigem.empty() ? std::string("0") : wOrigem) + std::string(2 - std::min<size_t>(2, t.size()), '0') + t;
  return t;
}

int TLeitorPaginaNFe::GetQtdProdutos() const {
  int n = 0;
  while (!GetCampoItem("Código do Produto(", n + 1).empty()) ++n;
  return n;
}

bool TLeitorPaginaNFe::DataXML(const std::string& prTexto, std::string& prDataHora, std::string& prData) {
  prDataHora.clear();
  prData.clear();
  const std::string t = Trim(prTexto);
  int d = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
  TDateTime w;
  if (t.size() < 10 || std::sscanf(t.substr(0, 10).c_str(), "%2d/%2d/%4d", &d, &m, &a) != 3 || a < 1900 ||
      !TryEncodeDate(a, m, d, w))
    return false;
  const std::string wHora = Trim(t.substr(10));
  if (!wHora.empty()) {
    const int n = std::sscanf(wHora.c_str(), "%2d:%2d:%2d", &h, &mi, &s);
    if (n < 2 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
  }
  std::string wZona = "-03:00";
  if (const auto p = wHora.find_first_of("+-"); p != std::string::npos && wHora.size() - p == 6) wZona = wHora.substr(p);
  char b[40];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", a, m, d);
  prData = b;
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", a, m, d, h, mi, s);
  prDataHora = std::string(b) + wZona;
  return true;
}

std::string TLeitorPaginaNFe::DataLoteXML(const std::string& prTexto) {
  const std::string d = SoNumeros(prTexto);
  if (d.size() != 8) return {};
  TDateTime w;
  auto Monta = [](int a, int m, int dia) {
    char b[40];  // room for any int: the dates come from page text
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", a, m, dia);
    return std::string(b);
  };
  const int a1 = StrToIntDef(d.substr(0, 4), 0), m1 = StrToIntDef(d.substr(4, 2), 0), d1 = StrToIntDef(d.substr(6, 2), 0);
  if (a1 >= 1900 && TryEncodeDate(a1, m1, d1, w)) return Monta(a1, m1, d1);
  const int d2 = StrToIntDef(d.substr(0, 2), 0), m2 = StrToIntDef(d.substr(2, 2), 0), a2 = StrToIntDef(d.substr(4, 4), 0);
  if (a2 >= 1900 && TryEncodeDate(a2, m2, d2, w)) return Monta(a2, m2, d2);
  return {};
}

std::string TLeitorPaginaNFe::Participante(int prAba, const char* prTag, const char* prEndereco) const {
  std::string r = std::string("<") + prTag + ">";
  std::string wDoc = SoNumeros(GetCNPJ(prAba == 2 ? tcEmit : tcDest));
  if (wDoc.empty() && prAba == 3) {
    // A foreign recipient is told by its foreign id.
    r += Tag("idEstrangeiro", GetCampo("Id. Estrangeiro", prAba));
  } else {
    r += Tag(wDoc.size() == 11 ? "CPF" : "CNPJ", wDoc);
  }
  r += Tag("xNome", GetCampo("Nome / Razão Social", prAba));
  if (prAba == 2) r += Tag("xFant", GetCampo("Nome Fantasia", prAba));
  std::string wCodMun, wNomeMun, wCodPais, wNomePais;
  CodigoNome(GetCampo("Município", prAba), wCodMun, wNomeMun);
  CodigoNome(GetCampo("País", prAba), wCodPais, wNomePais);
  r += std::string("<") + prEndereco + ">" + Tag("xLgr", GetCampo("Endereço", prAba)) +
       Tag("xBairro", GetCampo("Bairro / Distrito", prAba)) + Tag("cMun", wCodMun) + Tag("xMun", wNomeMun) +
       Tag("UF", GetCampo("UF", prAba)) + Tag("CEP", SoNumeros(GetCampo("CEP", prAba))) + Tag("cPais", wCodPais) +
       Tag("xPais", wNomePais) + Tag("fone", SoNumeros(GetCampo("Telefone", prAba))) + "</" + prEndereco + ">";
  if (prAba == 3) r += Tag("indIEDest", Digitos(GetCampo("Indicador IE", prAba), 1));
  r += Tag("IE", GetCampo("Inscrição Estadual", prAba));
  r += Tag("IM", GetCampo("Inscrição Municipal", prAba));
  r += Tag("email", GetCampo("E-mail", prAba));
  return r + "</" + prTag + ">";
}

std::string TLeitorPaginaNFe::Item(int n, Currency prSeguro) const {
  auto C = [&](const char* c) { return GetCampoItem(c, n); };
  auto V = [&](const char* c) { return GetValorItem(c, n); };
  // The first caption that shows a value above zero.
  auto V2 = [&](const char* a, const char* b) { return V(a) > Currency() ? V(a) : V(b); };

  std::string wNItem = std::to_string(n);
  if (const int o = StrToIntDef(SoNumeros(C("Num.(")), 0); o > 0) wNItem = std::to_string(o);
  std::string r = "<det nItem=\"" + wNItem + "\"><prod>";
  const Currency wQtd = V("Qtd.("), wValor = V("Valor(R$)(");
  Currency wUnitario = V("Valor unitário de comercialização(");
  if (wUnitario == Currency() && wQtd != Currency()) wUnitario = wValor / wQtd;
  std::string wCFOP = Digitos(C("CFOP("), 4);
  r += Tag("cProd", C("Código do Produto(")) + Tag("cEAN", SoNumeros(C("Código EAN Comercial("))) +
       Tag("xProd", C("Descrição(")) + Tag("NCM", SoNumeros(C("Código NCM("))) +
       Tag("CEST", SoNumeros(C("Código CEST("))) + Tag("EXTIPI", SoNumeros(C("Código EX da TIPI("))) +
       Tag("CFOP", wCFOP) + Tag("uCom", C("Unidade Comercial(")) + Tag("qCom", Numero(wQtd)) +
       Tag("vUnCom", Numero(wUnitario)) + Tag("vProd", Numero(wValor)) +
       TagValor("vFrete", V2("Valor total do Frete(", "Valor do Frete(")) +
       TagValor("vSeg", prSeguro < Currency() ? V("Valor do Seguro(") : prSeguro) +
       TagValor("vDesc", V("Valor do Desconto(")) + TagValor("vOutro", V("Outras despesas acessórias("));
  if (const std::string wDI = C("Número DI("); !wDI.empty())
    r += "<DI>" + Tag("nDI", wDI) + "<adi>" + Tag("nDraw", C("Número Drawback DI(")) + "</adi></DI>";
  std::string wLote = C("Número do Lote do produto(");
  Currency wQtdLote = V("Quantidade de produto no Lote(");
  std::string wFab = C("Data de fabricação/ Produção(");
  if (wLote.empty() && wQtdLote == Currency() && SoNumeros(wFab).empty()) {
    wLote = C("Nro. do Lote(");
    wQtdLote = V("Quantidade de produtos no Lote(");
    wFab = C("Data de fabricação(");
  }
  if (!wLote.empty())
    r += "<rastro>" + Tag("nLote", wLote) + Tag("qLote", Numero(wQtdLote)) + Tag("dFab", DataLoteXML(wFab)) +
         Tag("dVal", DataLoteXML(C("Data de validade("))) + "</rastro>";
  if (const Currency wPMC = V("Preço máximo consumidor("); wPMC > Currency()) r += "<med>" + TagValor("vPMC", wPMC) + "</med>";
  r += "</prod><imposto>";

  // ICMS by the situation of the item.
  bool wSimples = false;
  const std::string wSit = GetSituacaoICMS(n, wSimples);
  const std::string wOrigem = Digitos(C("Origem da Mercadoria("), 1);
  const std::string wCST = wSit.size() == 3 && !wSimples ? wSit.substr(1) : wSit;
  if (!wSit.empty()) {
    const std::string wGrupo =
        wSimples ? (wSit == "101" ? "ICMSSN101" : wSit == "500" ? "ICMSSN500" : "ICMSSN900") : "ICMS" + wCST;
    r += "<ICMS><" + wGrupo + ">" + Tag("orig", wOrigem.empty() ? std::string("0") : wOrigem) +
         Tag(wSimples ? "CSOSN" : "CST", wCST);
    Currency wBC, wAliq, wVlr, wRed, wBCST, wAliqST, wVlrST;
    bool wFCPST = false;
    const std::string s = wCST;
    if (s == "00" || s == "10") {
      wAliq = V2("Alíquota do ICMS Normal(", "Alíquota ICMS Normal(");
      wBC = V("Base de Cálculo do ICMS Normal(");
      wVlr = V("Valor do ICMS Normal(");
      if (s == "10") {
        wBCST = V("Base de Cálculo do ICMS ST(");
        wAliqST = V("Alíquota do ICMS ST(");
        wVlrST = V("Valor do ICMS ST(");
        wFCPST = true;
      }
    } else if (s == "20") {
      wBC = V2("Base de Cálculo(", "Valor(R$)(");
      wAliq = V("Alíquota(");
      wVlr = V("Valor(");
      wRed = V("Percentual Redução de BC do ICMS Normal (");
      for (const char* c : {"Percentual Redução de BC do ICMS Normal(", "Percentual da Redução de BC (",
                            "Percentual da Redução de BC("})
        if (wRed == Currency()) wRed = V(c);
      wFCPST = true;
    } else if (s == "30") {
      wBCST = V("Valor da BC do ICMS ST(");
      wAliqST = V2("Alíquota do Imposto do ICMS ST(", "Alíquota imposto ICMS ST(");
      wVlrST = V("Valor do ICMS ST(");
      wFCPST = true;
    } else if (s == "51") {
      wRed = V("Percentual da Redução de BC(");
      wBC = V("Valor da BC do ICMS(");
      wAliq = V("Alíquota do imposto(");
      wVlr = V("Valor do ICMS(");
    } else if (s == "70" || s == "90") {
      wRed = V(s == "70" ? "Percentual Redução de BC do ICMS Normal(" : "Percentual da Redução de BC do ICMS ST(");
      wBC = V("Base de Cálculo(");
      wAliq = V("Alíquota(");
      wVlr = V("Valor do ICMS(");
      wAliqST = V2("Alíquota do Imposto do ICMS ST(", "Alíquota imposto ICMS ST(");
      wVlrST = V("Valor do ICMS ST(");
      wBCST = V(s == "70" ? "Valor da BC do ICMS ST(" : "Base de Cálculo do ICMS ST(");
      wFCPST = true;
    } else if (wSimples && s == "101") {
      r += TagValor("pCredSN", V("Alíquota aplicável de cálculo do crédito(")) +
           TagValor("vCredICMSSN", V("Valor de crédito do ICMS("));
    } else if (wSimples && s != "500") {
      wBCST = V2("Valor da BC do ICMS ST(", "Valor BC do ICMS ST(");
      wAliqST = V2("Alíquota do imposto do ICMS ST(", "Alíquota imposto ICMS ST(");
      wVlrST = V("Valor do ICMS ST(");
      wBC = V("Valor da BC do ICMS(");
      wAliq = V2("Alíquota do imposto(", "Alíquota aplicável de cálculo do crédito(");
      wVlr = V2("Valor do ICMS(", "Valor de crédito do ICMS(");
      wFCPST = true;
    }
    r += TagValor("pRedBC", wRed) + TagValor("vBC", wBC) + TagValor("pICMS", wAliq) + TagValor("vICMS", wVlr);
    r += TagValor("vBCFCP", V("Valor da Base de Cálculo do FCP(")) +
         TagValor("pFCP", V("Percentual do Fundo de Combate à Pobreza (FCP)(")) +
         TagValor("vFCP", V("Valor do Fundo de Combate à Pobreza (FCP)("));
    r += TagValor("vBCST", wBCST) + TagValor("pICMSST", wAliqST) + TagValor("vICMSST", wVlrST);
    if (wFCPST)
      r += TagValor("vBCFCPST", V("Valor da Base de Cálculo do FCP retido por Substituição Tributária(")) +
           TagValor("pFCPST", V("Percentual do FCP retido por Substituição Tributária(")) +
           TagValor("vFCPST", GetValorFCP(n));
    // Withheld earlier by substitution (the later caption wins).
    Currency wBCRet = V("Valor da BC do ICMS ST retido("), wVlrRet = V("Valor do ICMS ST retido(");
    if (V("Valor da BC do ICMS ST(") > Currency() && (s == "60" || wSit == "500")) wBCRet = V("Valor da BC do ICMS ST(");
    if (V("Valor do ICMS ST retido na UF remetente(") > Currency()) wVlrRet = V("Valor do ICMS ST retido na UF remetente(");
    r += TagValor("vBCSTRet", wBCRet) + TagValor("pST", V("Alíquota suportada pelo Consumidor Final(")) +
         TagValor("vICMSSTRet", wVlrRet);
    if (s == "60" || s == "41" || wSit == "500")
      r += TagValor("vBCFCPSTRet", V("Valor da Base de Cálculo do FCP retido anteriormente por ST(")) +
           TagValor("pFCPSTRet", V("Percentual do FCP retido anteriormente por Substituição Tributária(")) +
           TagValor("vFCPSTRet", V("Valor do FCP retido por Substituição Tributária("));
    r += TagValor("vBCEfet", V("Valor da base de cálculo efetiva(")) +
         TagValor("pICMSEfet", V("Alíquota do ICMS efetiva(")) + TagValor("vICMSEfet", V("Valor do ICMS efetivo("));
    std::string wDeson = C("Valor ICMS desoneração(");
    if (wDeson.empty()) wDeson = C("Valor ICMS Desonerado(");
    Currency wVlrDeson;
    if (LeValor(wDeson, wVlrDeson) && wVlrDeson > Currency()) {
      r += Tag("vICMSDeson", Numero(wVlrDeson));
      std::string wMot = SoNumeros(C("Motivo da desoneração do ICMS("));
      if (wMot.empty()) wMot = SoNumeros(C("Motivo Desoneração ICMS("));
      if (StrToIntDef(wMot, 0) > 0) r += Tag("motDesICMS", wMot);
    }
    r += "</" + wGrupo + "></ICMS>";
  }
  // IPI, import tax, PIS, COFINS, ISSQN.
  const std::string wCSTIPI = Digitos(C("CST IPI("), 2);
  const Currency wVlrIPI = V2("Valor IPI IPI(", "Valor IPI(");
  if (!wCSTIPI.empty() || wVlrIPI > Currency())
    r += "<IPI><cEnq>999</cEnq><IPITrib>" + Tag("CST", wCSTIPI) + TagValor("vBC", V("Base de Cálculo IPI(")) +
         TagValor("pIPI", V2("Alíquota IPI(", "Alíquota (%) IPI(")) + Tag("vIPI", Numero(wVlrIPI)) + "</IPITrib></IPI>";
  if (const Currency wII = V2("Imposto de Importação(", "Imposto de Importação IMP("); wII > Currency())
    r += "<II>" + Tag("vII", Numero(wII)) + "</II>";
  for (const char* wTributo : {"PIS", "COFINS"}) {
    const std::string t = wTributo;
    const std::string wCSTPC = Digitos(C(("CST " + t + "(").c_str()), 2);
    const std::string wBase = C(("Base de Cálculo " + t + "(").c_str());
    const std::string wQtdPC = C(("Quantidade Vendida " + t + "(").c_str());
    std::string wAliqPC = C(("Alíquota " + t + "(").c_str());
    if (wAliqPC.empty()) wAliqPC = C(("Alíquota (%) " + t + "(").c_str());
    const std::string wAliqRS = C(("Alíquota (R$) " + t + "(").c_str());
    std::string wValorPC = C(("Valor " + t + "(").c_str());
    if (wValorPC.empty() && t == "PIS") wValorPC = C("Valor do PIS PIS(");
    if (wCSTPC.empty() && wValorPC.empty()) continue;
    Currency v;
    auto N = [&](const std::string& x) { return LeValor(x, v) ? Numero(v) : std::string(); };
    // The rate per unit when the situation is 03 or no percentage is shown, also over a percentage.
    const bool wAliqPCZero = !LeValor(wAliqPC, v) || v == Currency();
    const bool wQtde = (wBase.empty() && !wQtdPC.empty()) ||
                       (!wAliqRS.empty() && (wAliqPC.empty() || wCSTPC == "03" || wAliqPCZero));
    if (wQtde)
      r += "<" + t + "><" + t + "Qtde>" + Tag("CST", wCSTPC) + Tag("qBCProd", N(wQtdPC)) + Tag("vAliqProd", N(wAliqRS)) +
           Tag(("v" + t).c_str(), N(wValorPC)) + "</" + t + "Qtde></" + t + ">";
    else
      r += "<" + t + "><" + t + "Aliq>" + Tag("CST", wCSTPC) + Tag("vBC", N(wBase)) + Tag(("p" + t).c_str(), N(wAliqPC)) +
           Tag(("v" + t).c_str(), N(wValorPC)) + "</" + t + "Aliq></" + t + ">";
  }
  if (const Currency wPISST = V("Valor PISST("); wPISST > Currency()) r += "<PISST>" + Tag("vPIS", Numero(wPISST)) + "</PISST>";
  if (const Currency wCOFST = V("Valor COFINSST("); wCOFST > Currency())
    r += "<COFINSST>" + Tag("vCOFINS", Numero(wCOFST)) + "</COFINSST>";
  auto Iss = [&](const char* a, const char* b) { return V(a) > Currency() ? V(a) : V(b); };
  const Currency wBCISS = Iss("Base de Cálculo(", "Base de Cálculo ISSQN("), wAliqISS = Iss("Alíquota(", "Alíquota ISSQN("),
                 wVlrISS = Iss("Valor(", "Valor ISSQN(");
  std::string wAtiv = C("Serviço(");
  if (wAtiv.empty()) wAtiv = C("Serviço ISSQN(");
  // The ISSQN group of a service item (a goods item of situation 20 shows the same captions).
  if (wSit.empty() && (wVlrISS > Currency() || !wAtiv.empty())) {
    auto Int = [&](const char* a, const char* b) {
      int i = StrToIntDef(SoNumeros(C(a)), 0);
      if (i <= 0) i = StrToIntDef(SoNumeros(C(b)), 0);
      return i > 0 ? std::to_string(i) : std::string();
    };
    r += "<ISSQN>" + TagValor("vBC", wBCISS) + TagValor("vAliq", wAliqISS) + TagValor("vISSQN", wVlrISS) +
         Tag("cMunFG", Int("Município(", "Município ISSQN(")) + Tag("cListServ", wAtiv) +
         Tag("indISS", Int("Indicador da exigibilidade do ISS(", "Indicador da exigibilidade do ISS ISSQN(")) +
         Tag("indIncentivo", Int("Indicador de Incentivo Fiscal(", "Indicador de Incentivo Fiscal ISSQN(")) + "</ISSQN>";
  }
  r += "</imposto>";
  if (const Currency wDevol = V2("Valor do IPI Devolvido(", "Valor do IPI Devolvido Imposto Devolvido(");
      wDevol > Currency())
    r += "<impostoDevol><IPI>" + Tag("vIPIDevol", Numero(wDevol)) + "</IPI></impostoDevol>";
  return r + "</det>";
}

bool TLeitorPaginaNFe::MontaXML(std::string& prXML, std::string& prErro) const {
  prXML.clear();
  prErro.clear();
  const std::string wChave = GetChave();
  auto wData = [&](const std::string& prTexto, const char* prCaption, std::string& prDH, std::string& prD) {
    if (Trim(prTexto).empty()) return true;
    if (DataXML(prTexto, prDH, prD)) return true;
    prErro = std::string(prCaption) + " inválida (\"" + Trim(prTexto) + "\")";
    return false;
  };
  std::string wEmi, wEmiD, wSaiEnt, wSaiEntD, wCanc, wCancD;
  if (!wData(GetCampo("Data de emissão", 1), "Data de emissão", wEmi, wEmiD)) return false;
  if (wEmi.empty()) {
    prErro = "Data de emissão ausente";
    return false;
  }
  if (!wData(GetCampo("Data/Hora de Saída ou da Entrada", 1), "Data de saída ou entrada", wSaiEnt, wSaiEntD)) return false;
  const int wSituacao = GetSituacaoNota();
  if (wSituacao == 2 && !wData(GetDataCancelamento(), "Data de cancelamento", wCanc, wCancD)) return false;
  std::string wCobr;
  const int wCond = fGetCondPgto();
  // Installments only of a sale on credit (a cash sale keeps none, whatever its billing tab shows).
  for (int n = 1; wCond == 1 && !GetCampoItem("Valor(", n, 7).empty(); ++n) {
    std::string wVenc, wVencD;
    if (!wData(GetCampoItem("Vencimento(", n, 7), "Data de vencimento", wVenc, wVencD)) return false;
    wCobr += "<dup>" + Tag("nDup", GetCampoItem("Número(", n, 7)) + Tag("dVenc", wVencD) +
             Tag("vDup", Numero(GetValorItem("Valor(", n, 7))) + "</dup>";
  }
  if (wCond == 1 && (!wCobr.empty() || !GetCampo("Número", 7).empty()))
    wCobr = "<cobr><fat>" + Tag("nFat", GetCampo("Número", 7)) + "</fat>" + wCobr + "</cobr>";

  const std::string wModelo = SoNumeros(GetCampo("Modelo", 1)).empty() && wChave.size() == 44 ? wChave.substr(20, 2)
                                                                                              : SoNumeros(GetCampo("Modelo", 1));
  const std::string wTipo = SoNumeros(GetCampo("Tipo da Operação", 1)).substr(0, 1) == "0" ? "0" : "1";
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                  "versao=\"4.00\"><NFe><infNFe Id=\"NFe" + wChave + "\" versao=\"4.00\"><ide>" +
                  Tag("cUF", wChave.size() == 44 ? wChave.substr(0, 2) : std::string()) +
                  Tag("natOp", GetCampo("Natureza da Operação", 1)) + Tag("indPag", std::to_string(wCond)) +
                  Tag("mod", wModelo) + Tag("serie", SoNumeros(GetCampo("Série", 1))) +
                  Tag("nNF", SoNumeros(GetCampo("Número", 1))) + Tag("dhEmi", wEmi) + Tag("dhSaiEnt", wSaiEnt) +
                  Tag("tpNF", wTipo) + Tag("idDest", Digitos(GetCampo("Destino da operação", 1), 1)) +
                  Tag("finNFe", Digitos(GetCampo("Finalidade", 1), 1).empty() ? std::string("1")
                                                                               : Digitos(GetCampo("Finalidade", 1), 1)) +
                  Tag("indFinal", Digitos(GetCampo("Consumidor final", 1), 1)) +
                  Tag("indPres", Digitos(GetCampo("Presença do comprador", 1), 1));
  // Referenced notes of the additional information.
  for (int n = 1;; ++n) {
    const std::string k = SoNumeros(GetCampoItem("Chave de Acesso(", n, 8));
    if (k.empty()) break;
    x += "<NFref><refNFe>" + k + "</refNFe></NFref>";
  }
  x += "</ide>" + Participante(2, "emit", "enderEmit");
  // A walk-in note (the XML import skips it when the company does not import them).
  if (UpperCase(GetCampo("Processo", 1)).find("AVULSA") != std::string::npos) x += "<avulsa><CNPJ/></avulsa>";
  x += Participante(3, "dest", "enderDest");
  const int wQtd = GetQtdProdutos();
  // The note's insurance, when no product shows its own, is shared by the products' values; the
  // last product takes the cents the rounding leaves, so the shares add up to the note's insurance.
  const Currency wSeguro = GetValor("Valor do Seguro", 5), wTotProd = GetValor("Valor Total dos Produtos", 5);
  bool wProdTemSeguro = false;
  for (int n = 1; n <= wQtd; ++n) wProdTemSeguro = wProdTemSeguro || GetValorItem("Valor do Seguro(", n) > Currency();
  const bool wRateiaSeguro = !wProdTemSeguro && wSeguro > Currency() && wTotProd > Currency();
  Currency wSomaSeguro;
  for (int n = 1; n <= wQtd; ++n) {
    Currency wParte(-1);
    if (wRateiaSeguro) {
      wParte = n == wQtd ? wSeguro - wSomaSeguro
                         : RoundCurrency(GetValorItem("Valor(R$)(", n) * wSeguro / wTotProd, 2);
      wSomaSeguro += wParte;
    }
    x += Item(n, wParte);
  }
  auto T = [&](const char* prTag, const char* prCaption) { return TagValor(prTag, GetValor(prCaption, 5)); };
  Currency wFCP = GetValor("Valor Total ICMS FCP", 5);
  x += "<total><ICMSTot>" + T("vBC", "Base de Cálculo ICMS") + T("vICMS", "Valor do ICMS") +
       T("vICMSDeson", "Valor do ICMS Desonerado") + TagValor("vFCPUFDest", wFCP) +
       T("vICMSUFDest", "Valor Total ICMS Interestadual UF Destino") +
       T("vICMSUFRemet", "Valor Total ICMS Interestadual UF Rem.") + T("vFCP", "Valor Total do FCP") +
       T("vBCST", "Base de Cálculo ICMS ST") + T("vST", "Valor ICMS Substituição") +
       T("vFCPST", "Valor Total do FCP retido por ST") + T("vProd", "Valor Total dos Produtos") +
       T("vFrete", "Valor do Frete") + T("vSeg", "Valor do Seguro") + T("vDesc", "Valor Total dos Descontos") +
       T("vII", "Valor do II") + T("vIPI", "Valor Total do IPI") + T("vPIS", "Valor do PIS") +
       T("vCOFINS", "Valor da COFINS") + T("vOutro", "Outras Despesas Acessórias") +
       Tag("vNF", Numero(GetValor("Valor Total da Nota", 5))) + "</ICMSTot>";
  std::string wRet = T("vRetPIS", "Valor Retido PIS") + T("vRetCOFINS", "Valor Retido COFINS") +
                     T("vRetCSLL", "Valor Retido CSLL") + T("vBCIRRF", "Base de Cálculo IRRF") +
                     T("vIRRF", "Valor Retido IRRF");
  // The Social Security withheld only with its base (without one no Funrural rate can be told).
  if (GetValor("Base de Cálculo Previdência Social", 5) > Currency())
    wRet += T("vBCRetPrev", "Base de Cálculo Previdência Social") + T("vRetPrev", "Valor Retido Previdência Social");
  if (!wRet.empty()) x += "<retTrib>" + wRet + "</retTrib>";
  x += "</total><transp>" + Tag("modFrete", Digitos(GetCampo("Modalidade do Frete", 6), 1)) + "</transp>" + wCobr;
  if (const std::string d = GetCampo("Descrição", 8); !d.empty()) x += "<infAdic>" + Tag("infCpl", d) + "</infAdic>";
  x += "</infNFe></NFe><protNFe versao=\"4.00\"><infProt>" + Tag("chNFe", wChave);
  if (wSituacao == 2) x += Tag("dhRecbto", wCanc.empty() ? wEmi : wCanc) + Tag("cStat", "101");
  else x += Tag("dhRecbto", wEmi) + Tag("cStat", wSituacao == 4 ? "302" : "100");
  prXML = x + "</infProt></protNFe></nfeProc>";
  return true;
}

}  // namespace escrita
