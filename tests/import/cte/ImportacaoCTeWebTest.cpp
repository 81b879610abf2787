// The CT-e import by access key as the host runs it: pages written here in the portal's layouts
// (numbered and named tabs), a portal client whose page is cleaned and read by the CT-e page reader,
// Execute, and the CT-e review confirming. The page reader's lines and look-ups; the side of a
// CT-e, its participants, header, item, D100/D130/D160/D162 and Sintegra rows; a cancelled CT-e;
// the second run over the same keys; another company; ledger and orphan checks.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "import/cte/uHTTPPortaisNFe.h"
#include "import/cte/uImportacaoCTeWeb.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/PlanoEstadualTeste.h"

using namespace escrita;

namespace ImportacaoCTeWebTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cTransp = "12345678000438";   // a carrier
const char* const cCliente = "98765432000279";  // a customer

std::string ComDigito(std::string k) {
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}
std::string Numero9(int n) {
  std::string s = std::to_string(n);
  return std::string(9 - s.size(), '0') + s;
}
std::string ChaveCTe(const std::string& prEmit, int prNumero, const char* prModelo = "57") {
  return ComDigito("352403" + prEmit + prModelo + "001" + Numero9(prNumero) + "1" + "12345678");
}
std::string NFeChave(int prNumero) {
  return ComDigito(std::string("352403") + cCliente + "55001" + Numero9(prNumero) + "112345678");
}
// "11.222.333/0001-81"
std::string CNPJMascara(const std::string& c) {
  return c.substr(0, 2) + "." + c.substr(2, 3) + "." + c.substr(5, 3) + "/" + c.substr(8, 4) + "-" + c.substr(12);
}

// A table of one header row and rows of values.
std::string Tabela(const std::vector<std::string>& prRotulos, const std::vector<std::vector<std::string>>& prLinhas) {
  std::string t = "<table class=\"box\"><tbody><tr>";
  for (const auto& r : prRotulos) t += "<th>" + r + "</th>";
  t += "</tr>";
  for (const auto& l : prLinhas) {
    t += "<tr>";
    for (const auto& v : l) t += "<td>" + v + "</td>";
    t += "</tr>";
  }
  return t + "</tbody></table>";
}
std::string Secao(const std::string& prTitulo) { return "<div class=\"header\">" + prTitulo + "</div>"; }
// A tab inside the portal's frame (the clean-up takes fieldset and legend away).
std::string Aba(const std::string& prId, const std::string& prConteudo) {
  return "<div id=\"" + prId + "\"><fieldset><legend>Aba " + prId + "</legend>" + prConteudo + "</fieldset></div>";
}
std::string Parte(const std::string& prCNPJ, const std::string& prNome, const std::string& prExtraRotulo = "",
                  const std::string& prExtraValor = "", const std::string& prUF = "SP") {
  std::vector<std::string> r{"Nome / Razão Social", "CNPJ", "Inscrição Estadual", "UF", "Município", "País"};
  std::vector<std::string> v{prNome, prCNPJ.empty() ? "" : CNPJMascara(prCNPJ), "123456", prUF, "3550308 - São Paulo",
                             "1058 - BRASIL"};
  if (!prExtraRotulo.empty()) {
    r.push_back(prExtraRotulo);
    v.push_back(prExtraValor);
  }
  return Tabela(r, {v});
}

// A CT-e as the portal's numbered-tab page shows it.
struct TPaginaCTe {
  std::string Emit = cTransp, Rem = cCliente, Dest = cEmpresa, Toma = cEmpresa;
  std::string Relacao = "3 - Destinatário";
  int Numero = 10;
  std::string CFOP = "6353";
  std::string Data = "05/03/2024 10:00:00";
  std::string Valor = "1.150,00";
  std::string Base = "1.150,00", Aliq = "12,00 %", ICMS = "138,00";
  std::vector<std::pair<std::string, std::string>> Componentes{{"FRETE PESO", "1.100,00"}, {"PEDÁGIO", "20,00"},
                                                               {"DESPACHO FRETE", "30,00"}};
  std::vector<std::string> NFes;
  std::vector<std::vector<std::string>> Papel;  // number, series, value, date
  std::vector<std::pair<std::string, std::string>> Medidas{{"PESO BRUTO", "2.000,0000"}};
  std::vector<std::pair<std::string, std::string>> Eventos;  // event, date
  std::string Cancelamento;                                  // "Data/Hora do Cancelamento"
  const char* Modelo = "57";                                 // of the key
  std::string UFEmit = "SP";
  std::string Chave() const { return ChaveCTe(Emit, Numero, Modelo); }
};

std::string Html(const TPaginaCTe& c) {
  std::string wCTe = Tabela({"Modelo", "Série", "Número", "Data de emissão", "Valor Total do Serviço"},
                            {{"57", "1", std::to_string(c.Numero), c.Data, c.Valor}}) +
                     Tabela({"CFOP", "Início Prestação", "Fim Prestação", "Finalidade"},
                            {{c.CFOP + " - Prestação de serviço", "3550308 - SÃO PAULO - SP", "3509502 - CAMPINAS - SP",
                              "0 - Normal"}});
  if (!c.Cancelamento.empty()) wCTe += Tabela({"Data/Hora do Cancelamento"}, {{c.Cancelamento}});
  std::vector<std::vector<std::string>> wComp;
  for (const auto& [n, v] : c.Componentes) wComp.push_back({n, v});
  std::string wTotais = Tabela({"Base de Cálculo ICMS", "Alíquota do ICMS", "Valor do ICMS", "CST"},
                               {{c.Base, c.Aliq, c.ICMS, "00"}}) +
                        Tabela({"Nome", "Valor"}, wComp);
  std::vector<std::vector<std::string>> wMed, wChaves;
  for (const auto& [m, q] : c.Medidas) wMed.push_back({m, q});
  for (const auto& k : c.NFes) wChaves.push_back({k});
  std::string wCarga = Tabela({"Medida", "Quantidade"}, wMed);
  if (!wChaves.empty()) wCarga += Tabela({"Chave de Acesso"}, wChaves);
  if (!c.Papel.empty()) wCarga += Tabela({"Número", "Série", "Valor Nota Fiscal", "Data Emissão"}, c.Papel);
  std::string wEventos;
  if (!c.Eventos.empty()) {
    std::vector<std::vector<std::string>> e;
    for (const auto& [n, d] : c.Eventos) e.push_back({n, d});
    wEventos = "<div id=\"DadosRecebimento\">" + Tabela({"Evento", "Data/Hora"}, e) + "</div>";
  }
  return "<html><body><div class=\"GeralXslt\">" + Aba("aba_nft_0", wCTe) + Aba("aba_nft_1", Parte(c.Emit, "Emitente", "", "", c.UFEmit)) +
         Aba("aba_nft_3", Parte(c.Toma, "Tomador", "Relação com a carga", c.Relacao)) +
         Aba("aba_nft_4", Parte(c.Rem, "Remetente")) + Aba("aba_nft_5", Parte(c.Dest, "Destinatário")) +
         Aba("aba_nft_7", wTotais) + Aba("aba_nft_9", wCarga) + wEventos + "</div></body></html>";
}

// The portal client of the host made a CT-e one; its pages come from here instead of a server.
class TClientePortalCTeRoteiro : public THTTPPortalChave {
public:
  explicit TClientePortalCTeRoteiro(TComponent* prOwner) : THTTPPortalChave(prOwner) { ConfiguraClienteCTe(*this); }
  std::map<std::string, std::string> FPaginas;
  std::vector<std::string> FChamadas;

