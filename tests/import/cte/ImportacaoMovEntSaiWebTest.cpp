// The web import by access key driven as the host drives it: a key list, the company and period,
// page sources standing for the portal client and the browser (scripted here), Execute, the review.
// The route choice followed step by step without a clock; an archived period; the certificate
// dropped also when a step of the importer raises; the stored-key filter for the company and for
// another one, inside a caller's open transaction, and failing; cancellations matched by key and
// told once; the CFOP rule; the same-company test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/cte/uImportacaoMovEntSaiWebMGR.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ImportacaoMovEntSaiWebTest_ {

// Keys of 44 digits numbered n (model 55, number n).
std::string Chave(int n) {
  std::string s = std::to_string(n);
  std::string r = "352403123456780001905500100000" + std::string(9 - s.size(), '0') + s;
  return r + std::string(44 - r.size(), '1');
}

TPaginaNFe PaginaDe(int n) {
  TPaginaNFe p;
  p.Situacao = TPaginaNFe::spLida;
  p.Campos = {{1, "Número", std::to_string(n)}, {1, "Série", "1"}, {1, "Natureza da Operação", "Venda"}};
  return p;
}

// The portal client: per key, the answers in order (the last one repeats); every call recorded.
class TFontePortalRoteiro : public TFonteBuscaWeb {
public:
  std::map<std::string, std::vector<TResultadoBuscaWeb>> FRespostas;
  TResultadoBuscaWeb FPadrao;
  std::vector<std::string> FChamadas;
  std::vector<bool> FCertificados;  // each Certificado call: with one or without
  std::string FPKCS12Visto;

  TResultadoBuscaWeb Busca(const std::string& prChave, std::chrono::milliseconds) override {
    FChamadas.push_back(prChave);
    auto it = FRespostas.find(prChave);
    if (it == FRespostas.end() || it->second.empty()) return FPadrao;
    TResultadoBuscaWeb r = it->second.front();
    if (it->second.size() > 1) it->second.erase(it->second.begin());
    return r;
  }
  void Certificado(const TCertificadoEmpresa* prCertificado) override {
    FCertificados.push_back(prCertificado != nullptr);
    if (prCertificado) FPKCS12Visto = prCertificado->PKCS12;
  }
};

class TFonteNavegadorRoteiro : public TFontePaginasNFe {
public:
  std::map<std::string, TPaginaNFe> FPaginas;
  TPaginaNFe FPadrao;
  std::vector<std::string> FChamadas;
  TPaginaNFe Busca(const std::string& prChave) override {
    FChamadas.push_back(prChave);
    auto it = FPaginas.find(prChave);
    return it == FPaginas.end() ? FPadrao : it->second;
  }
};

TResultadoBuscaWeb Lida(int n) {
  TResultadoBuscaWeb r;
  r.Situacao = TResultadoBuscaWeb::rbLida;
  r.Pagina = PaginaDe(n);
  return r;
}
TResultadoBuscaWeb Resposta(TResultadoBuscaWeb::TSituacao s) {
  TResultadoBuscaWeb r;
  r.Situacao = s;
  return r;
}

// An importer of the base as the NF-e and CT-e ones use it: each page becomes an entry header of
// the company through the run's writer; a page with "Situação" = "Cancelada" is a cancellation.
class TImportadorWebDeTeste : public TImportacaoMovEntSaiWebMGR {
public:
  using TImportacaoMovEntSaiWebMGR::TImportacaoMovEntSaiWebMGR;
  bool FLevanta = false;
  std::set<int> FPassa5;
  std::vector<std::string> FCarregadas;
  // Event key -> the key of the note it cancels.
  std::map<std::string, std::string> FChavesEvento;