  void Execute() override {
    const std::string k = SoNumeros(FChaveAcesso);
    FChamadas.push_back(k);
    const auto it = FPaginas.find(k);
    if (it == FPaginas.end()) Falha("Página não encontrada");
    FDocumento = FOnTrataHTMLDocument ? FOnTrataHTMLDocument(it->second) : it->second;
  }

protected:
  std::string GetEndereco() const override { return "https://127.0.0.1/cte"; }
  const char* GetNomeConfiguracao() const override { return "ESCRITA_PORTAL_CTE_TESTE"; }
  bool ExigeCertificado() const override { return false; }
};

TListaPaginaCTe Le(const std::string& prHtml, const std::string& prChave = "1") {
  return LePaginaCTe(OnTrataHTMLDocumentCTe(prHtml), prChave);
}
bool TemLinha(const TListaPaginaCTe& L, const std::string& prLinha) {
  return std::find(L.Linhas.begin(), L.Linhas.end(), prLinha) != L.Linhas.end();
}
std::string Juntas(const TListaPaginaCTe& L) {
  std::string r;
  for (const auto& l : L.Linhas) r += l + "\n";
  return r;
}

class ImportacaoCTeWeb : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TInconsistencias_KVT FInc{nullptr};
  TClientePortalCTeRoteiro* FPortal = nullptr;
  std::vector<TItemChaveWeb> FLista;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Con().ValorSQL("select count(*) from " + s).AsInt64Def()); }
  std::string Texto(const std::string& s) {
    const Variant v = Con().ValorSQL(s);
    return v.IsNull() ? "-" : v.AsString();
  }
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(s)) {
      std::string t;
      for (size_t i = 0; i < l.size(); ++i) t += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
      r.push_back(t);
    }
    return r;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    FPortal = new TClientePortalCTeRoteiro(FDono.get());
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3509502, 'Campinas', 26, 3509502)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                    "(1, 'Empresa', '") + cEmpresa + "', 3550308, 26, 1)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                    "(2, 'Outra', '") + cOutra + "', 3550308, 26, 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (57, 'CTE')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS) VALUES (55, '55')");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  void Publica(const TPaginaCTe& c) { FPortal->FPaginas[c.Chave()] = Html(c); }

  // One run of the company over the keys as the host drives it: stored keys filtered, Execute,
  // then the CT-e review confirms.
  std::unique_ptr<TImportacaoMovEntSaiWebCTeMGR> Importa(int prEmp, const std::vector<std::string>& prChaves,
                                                         bool prConfirma = true) {
    FLista.clear();
    for (const auto& k : prChaves) FLista.push_back({k});
    auto w = std::make_unique<TImportacaoMovEntSaiWebCTeMGR>(FDono.get());
    w->SetEmpresa(prEmp);
    w->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    w->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    w->SetListaChaves(&FLista);
    w->SetInconsistencias(&FInc);
    w->SetIgnoraCertificado(true);
    w->SetFonteHTTP(FPortal);
    EXPECT_GE(w->DeletarChavesJaLancadas(), 0);
    w->Execute();
    // What the run told, before the review takes the list over.
    FMensagensRun.clear();
    for (const auto& i : FInc.Itens()) FMensagensRun.push_back(i.FMensagem);
    if (prConfirma && !w->GetListaDAOImportacao().empty()) {
      auto* u = new TUtilImportacao_CTeWeb_Treeview(w.get(), w.get());
      u->SetListaDAO(w->GetListaDAOImportacao());
      u->SetCodEmp(prEmp);
      u->SetInconsistencias(&FInc);
      EXPECT_TRUE(u->ExecutaImportacao());
    }
    return w;
  }
  std::vector<std::string> FMensagensRun;
  bool Tem(const std::string& prTrecho) const {
    for (const auto& m : FMensagensRun)
      if (m.find(prTrecho) != std::string::npos) return true;
    return false;
  }
  std::string Mensagens() const {
    std::string r;
    for (const auto& m : FMensagensRun) r += m + "\n";
    return r;
  }
};

// ---- the page reader ---------------------------------------------------------------------------------

TEST(PaginaCTe, TabsTablesAndRowsBecomeTheLinesOfTheList) {
  // A numbered-tab page: totals under 6, cargo under 7, components in rows, key lines first.
  TPaginaCTe c;
  c.NFes = {NFeChave(1), NFeChave(2)};
  const TListaPaginaCTe L = Le(Html(c), "35.2403-1234");
  ASSERT_GE(L.Linhas.size(), 2u);
  EXPECT_EQ(L.Linhas[0], "[0] Aba de totais = 7");
  EXPECT_EQ(L.Linhas[1], "[1] Chave de acesso = 352403" "1234");
  EXPECT_TRUE(TemLinha(L, "[1] Número = 10")) << Juntas(L);
  EXPECT_TRUE(TemLinha(L, "[6] Nome(2) = PEDÁGIO")) << Juntas(L);
  EXPECT_TRUE(TemLinha(L, "[6] Valor(3) = 30,00")) << Juntas(L);
  EXPECT_TRUE(TemLinha(L, "[7] Chave de Acesso(2) = " + NFeChave(2))) << Juntas(L);
  EXPECT_TRUE(TemLinha(L, "[7] Medida = PESO BRUTO")) << Juntas(L);
  EXPECT_EQ(L.GetCNPJ(tcRemet), CNPJMascara(cCliente));
  EXPECT_EQ(L.GetIETER(5), "123456");
  // The list travels as page fields and comes back the same.
  EXPECT_EQ(TListaPaginaCTe::DaPagina(L.Pagina()).Linhas, L.Linhas);
  EXPECT_EQ(L.Pagina().Situacao, TPaginaNFe::spLida);

  // A named-tab page: totals under 7, cargo under 8; "[10] " holds the dispatcher before the
  // additional information, and the look-up finds the dispatcher.
  const std::string wNomeada =
      "<div id=\"cte\">" + Tabela({"Número", "Série"}, {{"5", "1"}}) + "</div>" +
      "<div id=\"expedidor\">" + Tabela({"CNPJ"}, {{"12.345.678/0004-38"}}) + "</div>" + "<div id=\"totais\">" +
      Secao("Componentes do Valor da Prestação") + Tabela({"Nome", "Valor"}, {{"FRETE", "10,00"}}) + "</div>" +
      "<div id=\"carga\">" + Tabela({"Valor Total da Carga"}, {{"500,00"}}) + "</div>" +
      "<div id=\"informacoes_adicionais\">" + Tabela({"CNPJ"}, {{"99"}}) + "</div>";
  const TListaPaginaCTe N = Le(wNomeada);
  EXPECT_TRUE(TemLinha(N, "[7] Nome(1) = FRETE")) << Juntas(N);
  EXPECT_TRUE(TemLinha(N, "[7] Valor(1) = 10,00")) << Juntas(N);
  EXPECT_TRUE(TemLinha(N, "[8] Valor Total da Carga = 500,00")) << Juntas(N);
  EXPECT_EQ(N.GetCNPJ(tcExped), "12.345.678/0004-38");
  EXPECT_TRUE(TemLinha(N, "[10] CNPJ = 99"));
}