  void LeEmpresaPublico() { LeEmpresa(); }

protected:
  void CarregaDAO() override {
    if (FLevanta) throw std::runtime_error("falha do passo");
    FCarregadas.push_back(FChaveNFe_CteAtual);
    // A cancellation event of a note: nothing but its cancellation row.
    if (FPaginaAtual.GetCampo("Evento", 1) == "Cancelamento") {
      const auto it = FChavesEvento.find(FChaveNFe_CteAtual);
      AdicionaNotaCancelada(it == FChavesEvento.end() ? FChaveNFe_CteAtual : it->second, EncodeDate(2024, 3, 22));
      return;
    }
    if (FPaginaAtual.GetCampo("Tipo da Operação", 1) == "1 - Saída") {
      FTipoNFe = tnSaida;
      auto* S = FImportacaoLancSai;
      S->InicializaVariaveis();
      S->SetCodEmpLay(FCodEmp);
      S->SetNumDocIniLay(Variant(std::stoi(FPaginaAtual.GetCampo("Número", 1))));
      S->SetNumDocFimLay(Variant(std::stoi(FPaginaAtual.GetCampo("Número", 1))));
      S->SetDataEmissaoLay(EncodeDate(2024, 3, 6));
      S->SetDataSaidaLay(EncodeDate(2024, 3, 6));
      S->SetEspecieLay("NFE");
      S->SetSerieLay("1");
      S->SetModeloLay("55");
      S->SetAltCodTerLay(0);
      S->SetCNPJTerLay("12345678000190");
      S->SetRefLanLay(202403);
      S->SetCodSitNFLay(0);
      S->SetChaveNFeLay(FChaveNFe_CteAtual);
      S->SetRegistro(false, false);
      CheckWriteLancamentoSaida(false, true);
      return;
    }
    FTipoNFe = tnEntrada;
    auto* E = FImportacaoLancEnt;
    E->InicializaVariaveis();
    E->SetCodEmpLay(FCodEmp);
    E->SetNumDocIniLay(Variant(std::stoi(FPaginaAtual.GetCampo("Número", 1))));
    E->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    E->SetEspecieLay("NFE");
    E->SetSerieLay("1");
    E->SetModeloLay("55");
    E->SetAltCodTerLay(0);
    E->SetCNPJTerLay("12345678000190");
    E->SetRefLanLay(202403);
    E->SetChaveNFeLay(FChaveNFe_CteAtual);
    E->SetRegistro(false, false);
    FLancamentoEntradaDAO->Post();
  }
  bool fVerificaNotaCancelada() override {
    // Exits of the company are cancelled by the server step (their cancellation row).
    if (FPaginaAtual.GetCampo("Situação", 1) != "Cancelada") return false;
    AdicionaNotaCancelada(FChaveNFe_CteAtual, EncodeDate(2024, 3, 20));
    return true;
  }
  bool PassarCFOP5(int prCFOP) override { return FPassa5.count(prCFOP) > 0; }
};

class ImportacaoMovEntSaiWeb : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TInconsistencias_KVT FInc{nullptr};
  TFontePortalRoteiro FPortal;
  TFonteNavegadorRoteiro FNavegador;
  std::vector<TItemChaveWeb> FLista;
  fs::path FCertificado;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCNPJEMP) VALUES (1, 'Empresa', 3550308, "
        "'11.111.111/0001-91')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    FCertificado = fs::temp_directory_path() / ("cert_web_" + std::to_string(::getpid()) + ".p12");
    std::ofstream(FCertificado, std::ios::binary) << "PKCS12-DE-TESTE";
    ::setenv("ESCRITA_CERTIFICADO", FCertificado.c_str(), 1);
    ::setenv("ESCRITA_CERTIFICADO_SENHA", "senha", 1);
  }
  void TearDown() override {
    ::unsetenv("ESCRITA_CERTIFICADO");
    ::unsetenv("ESCRITA_CERTIFICADO_SENHA");
    fs::remove(FCertificado);
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  TImportadorWebDeTeste* Importador(int prEmp = 1) {
    auto* w = new TImportadorWebDeTeste(FDono.get());
    w->SetEmpresa(prEmp);
    w->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    w->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    w->SetListaChaves(&FLista);
    w->SetInconsistencias(&FInc);
    w->SetFonteHTTP(&FPortal);
    w->SetFonteNavegador(&FNavegador);
    return w;
  }
  void Lista(std::initializer_list<int> prNumeros) {
    FLista.clear();
    for (int n : prNumeros) FLista.push_back({Chave(n)});
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> r;
    for (const auto& t : FLista) r.push_back(t.Caption);
    return r;
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> r;
    for (const auto& i : FInc.Itens()) r.push_back(i.FMensagem);
    return r;
  }
  // The review of the NF-e imports confirms what the run staged.
  void Confirma(TImportacaoMovEntSaiWebMGR* prImp, int prEmp = 1) {
    auto* u = new TUtilImportacao_NFe_Treeview(prImp);
    u->SetListaDAO(prImp->GetListaDAOImportacao());
    u->SetCodEmp(prEmp);
    u->SetInconsistencias(&FInc);
    ASSERT_TRUE(u->ExecutaImportacao());
  }
  // "company|number|key" of the stored entries.
  std::vector<std::string> Entradas() {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(
             "select BDCODEMP, BDNUMDOCINI, BDCHAVENFE, BDCODSITNF from OKA_EMP_TMOVENT order by BDCODEMP, BDNUMDOCINI"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsStringDef() + "|" + l[3].AsStringDef());
    return r;
  }
  // An entry of the company stored by an earlier run (through the import and its review).
  void EntradaGuardada(int prEmp, int n) {
    std::vector<TItemChaveWeb> wLista{{Chave(n)}};
    std::unique_ptr<TImportadorWebDeTeste> w(Importador(prEmp));
    w->SetListaChaves(&wLista);
    FPortal.FRespostas[Chave(n)] = {Lida(n)};
    w->Execute();
    Confirma(w.get(), prEmp);
  }
};