TEST(PaginaCTe, TablesOfTheCTeTabFollowTheirRules) {
  auto CTe = [](const std::string& prTabelas) {
    return Le("<div id=\"cte\">" + Tabela({"Número"}, {{"7"}}) + prTabelas + "</div>");
  };
  // 6 values under 3 labels: rows (1) and (2); 3 under 3: plain lines.
  const TListaPaginaCTe a = CTe(Tabela({"A", "B", "C"}, {{"1", "2", "3"}, {"4", "5", "6"}}) +
                                Tabela({"D", "E", "F"}, {{"7", "8", "9"}}));
  EXPECT_TRUE(TemLinha(a, "[1] A(1) = 1") && TemLinha(a, "[1] C(2) = 6")) << Juntas(a);
  EXPECT_TRUE(TemLinha(a, "[1] E = 8")) << Juntas(a);
  // The situation table: a row whose second value tells the cancellation is marked from there on,
  // and 4 values under 3 labels give a row (2) of one value.
  const TListaPaginaCTe s = CTe(Secao("Situação Atual") + Tabela({"Situação", "Evento", "Data"},
                                                                 {{"Autorizado", "Cancelamento", "20/03/2024"}, {"X"}}));
  EXPECT_TRUE(TemLinha(s, "[1] Situação(1) = Autorizado")) << Juntas(s);
  EXPECT_TRUE(TemLinha(s, "[CANCELAMENTO] Evento(1) = Cancelamento")) << Juntas(s);
  EXPECT_TRUE(TemLinha(s, "[CANCELAMENTO] Data(1) = 20/03/2024")) << Juntas(s);
  EXPECT_TRUE(TemLinha(s, "[1] Situação(2) = X")) << Juntas(s);
  // A sender value without label; a receiver of fourteen zeros has no CNPJ; a taker without CNPJ
  // gives its CPF.
  const TListaPaginaCTe r = Le("<div id=\"cte\">" + Tabela({"Número"}, {{"7"}}) + "</div><div id=\"remetente\">" +
                               "<table><tbody><tr><th>A</th><th>B</th><th>C</th></tr><tr><td>1</td><td>2</td><td>3</td>"
                               "<td>4</td></tr></tbody></table></div><div id=\"destinatario\">" +
                               Tabela({"CNPJ"}, {{"00.000.000/0000-00"}}) + "</div><div id=\"tomador\">" +
                               Tabela({"CNPJ", "CPF"}, {{"", "123.456.789-09"}}) + "</div>");
  EXPECT_TRUE(TemLinha(r, "[4] ????? = 4")) << Juntas(r);
  EXPECT_EQ(r.GetCNPJ(tcDest), "");
  EXPECT_EQ(r.GetCNPJ(tcTomad), "123.456.789-09");
  // A page without the CT-e number holds only its opening lines and is not loaded.
  const TListaPaginaCTe v = Le("<div id=\"cte\">" + Tabela({"Número", "Série"}, {{"", "1"}}) + "</div>" +
                               Aba("aba_nft_1", Parte(cTransp, "X")));
  EXPECT_EQ(v.Linhas.size(), 2u);
  EXPECT_EQ(v.Pagina().Situacao, TPaginaNFe::spSemDados);
}

TEST(PaginaCTe, RulesOfTheValues) {
  using M = TImportacaoMovEntSaiWebCTeMGR;
  const std::pair<const char*, const char*> wCFOP[] = {{"6352000", "2352000"}, {"7358000", "3353000"},
                                                       {"7101000", "3101000"}, {"5353000", "1353000"},
                                                       {"1353000", "1353000"}, {"2353000", "2353000"}};
  for (const auto& [a, b] : wCFOP) EXPECT_EQ(M::SetDadosItens_SetCFOP(a), b) << a;
  EXPECT_EQ(M::ValorPagina("1.234,56").Raw(), 12345600);
  EXPECT_EQ(M::ValorPagina("12,00 %").Raw(), 120000);
  EXPECT_EQ(M::ValorPagina("1234.56").Raw(), 12345600);
  EXPECT_EQ(M::ValorPagina("").Raw(), 0);
  const TDateTime wAntes = EncodeDate(2012, 6, 30), wDepois = EncodeDate(2012, 7, 1);
  const std::tuple<const char*, TDateTime, int> wInd[] = {
      {"0 - Remetente", wAntes, 1}, {"0 - Remetente", wDepois, 0}, {"3 - Destinatário", wAntes, 2},
      {"3 - Destinatário", wDepois, 1}, {"Outros", wDepois, 2}, {"1 - Expedidor", wDepois, 2}, {"", wDepois, 0}};
  for (const auto& [r, d, i] : wInd) EXPECT_EQ(M::RetornaIndicesCorretos(r, d), i) << r;
  TListaPaginaCTe L;
  L.Linhas = {"[6] Nome(1) = PEDÁGIO", "[6] Valor(1) = 5,00", "[6] Nome(2) = PEDAGIO", "[6] Valor(2) = 7,00"};
  EXPECT_EQ(M::GetVlrPedagioCTR(L).Raw(), 70000);
  EXPECT_EQ(M::GetURLcompleta(), "/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=");
}

// ---- runs -------------------------------------------------------------------------------------------

TEST_F(ImportacaoCTeWeb, AnEntryAndAnExitAreStoredWithTheirRegistersOnceAndNotInAnotherCompany) {
  TPaginaCTe wEnt;  // a carrier's CT-e the company received
  TPaginaCTe wSai;  // the company's own CT-e carrying two NF-e for a customer
  wSai.Emit = cEmpresa;
  wSai.Rem = cTransp;
  wSai.Dest = cCliente;
  wSai.Toma = cCliente;
  wSai.Numero = 20;
  wSai.CFOP = "5353";
  wSai.NFes = {NFeChave(1), NFeChave(2)};
  Publica(wEnt);
  Publica(wSai);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto w = Importa(1, {wEnt.Chave(), wSai.Chave()});
    EXPECT_TRUE(FLista.empty()) << wRun;
    if (wRun == 1) EXPECT_EQ(w->GetChavesNFeCarga()->Count(), 2);
    else EXPECT_TRUE(Tem("já existe na base!")) << Mensagens();
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1) << wRun;
    ConfereLivros();
  }
  // Entry: the issuer as participant, nature 2353000, amounts read as pt-BR, ICMS of the totals.
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI, h.BDSERIE, h.BDMODELO, h.BDCHAVENFE, h.BDCODSITNF, t.BDCGCTER from "
                   "OKA_EMP_TMOVENT h join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = 1"),
            std::vector<std::string>{"10|1|57|" + wEnt.Chave() + "|0|" + CNPJMascara(cTransp)});
  EXPECT_EQ(Linhas("select BDCODNAT, BDVLRCONTAB, BDBASEICMS, BDALIQICMS, BDVLRICMS from OKA_EMP_TMOVENTITENS where "
                   "BDCODEMP = 1"),
            std::vector<std::string>{"2353000|1150|1150|12|138"});
  EXPECT_EQ(Linhas("select BDINDFRETE, BDCIDORIGEM, BDCIDDEST from OKA_EMP_TD100ENT where BDCODEMP = 1"),
            std::vector<std::string>{"6|3550308|3509502"});
  // Exit: the taker as participant, the nature as issued, D130 sums (the dispatch test first), one
  // D160 and two D162 of the NF-e keys without weights.
  EXPECT_EQ(Linhas("select i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = 1"),
            std::vector<std::string>{"5353000|1150"});
  EXPECT_EQ(Texto("select t.BDCGCTER from OKA_EMP_TMOVSAI h join TTERCEIRO t on t.BDCODTER = h.BDCODTER where "
                  "h.BDCODEMP = 1"),
            CNPJMascara(cCliente));
  EXPECT_EQ(Linhas("select BDVLRLIQFRETE, BDVLRPEDAGIO, BDVLRDESPACHO, BDVLROUTVAL, BDVLRTOTALFRETE from "
                   "OKA_EMP_TD130COMPCON where BDCODEMP = 1"),
            std::vector<std::string>{"1100|20|30|-|1150"});
  EXPECT_EQ(Conta("OKA_EMP_TD100SAI where BDCODEMP = 1"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TD160CARGATRANS where BDCODEMP = 1"), 1);
  EXPECT_EQ(Linhas("select BDCHAVENFE, cast(coalesce(BDPESOBRUTO, 0) as integer) from OKA_EMP_TD162DOCFIS where "
                   "BDCODEMP = 1 order by BDCHAVENFE"),
            (std::vector<std::string>{TChaveNFE::GetMask(NFeChave(1)) + "|0", TChaveNFE::GetMask(NFeChave(2)) + "|0"}));

  // Another company: neither CT-e is its own.
  Importa(2, {wEnt.Chave(), wSai.Chave()});
  EXPECT_TRUE(Tem("foi ignorado, pois não é referente a empresa 2")) << Mensagens();
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 2") + Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 0);
  ConfereLivros();
}

TEST_F(ImportacaoCTeWeb, CancelledCTeAreStoredCancelledOnlyByTheirCancellationEvent) {
  TPaginaCTe a;  // an entry whose cancellation event carries the event's code
  a.Numero = 30;
  a.Eventos = {{"Autorização de Uso", "05/03/2024 10:00:00"}, {"Cancelamento (Cód.: 110111)", "20/03/2024 09:00:00"}};
  TPaginaCTe b;  // an entry whose only cancellation is the delivery receipt's
  b.Numero = 31;
  b.Eventos = {{"Cancelamento do Comprovante de Entrega do CT-e", "21/03/2024 09:00:00"}};
  TPaginaCTe c;  // the company's exit, cancelled on the page
  c.Emit = cEmpresa;
  c.Dest = c.Toma = cCliente;
  c.Rem = cTransp;
  c.Numero = 32;
  c.CFOP = "5353";
  c.Cancelamento = "22/03/2024 08:00:00";
  for (const auto* p : {&a, &b, &c}) Publica(*p);
  Importa(1, {a.Chave(), b.Chave(), c.Chave()});
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF, coalesce(cast(BDDATACANC as date), '-') from OKA_EMP_TMOVENT where "
                   "BDCODEMP = 1 order by BDNUMDOCINI"),
            (std::vector<std::string>{"30|2|2024-03-20", "31|0|-"}));
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1"),
            std::vector<std::string>{"32|2"});
  ConfereLivros();
}