// ---- route choice, step by step ----------------------------------------------------------------------

TEST(RotasBuscaWeb, FollowsTheCountersWithoutAClock) {
  using R = TRotasBuscaWeb;
  {
    // An HTTP answer without the document: the same key by the browser.
    R r;
    EXPECT_EQ(r.Rota(false), R::rwHTTP);
    EXPECT_TRUE(r.Resultado(R::rwHTTP, false, false));
    EXPECT_EQ(r.Rota(false), R::rwNavegador);
    EXPECT_FALSE(r.Resultado(R::rwNavegador, true, false));
  }
  {
    // Connection errors: the 6th sends the next key to the browser, the 51st stops the loop.
    R r;
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(r.Resultado(R::rwHTTP, false, true));
    EXPECT_EQ(r.Rota(false), R::rwHTTP);
    r.Resultado(R::rwHTTP, false, true);
    EXPECT_EQ(r.Rota(false), R::rwNavegador);
    for (int i = 7; i <= 50; ++i) r.Resultado(R::rwNavegador, false, true);
    EXPECT_FALSE(r.DeveParar());
    r.Resultado(R::rwNavegador, false, true);
    EXPECT_TRUE(r.DeveParar());
  }
  {
    // A success resets the connection-error count.
    R r;
    for (int i = 0; i < 5; ++i) r.Resultado(R::rwHTTP, false, true);
    r.Resultado(R::rwHTTP, true, false);
    EXPECT_EQ(r.ErrosConexao(), 0);
    for (int i = 0; i < 5; ++i) r.Resultado(R::rwHTTP, false, true);
    EXPECT_EQ(r.Rota(false), R::rwHTTP);
  }
  {
    // Three browser attempts without an HTTP success, then a success: 16 keys by the browser.
    R r;
    r.Resultado(R::rwHTTP, false, false);  // -> browser
    r.Resultado(R::rwNavegador, false, false);
    r.FimChave(false);
    r.Resultado(R::rwNavegador, false, false);
    r.FimChave(false);
    r.Resultado(R::rwNavegador, true, false);
    r.FimChave(true);
    EXPECT_EQ(r.Contagem(), 15);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(r.Rota(false), R::rwNavegador) << i;
      r.Resultado(R::rwNavegador, true, false);
      r.FimChave(true);
    }
    EXPECT_EQ(r.Rota(false), R::rwHTTP);
  }
  {
    // The outside switch always wins; no portal: no route.
    R r(false);
    EXPECT_EQ(r.Rota(false), R::rwNenhuma);
    EXPECT_EQ(r.Rota(true), R::rwNavegador);
  }
}

// ---- the run -------------------------------------------------------------------------------------------

TEST_F(ImportacaoMovEntSaiWeb, ImportsByBothRoutesAndKeepsTheKeysNotImported) {
  Lista({1, 2, 3, 4});
  FPortal.FRespostas[Chave(1)] = {Lida(1)};
  // Key 2: the portal answers without the document; the browser has it.
  FPortal.FRespostas[Chave(2)] = {Resposta(TResultadoBuscaWeb::rbFalha)};
  FNavegador.FPaginas[Chave(2)] = PaginaDe(2);
  // Key 3: the browser (still forced) asks for a captcha; key 4: nowhere.
  FNavegador.FPaginas[Chave(3)].Situacao = TPaginaNFe::spCaptcha;
  std::unique_ptr<TImportadorWebDeTeste> w(Importador());
  w->Execute();
  EXPECT_EQ(w->FCarregadas, (std::vector<std::string>{Chave(1), Chave(2)}));
  // Key 3 goes back to the portal (key 2's browser success ended the forcing), fails there
  // without a connection error and is fetched again by the browser; key 4 stays with the browser.
  EXPECT_EQ(FPortal.FChamadas, (std::vector<std::string>{Chave(1), Chave(2), Chave(3)}));
  EXPECT_EQ(FNavegador.FChamadas, (std::vector<std::string>{Chave(2), Chave(3), Chave(4)}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{Chave(3), Chave(4)}));
  const auto m = Mensagens();
  EXPECT_NE(std::find(m.begin(), m.end(),
                      "Chave '" + Chave(3) +
                          "' não importada. Site indisponível. Use a opção de preencher captcha manualmente."),
            m.end());
  // The certificate went to the portal client for the run and was taken back at its end.
  EXPECT_EQ(FPortal.FCertificados, (std::vector<bool>{true, false}));
  EXPECT_EQ(FPortal.FPKCS12Visto, "PKCS12-DE-TESTE");
  EXPECT_FALSE(w->CertificadoCarregado());
  Confirma(w.get());
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"1|1|" + Chave(1) + "|0", "1|2|" + Chave(2) + "|0"}));
  ConfereLivros();

  // The second run over the same list: the filter leaves only what was not imported, and those
  // still fail; nothing is stored twice.
  FInc.Clear();
  Lista({1, 2, 3, 4});
  std::unique_ptr<TImportadorWebDeTeste> w2(Importador());
  EXPECT_EQ(w2->DeletarChavesJaLancadas(), 2);
  w2->Execute();
  EXPECT_EQ(Captions(), (std::vector<std::string>{Chave(3), Chave(4)}));
  for (int n : {1, 2})
    EXPECT_NE(std::find(Mensagens().begin(), Mensagens().end(), "Chave NF-e '" + Chave(n) + "' já existe na base!"),
              Mensagens().end());
  Confirma(w2.get());
  EXPECT_EQ(Entradas().size(), 2u);
  ConfereLivros();
}

TEST_F(ImportacaoMovEntSaiWeb, ConnectionErrorsSendKeysToTheBrowserThenEndTheLoop) {
  FLista.clear();
  for (int n = 1; n <= 60; ++n) FLista.push_back({Chave(n)});
  FPortal.FPadrao = Resposta(TResultadoBuscaWeb::rbErroConexao);
  FNavegador.FPadrao.Situacao = TPaginaNFe::spErroConexao;
  std::unique_ptr<TImportadorWebDeTeste> w(Importador());
  w->Execute();
  // Keys 1 to 6 by the portal; from the 7th by the browser; the 51st error ends the loop.
  ASSERT_EQ(FPortal.FChamadas.size(), 6u);
  EXPECT_EQ(FPortal.FChamadas.back(), Chave(6));
  ASSERT_EQ(FNavegador.FChamadas.size(), 45u);
  EXPECT_EQ(FNavegador.FChamadas.front(), Chave(7));
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem,
            "Problemas na importação dos dados.\r\nCausas:\r\n  - Problemas na conexão com a internet; ou\r\n  - Site "
            "indisponível.");
  EXPECT_EQ(FLista.size(), 60u);
  EXPECT_TRUE(w->FCarregadas.empty());
}