TEST_F(ImportacaoCTeWeb, ACompanyWithoutSpedKeepsTheSintegraDataAndEveryPaperNote) {
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 0 WHERE BDCODEMP = 1");
  TPaginaCTe s;
  s.Emit = cEmpresa;
  s.Rem = cTransp;
  s.Dest = s.Toma = cCliente;
  s.Numero = 40;
  s.CFOP = "5353";
  s.Componentes = {{"FRETE", "1.130,00"}, {"PEDAGIO", "20,00"}};
  s.Papel = {{"101", "1", "1.234,56", "01/03/2024"}, {"102", "1", "100,00", "02/03/2024"}};
  Publica(s);
  Importa(1, {s.Chave()});
  EXPECT_EQ(Linhas("select BDCIFFOB, BDVLRPEDAGIO from OKA_EMP_TMOVSAICTR where BDCODEMP = 1"),
            std::vector<std::string>{"1|20"});
  EXPECT_EQ(Linhas("select BDNRNOTA, BDVALTOT from OKA_EMP_TMOVSAICARTR where BDCODEMP = 1 order by BDNRNOTA"),
            (std::vector<std::string>{"101|1234,56", "102|100"}));
  EXPECT_EQ(Conta("OKA_EMP_TD160CARGATRANS") + Conta("OKA_EMP_TD130COMPCON") + Conta("OKA_EMP_TD100SAI"), 0);
  ConfereLivros();
}

TEST_F(ImportacaoCTeWeb, ACTeThatCannotBeWrittenLeavesNothingStaysInTheListAndTheRunGoesOn) {
  TPaginaCTe a;  // a series longer than its column
  a.Numero = 50;
  TPaginaCTe b;  // an issue date that is no date
  b.Numero = 51;
  b.Data = "xx/03/2024";
  TPaginaCTe c;
  c.Numero = 52;
  for (const auto* p : {&a, &b, &c}) Publica(*p);
  std::string wHtml = Html(a);
  const std::string wSerie = "<td>57</td><td>1</td>";
  wHtml.replace(wHtml.find(wSerie), wSerie.size(), "<td>57</td><td>1234567890123</td>");
  FPortal->FPaginas[a.Chave()] = wHtml;
  TPaginaCTe d;  // a page without the document's number
  d.Numero = 53;
  std::string wSemNumero = Html(d);
  const std::string wNumero = "<td>1</td><td>53</td>";
  wSemNumero.replace(wSemNumero.find(wNumero), wNumero.size(), "<td>1</td><td></td>");
  FPortal->FPaginas[d.Chave()] = wSemNumero;
  Importa(1, {a.Chave(), b.Chave(), c.Chave(), d.Chave()});
  EXPECT_EQ(Linhas("select BDNUMDOCINI from OKA_EMP_TMOVENT where BDCODEMP = 1"), std::vector<std::string>{"52"});
  EXPECT_TRUE(Tem(d.Chave() + " : Página do CT-e sem o número do documento.")) << Mensagens();
  EXPECT_EQ(Conta("OKA_EMP_TMOVENTITENS") + Conta("OKA_EMP_TD100ENT"), 2);
  std::vector<std::string> wFicaram;
  for (const auto& t : FLista) wFicaram.push_back(t.Caption);
  EXPECT_EQ(wFicaram, (std::vector<std::string>{d.Chave(), a.Chave(), b.Chave()}));
  EXPECT_TRUE(Tem("CT-e '" + a.Chave() + "' não importado")) << Mensagens();
  EXPECT_TRUE(Tem("data de emissão ilegível na página ('xx/03/2024')")) << Mensagens();
  ConfereLivros();
}

TEST_F(ImportacaoCTeWeb, TheSideFollowsTheCompanysRoleAndItsOptions) {
  SQL("UPDATE TEMPRESAS SET BDIMPORTARCTESAI = 'TRUE' WHERE BDCODEMP = 1");
  TPaginaCTe a;  // an annulment the company issued: an entry of the taker
  a.Emit = cEmpresa;
  a.Rem = cTransp;
  a.Dest = a.Toma = cCliente;
  a.Numero = 70;
  a.CFOP = "1206";
  TPaginaCTe b;  // nobody of the page is the company: a subcontracted exit with the option
  b.Dest = b.Toma = cCliente;
  b.Numero = 71;
  b.CFOP = "5353";
  TPaginaCTe c;  // a CT-e OS by its key's model digits
  c.Numero = 72;
  c.Modelo = "67";
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (67, '67')");
  for (const auto* p : {&a, &b, &c}) Publica(*p);
  Importa(1, {a.Chave(), b.Chave(), c.Chave()});
  EXPECT_TRUE(FLista.empty()) << Mensagens();
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI, h.BDMODELO, h.BDEMITENTE, t.BDCGCTER, i.BDCODNAT from OKA_EMP_TMOVENT h join "
                   "TTERCEIRO t on t.BDCODTER = h.BDCODTER join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = h.BDCODEMP and "
                   "i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = 1 order by h.BDNUMDOCINI"),
            (std::vector<std::string>{"70|57|1|" + CNPJMascara(cCliente) + "|1206000",
                                      "72|67|1|" + CNPJMascara(cTransp) + "|2353000"}));
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI, h.BDCODSITNF, h.BDEMITENTE, t.BDCGCTER from OKA_EMP_TMOVSAI h join TTERCEIRO t "
                   "on t.BDCODTER = h.BDCODTER where h.BDCODEMP = 1"),
            std::vector<std::string>{"71|8|1|" + CNPJMascara(cCliente)});
  ConfereLivros();
  // Without the option the same CT-e is not the company's.
  SQL("UPDATE TEMPRESAS SET BDIMPORTARCTESAI = 'FALSE' WHERE BDCODEMP = 1");
  TPaginaCTe d = b;
  d.Numero = 73;
  Publica(d);
  Importa(1, {d.Chave()});
  EXPECT_TRUE(Tem("O CT-e '" + d.Chave() + "' foi ignorado, pois não é referente a empresa 1")) << Mensagens();
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDNUMDOCINI = 73"), 0);
  ConfereLivros();
}