TEST_F(ImportacaoMovEntSaiWeb, ArchivedPeriodAndMissingCertificateImportNothing) {
  Lista({1});
  FPortal.FPadrao = Lida(1);
  SQL("INSERT INTO TARQUIVAMENTO_PERIODO (BDCODEMP, BDDATAINI, BDDATAFIM) VALUES (1, '2024-01-01', '2024-12-31')");
  {
    std::unique_ptr<TImportadorWebDeTeste> w(Importador());
    w->Execute();
    EXPECT_TRUE(FPortal.FCertificados.empty()) << "no certificate use";
    EXPECT_TRUE(FPortal.FChamadas.empty());
    EXPECT_EQ(Captions(), (std::vector<std::string>{Chave(1)}));
  }
  // Another company has no archived period but no certificate either.
  ::unsetenv("ESCRITA_CERTIFICADO");
  {
    std::unique_ptr<TImportadorWebDeTeste> w(Importador(2));
    w->Execute();
    EXPECT_TRUE(FPortal.FChamadas.empty());
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                               "Para realizar a importação é necessário instalar o certificado digital neste terminal"}));
    // Going on without a certificate is the host's choice.
    w->SetIgnoraCertificado(true);
    w->Execute();
    EXPECT_EQ(w->FCarregadas, (std::vector<std::string>{Chave(1)}));
  }
  EXPECT_TRUE(Entradas().empty());
}

TEST_F(ImportacaoMovEntSaiWeb, CertificateIsDroppedWhenAStepRaises) {
  Lista({1});
  FPortal.FPadrao = Lida(1);
  std::unique_ptr<TImportadorWebDeTeste> w(Importador());
  w->FLevanta = true;
  EXPECT_THROW(w->Execute(), std::runtime_error);
  EXPECT_EQ(FPortal.FCertificados, (std::vector<bool>{true, false}));
  EXPECT_FALSE(w->CertificadoCarregado());
}

// ---- stored-key filter ---------------------------------------------------------------------------------

TEST_F(ImportacaoMovEntSaiWeb, FilterRemovesTheCompanysStoredKeysOnly) {
  EntradaGuardada(1, 10);
  EntradaGuardada(2, 11);
  ConfereLivros();
  FInc.Clear();
  // The filter runs inside the caller's open work and commits none of it.
  Con().StartTransaction();
  SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3509502, 'Campinas', 26, 3509502)");
  Lista({10, 11, 12});
  std::unique_ptr<TImportadorWebDeTeste> w(Importador(1));
  EXPECT_EQ(w->DeletarChavesJaLancadas(), 1);
  EXPECT_EQ(Captions(), (std::vector<std::string>{Chave(11), Chave(12)}));
  Con().Rollback();
  EXPECT_TRUE(Con().ConsultaSQL("select 1 from TCIDADE where BDCODCID = 3509502").empty());
  EXPECT_TRUE(Con().ConsultaSQL("select 1 from TMP_OKA_EMP_TCHAVESNFE").empty());

  // For the other company only its own key goes.
  Lista({10, 11, 12});
  std::unique_ptr<TImportadorWebDeTeste> w2(Importador(2));
  EXPECT_EQ(w2->DeletarChavesJaLancadas(), 1);
  EXPECT_EQ(Captions(), (std::vector<std::string>{Chave(10), Chave(12)}));

  // A key the table cannot hold: the filter fails, says so, and leaves the list as it was.
  FLista.push_back({std::string(120, '7')});
  const auto wAntes = Captions();
  FInc.Clear();
  EXPECT_EQ(w2->DeletarChavesJaLancadas(), -1);
  EXPECT_EQ(Captions(), wAntes);
  ASSERT_EQ(FInc.Count(), 1);
  EXPECT_EQ(FInc.Itens()[0].FMensagem.rfind("Filtro de chaves já lançadas não realizado: ", 0), 0u);
  EXPECT_EQ(FInc.Itens()[0].FMensagem.find("INSERT"), std::string::npos);
}

// ---- cancellations -------------------------------------------------------------------------------------

TEST_F(ImportacaoMovEntSaiWeb, CancellationsMatchedByKeyAndToldOnce) {
  EntradaGuardada(1, 20);
  EntradaGuardada(2, 21);
  FInc.Clear();
  // Key 20: stored for the company and met again cancelled; key 21 is stored for another company
  // only; key 22 is new and cancelled.
  Lista({20, 21, 22});
  for (int n : {20, 21, 22}) {
    auto r = Lida(n);
    r.Pagina.Campos.push_back({1, "Situação", "Cancelada"});
    FPortal.FRespostas[Chave(n)] = {r};
  }
  std::unique_ptr<TImportadorWebDeTeste> w(Importador(1));
  w->Execute();
  // A cancellation whose note is nowhere, and a voided range: only the first is told, once.
  w->AdicionaNotaCancelada(Chave(99), EncodeDate(2024, 3, 21));
  w->AdicionaNotaCancelada("INUT", TDateTime(), 55, "1", 5, 9);
  FInc.Clear();
  w->CancelarInutilizarLancamentos();
  const std::string wNaoLocalizada = ": Nota de cancelamento com chave NFe não localizada.";
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Chave '" + Chave(99) + "'" + wNaoLocalizada}));
  // The stored note of the company is cancelled in place of the new row; the other company's
  // note is not touched; the new ones stay staged.
  std::vector<std::string> wCanc;
  auto* C = w->FLancamentoEntradaCancDAO;
  for (C->First(); !C->Eof(); C->Next())
    wCanc.push_back(C->FN("BDCODEMP").AsString() + "|" + C->FN("BDCHAVENFE").AsString());
  EXPECT_EQ(wCanc, (std::vector<std::string>{"1|" + Chave(20)}));
  std::vector<std::string> wNovas;
  auto* E = w->FLancamentoEntradaDAO;
  for (E->First(); !E->Eof(); E->Next()) wNovas.push_back(E->FN("BDCHAVENFE").AsString());
  EXPECT_EQ(wNovas, (std::vector<std::string>{Chave(21), Chave(22)}));
  // Confirmed: the stored note is cancelled, the other company's stays as it was, the new ones
  // are stored once.
  Confirma(w.get());
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"1|20|" + Chave(20) + "|2", "1|21|" + Chave(21) + "|0",
                                                  "1|22|" + Chave(22) + "|0", "2|21|" + Chave(21) + "|0"}));
  ConfereLivros();
}

// ---- natures, company ------------------------------------------------------------------------------------

TEST_F(ImportacaoMovEntSaiWeb, CFOPAsTheCompanySeesIt) {
  SQL("UPDATE TEMPRESAS SET BDVENDACOOP = 'True' WHERE BDCODEMP = 1");
  std::unique_ptr<TImportadorWebDeTeste> w(Importador(1));
  w->FPassa5 = {1102000, 5202000, 5103000};
  w->LeEmpresaPublico();
  struct TCaso {
    TTipoImpNota Tipo;
    int CFOP;
    const char* UFTer;
    const char* Natureza;
    int Esperado;
  };
  const TCaso cCasos[] = {
      {tnEntrada, 5102000, "RJ", "", 2102000},                    // entry from another state
      {tnEntrada, 5405000, "SP", "", 1403000},                    // in-state, x405 -> x403
      {tnEntrada, 6405000, "RJ", "", 2403000},
      {tnEntrada, 3102000, "SP", "", 3102000},                    // imports keep their digit
      {tnSaida, 1102000, "SP", "", 5102000},                      // mirror accepted by the importer
      {tnSaida, 5103000, "RJ", "", 5103000},                      // mirror: already an exit
      {tnEntrada, 5202000, "sp", "", 1202000},                    // mirror of an entry
      {tnSaida, 1202000, "RJ", "", 6202000},
      {tnSaida, 5101000, "SP", "Venda para cooperado", 5160000},  // cooperative sale
      {tnSaida, 6101000, "RJ", "VENDA PARA COOPERADO", 6160000},
      {tnNenhum, 5102000, "RJ", "", 5102000},
  };
  for (const TCaso& c : cCasos) {
    w->FPaginaAtual = TPaginaNFe();
    w->FPaginaAtual.Campos = {{1, "Natureza da Operação", c.Natureza}};
    EXPECT_EQ(w->TrataCFOP(c.Tipo, c.CFOP, c.UFTer, "SP"), c.Esperado) << c.CFOP << " " << c.UFTer;
  }
  // Another company does not sell to cooperative members.
  std::unique_ptr<TImportadorWebDeTeste> w2(Importador(2));
  w2->LeEmpresaPublico();
  w2->FPaginaAtual.Campos = {{1, "Natureza da Operação", "VENDA PARA COOPERADO"}};
  EXPECT_EQ(w2->TrataCFOP(tnSaida, 5101000, "SP", "SP"), 5101000);

  // The same company by the digits of its CNPJ.
  EXPECT_TRUE(w->GetNFeMesmaEmpresa("11111111000191"));
  EXPECT_TRUE(w->GetNFeMesmaEmpresa(" 11.111.111/0001-91 "));
  EXPECT_FALSE(w->GetNFeMesmaEmpresa("12.345.678/0001-90"));
  EXPECT_FALSE(w2->GetNFeMesmaEmpresa(""));
}

}  // namespace ImportacaoMovEntSaiWebTest_