TEST_F(ImportacaoCTeWeb, TheAnticipationOfAnEntryFollowsTheCompanysOptionAndTheNature) {
  SQL("UPDATE TUF SET BDALIQINT = 18");
  SQL("UPDATE TEMPRESAS SET BDCALCANTICMS = 'TRUE' WHERE BDCODEMP = 1");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDANTICMS) VALUES (2353000, 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDANTICMS) VALUES (2352000, 'FALSE')");
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202401)");
  SQL("DELETE FROM TUF_ALIQEXT");
  SQL("INSERT INTO TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) SELECT O.BDCODUF, D.BDCODUF, 12 FROM TUF O, TUF D "
      "WHERE O.BDCODUF <> D.BDCODUF");
  struct TCaso {
    const char* Opcao;  // BDANTECIPICMSCT
    const char* CFOP;
    int Interna, PR;  // rows written
  };
  int n = 110;
  for (const TCaso& c : std::vector<TCaso>{{"2", "6353", 0, 0}, {"1", "6353", 1, 0}, {"0", "6353", 0, 1},
                                           {"1", "6352", 0, 0}, {"0", "6352", 0, 0}}) {
    SQL(std::string("UPDATE TEMPRESAS SET BDANTECIPICMSCT = ") + c.Opcao + " WHERE BDCODEMP = 1");
    TPaginaCTe d;
    d.Numero = ++n;
    d.CFOP = c.CFOP;
    d.UFEmit = "RJ";
    Publica(d);
    Importa(1, {d.Chave()});
    const std::string w = " a join OKA_EMP_TMOVENT h on (h.BDCODEMP = a.BDCODEMP and h.BDCHAVE = a.BDCHAVE) where "
                          "h.BDNUMDOCINI = '" + std::to_string(n) + "'";
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTANTIMP" + w), c.Interna) << c.Opcao << " " << c.CFOP;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTANTPR" + w), c.PR) << c.Opcao << " " << c.CFOP;
    ConfereLivros();
  }
}

// The browser route hands the page list over as fields (here without the key's line).
class TNavegadorCTeRoteiro : public TFontePaginasNFe {
public:
  std::map<std::string, TPaginaNFe> FPaginas;
  TPaginaNFe Busca(const std::string& prChave) override {
    const auto it = FPaginas.find(prChave);
    return it == FPaginas.end() ? TPaginaNFe() : it->second;
  }
};

TEST_F(ImportacaoCTeWeb, APageOfTheBrowserRouteIsImportedUnderTheKeyOfTheList) {
  TPaginaCTe e;
  e.Numero = 90;
  TListaPaginaCTe L = Le(Html(e), "");
  L.Linhas.erase(L.Linhas.begin() + 1);
  TNavegadorCTeRoteiro wNavegador;
  wNavegador.FPaginas[e.Chave()] = L.Pagina();
  FLista = {{e.Chave()}};
  auto w = std::make_unique<TImportacaoMovEntSaiWebCTeMGR>(FDono.get());
  w->SetEmpresa(1);
  w->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
  w->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
  w->SetListaChaves(&FLista);
  w->SetInconsistencias(&FInc);
  w->SetBuscarPortalNacional(false);
  w->SetForcaNavegador(true);
  w->SetFonteNavegador(&wNavegador);
  w->Execute();
  EXPECT_TRUE(FLista.empty());
  auto* u = new TUtilImportacao_CTeWeb_Treeview(w.get(), w.get());
  u->SetListaDAO(w->GetListaDAOImportacao());
  u->SetCodEmp(1);
  u->SetInconsistencias(&FInc);
  ASSERT_TRUE(u->ExecutaImportacao());
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCHAVENFE from OKA_EMP_TMOVENT where BDCODEMP = 1"),
            std::vector<std::string>{"90|" + e.Chave()});
  ConfereLivros();
}

// The NF-e portal's pages of the carried notes.
class TFonteNFeCargaRoteiro : public TFontePaginasNFe {
public:
  std::vector<std::string> FChamadas;
  TPaginaNFe Busca(const std::string& prChave) override {
    FChamadas.push_back(prChave);
    TPaginaNFe p;
    p.Situacao = TPaginaNFe::spLida;
    const std::string n = std::to_string(std::stoi(prChave.substr(25, 9)));
    p.Campos = {{1, "Modelo", "55"}, {1, "Data de emissão", "04/03/2024"}, {1, "Série", "1"}, {1, "Número", n},
                {5, "Valor Total da NFe", "1.000,00"}, {6, "Quantidade", "3"}, {6, "Peso Bruto", "150,000"},
                {6, "Peso Líquido", "140,000"}};
    return p;
  }
};

// The carried notes completed from the NF-e portal when the user asks: the rows staged for them are
// completed, none is added; answering no leaves them as they are.
TEST_F(ImportacaoCTeWeb, TheCarriedNotesAreCompletedFromTheNFePortalWhenTheUserAsks) {
  for (const TModalResult wResposta : {mrNo, mrYes}) {
    TPaginaCTe s;
    s.Emit = cEmpresa;
    s.Rem = cTransp;
    s.Dest = s.Toma = cCliente;
    s.Numero = wResposta == mrYes ? 80 : 81;
    s.CFOP = "5353";
    s.NFes = wResposta == mrYes ? std::vector<std::string>{NFeChave(11), NFeChave(12)}
                                : std::vector<std::string>{NFeChave(13), NFeChave(14)};
    Publica(s);
    TFonteNFeCargaRoteiro wNFe;
    FLista = {{s.Chave()}};
    auto w = std::make_unique<TImportacaoMovEntSaiWebCTeMGR>(FDono.get());
    w->SetEmpresa(1);
    w->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    w->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    w->SetListaChaves(&FLista);
    w->SetInconsistencias(&FInc);
    w->SetIgnoraCertificado(true);
    w->SetFonteHTTP(FPortal);
    w->SetFontePaginasCarga(&wNFe);
    FRoteiro.AddResposta(wResposta);
    w->Execute();
    EXPECT_EQ(wNFe.FChamadas.size(), wResposta == mrYes ? 2u : 0u);
    auto* u = new TUtilImportacao_CTeWeb_Treeview(w.get(), w.get());
    u->SetListaDAO(w->GetListaDAOImportacao());
    u->SetCodEmp(1);
    u->SetInconsistencias(&FInc);
    ASSERT_TRUE(u->ExecutaImportacao());
    ConfereLivros();
  }
  EXPECT_EQ(Linhas("select coalesce(BDNRDOC, 0), coalesce(BDVLRDOC, 0), coalesce(BDPESOBRUTO, 0) from OKA_EMP_TD162DOCFIS "
                   "where BDCODEMP = 1 order by BDCHAVENFE"),
            (std::vector<std::string>{"11|1000|150", "12|1000|150", "0|0|0", "0|0|0"}));
}