namespace ImportacaoMovEntSaiWebTest_ {

TResultadoBuscaWeb Saida(int n, bool prCancelada = false) {
  TResultadoBuscaWeb r = Lida(n);
  r.Pagina.Campos.push_back({1, "Tipo da Operação", "1 - Saída"});
  if (prCancelada) r.Pagina.Campos.push_back({1, "Situação", "Cancelada"});
  return r;
}

TEST_F(ImportacaoMovEntSaiWeb, ExitsStagedInTheSessionAndCancelledByTheServerStep) {
  auto Saidas = [this] {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(
             "select BDCODEMP, BDNUMDOCINI, BDCHAVENFE, BDCODSITNF from OKA_EMP_TMOVSAI order by BDCODEMP, BDNUMDOCINI"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsStringDef() + "|" + l[3].AsStringDef());
    return r;
  };
  // First run: one exit and one entry, confirmed.
  Lista({30, 31});
  FPortal.FRespostas[Chave(30)] = {Saida(30)};
  FPortal.FRespostas[Chave(31)] = {Lida(31)};
  {
    std::unique_ptr<TImportadorWebDeTeste> w(Importador(1));
    w->Execute();
    Confirma(w.get());
  }
  EXPECT_EQ(Saidas(), (std::vector<std::string>{"1|30|" + Chave(30) + "|0"}));
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"1|31|" + Chave(31) + "|0"}));
  ConfereLivros();

  // Second run: the host's filter takes both keys out; their cancellation events come in the
  // run; the stored notes are cancelled, nothing is doubled, nothing is reported as not found.
  FInc.Clear();
  Lista({30, 31, 32, 33});
  for (int n : {32, 33}) {
    TResultadoBuscaWeb r;
    r.Situacao = TResultadoBuscaWeb::rbLida;
    r.Pagina.Situacao = TPaginaNFe::spLida;
    r.Pagina.Campos = {{1, "Evento", "Cancelamento"}};
    FPortal.FRespostas[Chave(n)] = {r};
  }
  {
    std::unique_ptr<TImportadorWebDeTeste> w(Importador(1));
    EXPECT_EQ(w->DeletarChavesJaLancadas(), 2);
    // The events name the stored notes (as the portal's event pages do).
    w->FChavesEvento = {{Chave(32), Chave(30)}, {Chave(33), Chave(31)}};
    w->Execute();
    for (const auto& m : Mensagens()) EXPECT_EQ(m.find("não localizada"), std::string::npos) << m;
    Confirma(w.get());
  }
  EXPECT_EQ(Saidas(), (std::vector<std::string>{"1|30|" + Chave(30) + "|2"}));
  EXPECT_EQ(Entradas(), (std::vector<std::string>{"1|31|" + Chave(31) + "|2"}));
  ConfereLivros();

  // Another company meets the same exit cancelled in its run: its own staged exit is the one
  // cancelled; the first company's stays as it is.
  FInc.Clear();
  Lista({30});
  FPortal.FRespostas[Chave(30)] = {Saida(30, true)};
  {
    std::unique_ptr<TImportadorWebDeTeste> w(Importador(2));
    w->Execute();
    for (const auto& m : Mensagens()) EXPECT_EQ(m.find("não localizada"), std::string::npos) << m;
    Confirma(w.get(), 2);
  }
  EXPECT_EQ(Saidas(), (std::vector<std::string>{"1|30|" + Chave(30) + "|2", "2|30|" + Chave(30) + "|2"}));
  ConfereLivros();
}

}  // namespace ImportacaoMovEntSaiWebTest_