// The same two CT-e as files of the transport-document import (company 1) and by their keys
// (company 3, a branch of the same CNPJ): the stored rows are the same, company and keys aside.
std::string ParteXML(const char* prTag, const char* prEnd, const std::string& prDoc) {
  return std::string("<") + prTag + "><CNPJ>" + prDoc + "</CNPJ><IE>123456</IE><xNome>Parte</xNome><" + prEnd +
         "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
         "<UF>SP</UF></" + prEnd + "></" + prTag + ">";
}
std::string XML(const TPaginaCTe& c, int prToma, const std::string& prValor) {
  std::string wDocs;
  for (const auto& n : c.NFes) wDocs += "<infNFe><chave>" + n + "</chave></infNFe>";
  std::string wComp;
  for (const auto& [n, v] : c.Componentes)
    wComp += "<Comp><xNome>" + n + "</xNome><vComp>" + StringReplace(StringReplace(v, ".", "", {rfReplaceAll}), ",", ".", {rfReplaceAll}) + "</vComp></Comp>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe>"
         "<infCte Id=\"CTe" + c.Chave() + "\" versao=\"4.00\"><ide><cUF>35</cUF><CFOP>" + c.CFOP +
         "</CFOP><natOp>Frete</natOp><mod>57</mod><serie>1</serie><nCT>" + std::to_string(c.Numero) +
         "</nCT><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpCTe>0</tpCTe><cMunIni>3550308</cMunIni>"
         "<xMunIni>São Paulo</xMunIni><UFIni>SP</UFIni><cMunFim>3509502</cMunFim><xMunFim>Campinas</xMunFim>"
         "<UFFim>SP</UFFim><toma3><toma>" + std::to_string(prToma) + "</toma></toma3></ide>" +
         ParteXML("emit", "enderEmit", c.Emit) + ParteXML("rem", "enderReme", c.Rem) + ParteXML("dest", "enderDest", c.Dest) +
         "<vPrest><vTPrest>" + prValor + "</vTPrest><vRec>" + prValor + "</vRec>" + wComp + "</vPrest><imp><ICMS><ICMS00>"
         "<CST>00</CST><vBC>" + prValor + "</vBC><pICMS>12.00</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS></imp>"
         "<infCTeNorm><infCarga><vCarga>1000.00</vCarga></infCarga><infDoc>" + wDocs + "</infDoc></infCTeNorm></infCte>"
         "</CTe><protCTe><infProt><chCTe>" + c.Chave() + "</chCTe><cStat>100</cStat></infProt></protCTe></cteProc>";
}

// The CT-e as files of the transport-document import of company prEmp, unattended, confirmed by
// the review (each with the taker's code of its toma3); prPacote exits per flush (0: the importer's).
void ImportaArquivosCTe(TComponent* prDono, int prEmp, const std::vector<std::pair<const TPaginaCTe*, int>>& prCTe,
                        int prPacote = 0) {
  TPackagesUtil::RemoveTodasTelas();
  {
    char wModelo[] = "/tmp/ctewebxmlXXXXXX";
    const std::filesystem::path wPasta = mkdtemp(wModelo);
    auto f = std::make_unique<TImportacaoPadraoYK>(prDono, tdCTe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    TComboBox_Padrao_KVT* wCombos[2];
    for (auto*& c : wCombos) {
      c = new TComboBox_Padrao_KVT(f.get());
      c->Items()->Add("CIF");
      c->Items()->Add("FOB");
      c->SetItemIndex(-1);
    }
    f->SetEditModFreteEnt(wCombos[0]);
    f->SetEditModFreteSai(wCombos[1]);
    int n = 0;
    for (const auto& [c, t] : prCTe) {
      const auto p = wPasta / ("c" + std::to_string(++n) + ".xml");
      std::ofstream(p, std::ios::binary) << XML(*c, t, "150.00");
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    auto* wImportador = dynamic_cast<TXMLImportCTe*>(f->GetImportadorCriado());
    ASSERT_NE(wImportador, nullptr);
    if (prPacote > 0) wImportador->SetPacoteSaidas(prPacote);
    f->IniciaProcesso();
    f.reset();
    std::filesystem::remove_all(wPasta);
  }
  TPackagesUtil::RemoveTodasTelas();
}

TEST_F(ImportacaoCTeWeb, TheSameCTeByItsFileAndByItsKeyGivesTheSameRows) {
  SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                  "(3, 'Filial', '") + cEmpresa + "', 3550308, 26, 1)");
  TPaginaCTe e;  // taken by the company, the sender pays
  e.Numero = 60;
  e.Relacao = "0 - Remetente";
  e.Rem = e.Toma = cEmpresa;
  e.Dest = cCliente;
  e.Valor = e.Base = "150,00";
  e.Aliq = "12,00";
  e.ICMS = "18,00";
  e.Componentes = {{"FRETE PESO", "100,00"}, {"PEDAGIO", "20,00"}, {"OUTROS", "30,00"}};
  TPaginaCTe s = e;  // issued by the company to a customer who takes it
  s.Emit = cEmpresa;
  s.Rem = cTransp;
  s.Dest = s.Toma = cCliente;
  s.Relacao = "3 - Destinatário";
  s.Numero = 61;
  s.CFOP = "5353";
  s.NFes = {NFeChave(7), NFeChave(8)};

  // By the files, unattended, confirmed by the review.
  ImportaArquivosCTe(FDono.get(), 1, {{&e, 0}, {&s, 3}});
  TPackagesUtil::RemoveTodasTelas();
  ASSERT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1") + Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2);
  // By the keys.
  Publica(e);
  Publica(s);
  Importa(3, {e.Chave(), s.Chave()});
  EXPECT_TRUE(FLista.empty()) << Mensagens();

  const std::vector<std::string> wConsultas = {
      "select h.BDNUMDOCINI, h.BDSERIE, h.BDMODELO, h.BDESPECIE, h.BDDATAEMISSAO, h.BDCHAVENFE, h.BDCODSITNF, "
      "t.BDCGCTER from OKA_EMP_TMOVENT h join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = ?",
      "select h.BDNUMDOCINI, h.BDSERIE, h.BDMODELO, h.BDESPECIE, h.BDDATAEMISSAO, h.BDCHAVENFE, h.BDCODSITNF, "
      "t.BDCGCTER from OKA_EMP_TMOVSAI h join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = ?",
      "select BDCODNAT, BDVLRCONTAB, BDBASEICMS, BDALIQICMS, BDVLRICMS from OKA_EMP_TMOVENTITENS where BDCODEMP = ?",
      "select BDCODNAT, BDVLRCONTAB, BDBASEICMS, BDALIQICMS, BDVLRICMS from OKA_EMP_TMOVSAIITENS where BDCODEMP = ?",
      "select BDINDFRETE, BDTIPOCTE, BDCIDORIGEM, BDCIDDEST from OKA_EMP_TD100ENT where BDCODEMP = ?",
      "select BDINDFRETE, BDTIPOCTE, BDCIDORIGEM, BDCIDDEST from OKA_EMP_TD100SAI where BDCODEMP = ?",
      "select BDVLRLIQFRETE, BDVLRPEDAGIO, BDVLRTOTALFRETE from OKA_EMP_TD130COMPCON where BDCODEMP = ?",
      "select count(*) from OKA_EMP_TD160CARGATRANS where BDCODEMP = ?",
      "select BDCODDOCFIS, BDCHAVENFE from OKA_EMP_TD162DOCFIS where BDCODEMP = ? order by BDCHAVENFE"};
  for (const std::string& q : wConsultas) {
    const auto wArquivo = Linhas(StringReplace(q, "?", "1", {}));
    EXPECT_FALSE(wArquivo.empty()) << q;
    EXPECT_EQ(wArquivo, Linhas(StringReplace(q, "?", "3", {}))) << q;
  }
  ConfereLivros();
}

// A Simples Nacional configuration (plan 1, activity 1) of the natures: base prBase.
void ConfiguraNaturezasSN(TConexaoBanco& prCon, const std::vector<int>& prNaturezas, int prBase) {
  for (int n : prNaturezas) {
    prCon.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) +
                  ", '" + std::to_string(n / 1000) + "') MATCHING (BDCODNAT)");
    prCon.ExecSQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                  "BDCODBASESN, BDPREPONDERANTE) VALUES (1, " + std::to_string(n) + ", 1, 3, " + std::to_string(prBase) +
                  ", 'TRUE')");
    prCon.ExecSQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                  "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, " + std::to_string(n) + ", 1, 3, 1, 4, 2)");
  }
}

// The state plan's D195/D197 rows, the observations it generates and the Simples Nacional bases are
// the same whether the CT-e come by their files (company 1) or by their keys (company 3, a branch
// of the same CNPJ): the observation reaches the registry once, a second run by key adds nothing,
// and a company without the plan nor the Simples Nacional gets none of them.
TEST_F(ImportacaoCTeWeb, ThePlansRowsObservationsAndSimplesNacionalBasesAreTheSameByFileAndByKey) {
  SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                  "(3, 'Filial', '") + cEmpresa + "', 3550308, 26, 1)");
  const int wPlano = teste::PlanoEstadualSPTeste(FDono.get(), Con(), 1);
  SQL("UPDATE TEMPRESAS SET BDCODPLACATSP = " + std::to_string(wPlano) +
      ", BDCODENQFED = 1, BDCOMERCIO = 'TRUE', BDSERVICO = 'TRUE', BDCODPLANOCONFSN = 1 WHERE BDCODEMP IN (1, 3)");
  ConfiguraNaturezasSN(Con(), {5353000, 2353000}, 1);
  TPaginaCTe e;  // taken by the company
  e.Numero = 60;
  e.Relacao = "0 - Remetente";
  e.Rem = e.Toma = cEmpresa;
  e.Dest = cCliente;
  e.Valor = e.Base = "150,00";
  e.Aliq = "12,00";
  e.ICMS = "18,00";
  e.Componentes = {{"FRETE PESO", "150,00"}};
  TPaginaCTe s = e;  // issued by the company
  s.Emit = cEmpresa;
  s.Rem = cTransp;
  s.Dest = s.Toma = cCliente;
  s.Relacao = "3 - Destinatário";
  s.Numero = 61;
  s.CFOP = "5353";
  ImportaArquivosCTe(FDono.get(), 1, {{&e, 0}, {&s, 3}});
  ASSERT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1") + Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2);
  ConfereLivros();
  Publica(e);
  Publica(s);

  const std::vector<std::string> wConsultas = {
      "select h.BDNUMDOCINI, r.BDCODEXP, r.BDNOMEOBS, j.BDCODAJU, cast(j.BDVLRICMS as numeric(15, 2)) from "
      "OKA_EMP_TD195ENT o join OKA_EMP_TMOVENT h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE join "
      "OKA_BASE_TOBSERVACAO r on r.BDCODOBS = o.BDCODOBS left join OKA_EMP_TD197ENT j on j.BDCODEMP = o.BDCODEMP and "
      "j.BDCHAVE = o.BDCHAVE and j.BDORDEMOBS = o.BDORDEMOBS where o.BDCODEMP = ?",
      "select h.BDNUMDOCINI, r.BDCODEXP, r.BDNOMEOBS, j.BDCODAJU, cast(j.BDVLRICMS as numeric(15, 2)) from "
      "OKA_EMP_TD195SAI o join OKA_EMP_TMOVSAI h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE join "
      "OKA_BASE_TOBSERVACAO r on r.BDCODOBS = o.BDCODOBS left join OKA_EMP_TD197SAI j on j.BDCODEMP = o.BDCODEMP and "
      "j.BDCHAVE = o.BDCHAVE and j.BDORDEMOBS = o.BDORDEMOBS where o.BDCODEMP = ?",
      "select h.BDNUMDOCINI, s.BDORDEM, s.BDCODBASESN, cast(s.BDVLRBASE as numeric(15, 2)) from OKA_EMP_TMOVSAISN s "
      "join OKA_EMP_TMOVSAI h on h.BDCODEMP = s.BDCODEMP and h.BDCHAVE = s.BDCHAVE where s.BDCODEMP = ?",
      "select h.BDNUMDOCINI, s.BDORDEM, s.BDCODBASESN, cast(s.BDVLRBASE as numeric(15, 2)) from OKA_EMP_TMOVENTSN s "
      "join OKA_EMP_TMOVENT h on h.BDCODEMP = s.BDCODEMP and h.BDCHAVE = s.BDCHAVE where s.BDCODEMP = ?"};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(3, {e.Chave(), s.Chave()});
    EXPECT_TRUE(FLista.empty()) << Mensagens();
    EXPECT_EQ(Conta("TMP_OKA_EMP_TD195SAI_TEMP"), 0) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TD197SAI_TEMP"), 0) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAISN_TEMP"), 0) << wRun;
    for (const std::string& q : wConsultas) {
      const auto wArquivo = Linhas(StringReplace(q, "?", "1", {}));
      EXPECT_FALSE(wArquivo.empty()) << q;
      EXPECT_EQ(wArquivo, Linhas(StringReplace(q, "?", "3", {}))) << wRun << " " << q;
    }
    ConfereLivros();
  }
  EXPECT_EQ(Linhas(StringReplace(wConsultas[1], "?", "3", {})),
            (std::vector<std::string>{"61|CT5353|Observação para CFOP 5353|501|150"}));
  // The generated observations reached the registry once for both companies.
  EXPECT_EQ(Linhas("select BDCODEXP, count(*) from OKA_BASE_TOBSERVACAO where BDCODEXP starting with 'CT' group by 1 "
                   "order by 1"),
            (std::vector<std::string>{"CT2353|1", "CT5353|1"}));

  // Another company, without the plan and outside the Simples Nacional.
  TPaginaCTe o = s;
  o.Emit = cOutra;
  o.Numero = 62;
  Publica(o);
  Importa(2, {o.Chave()});
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 1) << Mensagens();
  for (const std::string& q : wConsultas) EXPECT_TRUE(Linhas(StringReplace(q, "?", "2", {})).empty()) << q;
  ConfereLivros();
}

// The company's CT-e annulling a transport service (5206) of a Simples Nacional company gives its
// debit sheet row under the stored exit's key, with the line's value and the taker's state (a
// participant new in the run: its city's); once across two runs; a company outside the Simples
// Nacional gets none.
TEST_F(ImportacaoCTeWeb, ATransportAnnulmentOfASimplesNacionalCompanyGivesItsDebitSheetRow) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE', BDSERVICO = 'TRUE', BDCODPLANOCONFSN = 1 "
      "WHERE BDCODEMP = 1");
  ConfiguraNaturezasSN(Con(), {5206000}, 7);
  SQL("UPDATE OR INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (7, 'Anulação', 1)");
  TPaginaCTe a;
  a.Emit = cEmpresa;
  a.Rem = cTransp;
  a.Dest = a.Toma = cCliente;
  a.Numero = 30;
  a.CFOP = "5206";
  TPaginaCTe b = a;
  b.Emit = cOutra;
  Publica(a);
  Publica(b);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {a.Chave()});
    EXPECT_TRUE(FLista.empty()) << Mensagens();
    EXPECT_EQ(Linhas("select h.BDNUMDOCINI, d.BDORDEM, cast(d.BDVALORDEB as numeric(15, 2)), u.BDSIGLAUF, "
                     "d.BDCODBASESN, d.BDREFERENCIA from OKA_EMP_TPLANILHASNDEB d join OKA_EMP_TMOVSAI h on "
                     "h.BDCODEMP = d.BDCODEMP and h.BDCHAVE = d.BDCHAVE join TUF u on u.BDCODUF = d.BDCODUF "
                     "where d.BDCODEMP = 1"),
              (std::vector<std::string>{"30|1|1150|SP|7|202403"}))
        << wRun << Mensagens();
    EXPECT_EQ(Conta("TMP_OKA_EMP_TPLANILHASNDEB_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  Importa(2, {b.Chave()});
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 1) << Mensagens();
  EXPECT_TRUE(Linhas("select BDCODPLASN from OKA_EMP_TPLANILHASNDEB where BDCODEMP = 2").empty());
  ConfereLivros();
}

// The same transport annulments (5206) of a Simples Nacional company by their files (company 1, an
// exit per flush) and by their keys (company 3, a branch of the same CNPJ) give the same debit
// sheet rows under the stored exits; each path twice, each row once; a company outside the Simples
// Nacional gets none by its file.
TEST_F(ImportacaoCTeWeb, ATransportAnnulmentGivesTheSameDebitSheetRowByItsFileAndByItsKey) {
  SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                  "(3, 'Filial', '") + cEmpresa + "', 3550308, 26, 1)");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE', BDSERVICO = 'TRUE', BDCODPLANOCONFSN = 1 "
      "WHERE BDCODEMP IN (1, 3)");
  ConfiguraNaturezasSN(Con(), {5206000}, 7);
  SQL("UPDATE OR INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (7, 'Anulação', 1)");
  TPaginaCTe a;
  a.Emit = cEmpresa;
  a.Rem = cTransp;
  a.Dest = a.Toma = cCliente;
  a.Relacao = "3 - Destinatário";
  a.Numero = 31;
  a.CFOP = "5206";
  a.Valor = a.Base = "150,00";
  a.Aliq = "12,00";
  a.ICMS = "18,00";
  a.Componentes = {{"FRETE PESO", "150,00"}};
  TPaginaCTe a2 = a;
  a2.Numero = 32;
  Publica(a);
  Publica(a2);
  const std::string wPlanilha =
      "select h.BDNUMDOCINI, d.BDORDEM, cast(d.BDVALORDEB as numeric(15, 2)), u.BDSIGLAUF, d.BDCODBASESN, "
      "d.BDREFERENCIA from OKA_EMP_TPLANILHASNDEB d join OKA_EMP_TMOVSAI h on h.BDCODEMP = d.BDCODEMP and "
      "h.BDCHAVE = d.BDCHAVE join TUF u on u.BDCODUF = d.BDCODUF where d.BDCODEMP = ?";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    ImportaArquivosCTe(FDono.get(), 1, {{&a, 3}, {&a2, 3}}, 1);
    Importa(3, {a.Chave(), a2.Chave()});
    EXPECT_TRUE(FLista.empty()) << Mensagens();
    EXPECT_EQ(Linhas(StringReplace(wPlanilha, "?", "1", {}) + " order by 1"),
              (std::vector<std::string>{"31|1|150|SP|7|202403", "32|1|150|SP|7|202403"}))
        << wRun;
    EXPECT_EQ(Linhas(StringReplace(wPlanilha, "?", "1", {}) + " order by 1"),
              Linhas(StringReplace(wPlanilha, "?", "3", {}) + " order by 1"))
        << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TPLANILHASNDEB_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  TPaginaCTe b = a;
  b.Emit = cOutra;
  ImportaArquivosCTe(FDono.get(), 2, {{&b, 3}});
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 1);
  EXPECT_TRUE(Linhas("select BDCODPLASN from OKA_EMP_TPLANILHASNDEB where BDCODEMP = 2").empty());
  ConfereLivros();
}

// The D130 and D160 rows of an exit with a single freight component (the page's totals tab then
// numbers no row, and its "Valor do ICMS" comes before the component's "Valor") by its key
// (company 3, first: sender and recipient new in that run) and by its file (company 1, a branch of
// the same CNPJ): the same values, the same registered participants; the key import twice.
TEST_F(ImportacaoCTeWeb, TheD130AndD160RowsAreTheSameByItsKeyAndByItsFile) {
  SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                  "(3, 'Filial', '") + cEmpresa + "', 3550308, 26, 1)");
  TPaginaCTe s;
  s.Emit = cEmpresa;
  s.Rem = cTransp;
  s.Dest = s.Toma = cCliente;
  s.Relacao = "3 - Destinatário";
  s.Numero = 71;
  s.CFOP = "5353";
  s.Valor = s.Base = "150,00";
  s.Aliq = "12,00";
  s.ICMS = "18,00";
  s.Componentes = {{"FRETE PESO", "150,00"}};
  s.NFes = {NFeChave(9)};
  Publica(s);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(3, {s.Chave()});
    EXPECT_TRUE(FLista.empty()) << Mensagens();
  }
  ImportaArquivosCTe(FDono.get(), 1, {{&s, 3}});
  const std::vector<std::string> wConsultas = {
      "select d.BDORDEMCARTRANS, r.BDCGCTER, t.BDCGCTER, d.BDCODTERCOLETA, d.BDCODTERENTREGA, d.BDCODCIDREMETENTE, "
      "d.BDCODCIDDESTINATARIO from OKA_EMP_TD160CARGATRANS d left join TTERCEIRO r on r.BDCODTER = "
      "d.BDCODTERREMETENTE left join TTERCEIRO t on t.BDCODTER = d.BDCODTERDESTINATARIO where d.BDCODEMP = ?",
      "select BDORDEM, BDCODTERCONSIGNATARIO, BDCODTERREDESPACHANTE, BDINDFRETERED, cast(BDVLRLIQFRETE as numeric(15, 2)), "
      "cast(BDVLRTOTALFRETE as numeric(15, 2)), cast(coalesce(BDVLRDESPACHO, 0) + coalesce(BDVLRPEDAGIO, 0) + "
      "coalesce(BDVLRSECCAT, 0) + coalesce(BDVLROUTVAL, 0) as numeric(15, 2)) from OKA_EMP_TD130COMPCON where BDCODEMP = ?"};
  EXPECT_EQ(Linhas(StringReplace(wConsultas[0], "?", "3", {})),
            (std::vector<std::string>{"1|" + CNPJMascara(cTransp) + "|" + CNPJMascara(cCliente) + "|-|-|3550308|3509502"}));
  EXPECT_EQ(Linhas(StringReplace(wConsultas[1], "?", "3", {})), (std::vector<std::string>{"1|-|-|0|150|150|0"}));
  for (const std::string& q : wConsultas)
    EXPECT_EQ(Linhas(StringReplace(q, "?", "1", {})), Linhas(StringReplace(q, "?", "3", {}))) << q;
  EXPECT_EQ(Conta("TMP_OKA_EMP_TD160CARGATRANS_TEMP"), 0);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TD130COMPCON_TEMP"), 0);
  ConfereLivros();
}

}  // namespace ImportacaoCTeWebTest_
