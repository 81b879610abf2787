// The NFS-e import front end, the layout dispatcher and the base manager's run, on copies of the
// template database, with the layout managers and parsers replaced by the doubles of NFSeDuplos.h:
// the ISS code of the company's city, the manager of a code or of each recognised file, what the
// run hands the parser, the JSON documents beside the files, the review (screen, screenless
// confirmation, scheduler) and the checks of files, dates and numbers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeTest_ {

constexpr const char* cAbrasf = "TImportacaoNFSeAbrasfDBMgr";
constexpr const char* cIPM = "TImportacaoISSIPMDBMgr";
constexpr const char* cTela = "TfrImportacaoNFSeTreeView";

std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  return teste::LinhasComoTexto(c, prSQL);
}

void Confere(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  EXPECT_TRUE(VinculosTemDono(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

class ImportacaoNFSeExecucao : public ::testing::Test {
protected:
  std::unique_ptr<TBancoTeste> FBanco = std::make_unique<TBancoTeste>();
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::filesystem::path FPasta;
  std::vector<std::string> FRetidas;
  int FTelas = 0;

  TConexaoBanco& Con() { return FBanco->Conexao(); }

  void SetUp() override {
    LimpaRegistroNFSe();
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FPasta = std::filesystem::path(FBanco->Arquivo() + ".nfse");
    std::filesystem::create_directories(FPasta);
    RegistraGerente(cAbrasf, "abrasf");
    RegistraGerente(cIPM, "ipm");
  }
  void TearDown() override {
    RemoveGerente(cAbrasf);
    RemoveGerente(cIPM);
    TPackagesUtil::RemoveTela(cTela);
    FDono.reset();
    std::error_code e;
    std::filesystem::remove_all(FPasta, e);
  }

  std::string Arquivo(const std::string& prNome, const std::string& prTexto) {
    const std::string w = (FPasta / prNome).string();
    std::ofstream(w, std::ios::binary | std::ios::trunc) << prTexto;
    return w;
  }

  // The review screen confirms what it is handed, and counts how often it was opened.
  void TelaConfirma() {
    auto wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &FRetidas);
    TPackagesUtil::RegistraTela(cTela, [this, wConfirma](const TPedidoTela& p) {
      ++FTelas;
      wConfirma(p);
    });
  }

  // A layout manager of the test, for company 1 over March 2024.
  TGerenteNFSeTeste* Gerente(bool prComParser, TTipoImportacaoAutomatica prTipo, int prEmp = 1) {
    auto* m = new TGerenteNFSeTeste(FDono.get(), "teste", prComParser);
    m->Inicializa();
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->setTipoImportacaoAutomatica(prTipo);
    m->FTipoImportacaoAutomatica = prTipo;
    return m;
  }

  std::vector<std::string> Mensagens(const TInconsistencias_KVT* prLista) {
    std::vector<std::string> w;
    for (const auto& i : prLista->Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

// ---- front end

// The ISS code by the company's city and the kind of run.
TEST(ImportacaoNFSeFrente, IssCodeOfTheCompanyCity) {
  struct TCaso {
    int IBGE, Vinculo;
    bool Captura, Financeiro;
    int Esperado;
  };
  const TCaso cCasos[] = {{3550308, 5, false, true, 7},   {3550308, 5, true, false, 9},  {3550308, 5, false, false, 0},
                          {4203907, 5, true, false, 3},   {4203907, 5, false, false, 5}, {4106902, 5, true, false, 5},
                          {4106902, 0, true, false, 10},  {4106902, 0, false, false, 0}, {4202404, 8, false, false, 10}};
  for (const TCaso& c : cCasos) {
    TBancoTeste wBanco;
    PreparaBancoNFSe(wBanco.Conexao(), c.IBGE, c.Vinculo);
    TComponent wDono(nullptr);
    auto* f = new TImportacaoNFSe(&wDono, tdNFSe, c.Captura, false, true, 0);
    f->FCodEmp = 1;
    f->SetDataIni(EncodeDate(2024, 3, 1));
    ASSERT_NE(f->GetDispatcher(), nullptr);
    if (c.Financeiro) f->GetDispatcher()->IsImportFinanceiro(true);
    f->SetDadosTela(true);
    EXPECT_EQ(f->GetTipoISSEscolhido(), c.Esperado) << c.IBGE << " " << c.Captura << " " << c.Financeiro;
    EXPECT_EQ(f->GetDispatcher()->GetCodigoTipoISS(), c.Esperado) << c.IBGE;
  }
}

// The company's service defaults fill the options; without them the run stops.
TEST(ImportacaoNFSeFrente, ServiceDefaultsOrTheInformativeStop) {
  {
    TBancoTeste wBanco;
    PreparaBancoNFSe(wBanco.Conexao(), 4106902, 10);
    TComponent wDono(nullptr);
    auto* f = new TImportacaoNFSe(&wDono);
    f->FCodEmp = 1;
    f->SetDataIni(EncodeDate(2024, 3, 1));
    f->SetDadosTela(true);
    EXPECT_EQ(f->FEspecie->Text(), "NFSE");
    EXPECT_EQ(f->FSERIE->Text(), "A");
    EXPECT_EQ(f->FCodTer->GetCodigo(), 45);
    // BDNUMERODOCUMENTOSER -1: the number choice stays, the NFTS choice takes 0.
    EXPECT_EQ(f->FBuscarNumDoc->ItemIndex(), 0);
    EXPECT_EQ(f->FNumNFTSDoc->ItemIndex(), 0);
    EXPECT_EQ(f->FTipoLan->ItemIndex(), -1);
    EXPECT_EQ(f->GetDispatcher()->GetEspecie(), f->FEspecie);
  }
  TBancoTeste wBanco;
  PreparaBancoNFSe(wBanco.Conexao(), 4106902, 10, false);
  TComponent wDono(nullptr);
  auto* f = new TImportacaoNFSe(&wDono);
  f->FCodEmp = 1;
  f->SetDataIni(EncodeDate(2024, 3, 1));
  try {
    f->SetDadosTela(true);
    ADD_FAILURE() << "no exception";
  } catch (const EInformativo& e) {
    EXPECT_STREQ(e.what(),
                 "É necessário preencher os campos relacionados ao Pulvo na aba de serviços das ações de inconsistência!");
  }
  f->SetDadosTela(false);  // the dispatcher's own reading of the options does not stop
}

// The manager of one provider layout takes the parser of the layout's name, when registered.
TEST(ImportacaoNFSeFrente, AutomaticManagerParserByLayoutName) {
  EXPECT_EQ(TImportacaoNFSeAutomaticoDBMgr::NomeClasseParser(tnfse_Abrasf), "TObjNFSEImport_Abrasf");
  EXPECT_EQ(TImportacaoNFSeAutomaticoDBMgr::NomeClasseParser(tNFSe_SimpleSystem), "TObjNFSEImport_tNFSe_SimpleSystem");
  TComponent wDono(nullptr);
  auto* a = TImportacaoNFSeAutomaticoDBMgr::CreateMgr(&wDono, tnfse_Abrasf);
  ASSERT_NE(a->GetObjNFSeImport(), nullptr);
  EXPECT_EQ(a->GetObjNFSeImport()->ClassName(), "TObjNFSEImport_Abrasf");
  EXPECT_EQ(TImportacaoNFSeAutomaticoDBMgr::CreateMgr(&wDono, tNFSe_SimpleSystem)->GetObjNFSeImport(), nullptr);
  EXPECT_TRUE(TClassRegistry::IsRegistered("TImportacaoNFSe"));
}

// ---- dispatcher

TEST(ImportacaoNFSeDespachante, LayoutTables) {
  EXPECT_EQ(TImportacaoNFSePadraoDBMgr::ClasseLayout(4), "TImportacaoNFSeGinfesDBMgr");
  EXPECT_EQ(TImportacaoNFSePadraoDBMgr::ClasseLayout(63), "TImportacaoNFSeISSWEBDBMgr");
  EXPECT_EQ(TImportacaoNFSePadraoDBMgr::ClasseLayout(2), "");
  EXPECT_EQ(TImportacaoNFSePadraoDBMgr::ClasseLayoutProprio(3505708), "TImportacaoNFSeBarueri");
  TComponent wDono(nullptr);
  auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(&wDono);
  struct TCaso {
    TNFSeProvedores Layout;
    int Codigo, IBGE;
  };
  for (const TCaso& c : {TCaso{tnfse_Barueri, 21, 3505708}, TCaso{tnfse_Abrasf, 10, 0}, TCaso{tnfse_IPM, 6, 0},
                         TCaso{tnfse_Fisco, 15, 0}, TCaso{tnfse_Jales, 0, 0}, TCaso{tnfse_Desconhecido, 0, 0}}) {
    EXPECT_EQ(d->RetornaCodigoISSRamso(c.Layout), c.Codigo) << NomeNFSeProvedor(c.Layout);
    EXPECT_EQ(d->GetCodIBGELayout(), c.IBGE) << NomeNFSeProvedor(c.Layout);
  }
  EXPECT_EQ(NomeClasseObjNFSeImport(tnfse_Londrina), "TObjNFSEImport_Londrina");
}

// A code without manager: raised in capture-service runs, told otherwise.
TEST_F(ImportacaoNFSeExecucao, CodeWithoutManager) {
  PreparaBancoNFSe(Con(), 4106902, 2);
  auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
  d->SetCodEmp(1);
  d->SetTipoISS(2);
  d->Execute();
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "ISS da cidade da empresa ainda não disponível para importação!");
  d->setTipoImportacaoAutomatica(tiaPulvo);
  d->FTipoImportacaoAutomatica = tiaPulvo;
  TListaArquivosNFSe wNotas{{"<Nota/>", 7}};
  d->SetListaArquivos(&wNotas);
  EXPECT_THROW(d->Execute(), Exception);
}

// A capture-service note of São Paulo that carries "<NFe>" is read by the SIGISS layout; one the
// national recogniser accepts, by the national layout (each run by its own manager).
TEST_F(ImportacaoNFSeExecucao, CaptureNoteSwitchesTheLayout) {
  PreparaBancoNFSe(Con(), 3550308, 7);
  for (auto [wConteudo, wEsperado, wClasse] :
       {std::tuple{"<NFe><x/></NFe>", 28, "TImportacaoNFSeSIGISS_SIGCorpDBMgr"},
        std::tuple{"<NFSe xmlns=\"nacional\"/>", 62, "TImportacaoNFSeNacionalDBMgr"}}) {
    auto wAnterior = TObjNFSeImport_Nacional::SetReconhecedor(
        [](const std::string& t) { return t.find("nacional") != std::string::npos; });
    auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
    d->SetCodEmp(1);
    d->SetTipoISS(7);
    d->setTipoImportacaoAutomatica(tiaPulvo);
    d->FTipoImportacaoAutomatica = tiaPulvo;
    TListaArquivosNFSe wNotas{{wConteudo, 3}};
    d->SetListaArquivos(&wNotas);
    EXPECT_NO_THROW(d->Execute());
    EXPECT_EQ(d->GetCodigoTipoISS(), wEsperado) << wConteudo;
    ASSERT_NE(d->GetDaoImportacaoISSPadrao(), nullptr);
    EXPECT_EQ(d->GetDaoImportacaoISSPadrao()->ClassName(), wClasse);
    TObjNFSeImport_Nacional::SetReconhecedor(wAnterior);
  }
}

// A folder of Abrasf and IPM files, recognised one by one: two managers, the second on the
// first's objects, the two Abrasf files on one manager run twice, one review for the pass, and
// the run's findings list alive throughout.
TEST_F(ImportacaoNFSeExecucao, RecognisedFilesRunOneManagerPerLayoutWithOneReview) {
  PreparaBancoNFSe(Con(), 4106902, 0);
  TReconhecedorTeste wReconhece({{"ABRASF", tnfse_Abrasf}, {"IPM", tnfse_IPM}});
  TelaConfirma();
  auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
  TInconsistencias_KVT wLista(nullptr);
  wLista.Add_Atencao("antes da importação");
  d->SetInconsistenciaKVT(&wLista);
  d->SetCodEmp(1);
  d->SetDataIni(EncodeDate(2024, 3, 1));
  d->SetDataFim(EncodeDate(2024, 3, 31));
  d->SetAceitaVariosArq(true);
  const std::string a = Arquivo("a.xml", "ABRASF"), b = Arquivo("b.txt", "IPM"), c = Arquivo("c.xml", "ABRASF");
  RegistroNFSe().NotasPorCaminho = {{a, {NotaTomada("701", "10/03/2024", Currency(100))}},
                                    {b, {NotaTomada("702", "10/03/2024", Currency(100))}},
                                    {c, {NotaTomada("703", "10/03/2024", Currency(100))}}};
  d->SetArquivos({a, b, c});
  d->Execute();
  const TRegistroNFSe& r = RegistroNFSe();
  // Sorted by layout value: IPM (38) before Abrasf (73).
  EXPECT_EQ(r.Execucoes, (std::vector<std::string>{"ipm:" + b, "abrasf:" + a, "abrasf:" + c}));
  ASSERT_EQ(r.Managers.size(), 3u);
  EXPECT_NE(r.Managers[0], r.Managers[1]);
  EXPECT_EQ(r.Managers[1], r.Managers[2]);
  EXPECT_EQ(r.CriacoesDAO, 1);
  ASSERT_EQ(r.DAOsLancamento.size(), 3u);
  EXPECT_EQ(r.DAOsLancamento[0], r.DAOsLancamento[1]);
  EXPECT_EQ(r.DAOsLancamento[1], r.DAOsLancamento[2]);
  EXPECT_EQ(FTelas, 1);
  EXPECT_EQ(wLista.Items(0).FMensagem, "antes da importação");
  EXPECT_EQ(Linhas(Con(), "select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1"), std::vector<std::string>{"3"});
  Confere(Con());
}

// A file whose layout has no manager is told by a dialog; the worker of client files lists it instead.
TEST_F(ImportacaoNFSeExecucao, UnknownFileToldOrListed) {
  PreparaBancoNFSe(Con(), 4106902, 0);
  TReconhecedorTeste wReconhece({{"ABRASF", tnfse_Abrasf}});
  const std::string x = Arquivo("x.xml", "OUTRO");
  auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
  d->SetCodEmp(1);
  d->SetArquivos({x});
  d->Execute();
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem,
            "Este arquivo não está adaptado para integração no sistema no momento. Abrir um chamado de solicitação "
            "pedindo para implementação anexando o arquivo para análise.");
  auto* w = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
  TInconsistencias_KVT wLista(nullptr);
  w->SetInconsistenciaKVT(&wLista);
  w->SetCodEmp(1);
  w->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
  w->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
  w->SetOrigem(toapContaAzul);
  TListaArquivosNFSe wArquivos{{x, 0}, {Arquivo("y.xml", "OUTRO"), 0}};
  w->SetListaArquivos(&wArquivos);
  w->Execute();
  EXPECT_EQ(FRoteiro.Dialogos().size(), 1u);  // no dialog of the worker's run
  ASSERT_EQ(wLista.Count(), 2);
  EXPECT_EQ(wLista.Items(0).FMensagem.rfind("O arquivo: " + x + " não está adaptado", 0), 0u);
}

// ---- the run

// What the run hands the parser: path, period and company.
TEST_F(ImportacaoNFSeExecucao, ParserGetsPathPeriodAndCompany) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  auto* m = Gerente(true, tiaTrovo);
  const std::string f = Arquivo("nota.xml", "<x/>");
  m->SetArquivos({f});
  m->Execute();
  const TRegistroNFSe& r = RegistroNFSe();
  EXPECT_EQ(r.Caminho, f);
  EXPECT_EQ(r.PeriodoIni, "202403");
  EXPECT_EQ(r.PeriodoFim, "202403");
  EXPECT_EQ(r.EmpresaParser, 1);
  EXPECT_EQ(r.LayoutParser, 0);
  EXPECT_EQ(r.CNPJParser, "11222333000181");
  EXPECT_EQ(r.PercIRParser, Currency());
  EXPECT_EQ(r.IMParser, "123456");
  EXPECT_EQ(r.DescontoParser, 0);
}

// A JSON document beside an XML file is read as notes, not as a file; the list is whole after the
// run. A JSON that does not parse is refused by name.
TEST_F(ImportacaoNFSeExecucao, JsonBesideXmlAndBadJson) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  const std::string j = Arquivo("notas.json", R"({"NFSeProc": [{"wNrDocInicial": "77", "wDtEmissao": "05/03/2024",
    "wVlrContabil": 10.5, "wFornecedor": "12.345.678/0001-90", "wESpecie": "NFSE", "wSerie": "A"}]})");
  const std::string x = Arquivo("nota.xml", "<x/>");
  TListaArquivosNFSe wLista{{j, 0}, {x, 0}};
  auto* m = Gerente(true, tiaTrovo);
  m->SetListaArquivos(&wLista);
  m->Execute();
  const TRegistroNFSe& r = RegistroNFSe();
  EXPECT_EQ(r.NotasEscritas, std::vector<std::string>{"77"});
  EXPECT_EQ(r.QtdArquivosNaExecucao, std::vector<int>{1});
  ASSERT_EQ(wLista.size(), 2u);
  EXPECT_EQ(wLista[0].FTexto, j);
  EXPECT_EQ(wLista[1].FTexto, x);
  EXPECT_TRUE(Mensagens(m->GetInconsistenciasKVT()).empty());

  const std::string ruim = Arquivo("x.json", "{nao e json");
  TListaArquivosNFSe wRuim{{ruim, 0}};
  auto* n = Gerente(true, tiaTrovo);
  n->SetListaArquivos(&wRuim);
  n->Execute();
  EXPECT_EQ(Mensagens(n->GetInconsistenciasKVT()),
            std::vector<std::string>{"Arquivo \"" + ruim +
                                     "\" em formato inválido, portanto não será possível proceder a importação!"});
}

// A text file of the Abrasf response under code 10 is read with the Abrasf parser, activity tag "0";
// a run that stages nothing says so.
TEST_F(ImportacaoNFSeExecucao, AbrasfResponseTextAndNothingToImport) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  auto* m = Gerente(false, tiaNenhum);
  m->SetTipoISS(10);
  m->SetArquivos({Arquivo("lista.TXT", "  <listageralkvt>  \n<CompNfse/>\n")});
  m->Execute();
  auto* p = dynamic_cast<TObjNFSEImport_Abrasf*>(m->GetObjNFSeImport());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetTagAtividade(), "0");
  EXPECT_EQ(p->GetTagAtividadeElemento(), "CodigoTributacaoMunicipio");
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Não há dados a serem importados!");
  // Not a response: no parser.
  auto* n = Gerente(false, tiaNenhum);
  n->SetTipoISS(10);
  n->SetArquivos({Arquivo("outro.TXT", "<CompNfse/>\n")});
  n->Execute();
  EXPECT_EQ(n->GetObjNFSeImport(), nullptr);
}

// Capture-service documents the parser refuses: one error per document, keyed by its id.
TEST_F(ImportacaoNFSeExecucao, RefusedCaptureDocumentsKeyedById) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  RegistroNFSe().ArquivoValido = false;
  auto* m = Gerente(true, tiaPulvo);
  TListaArquivosNFSe wNotas{{"<Nota>1</Nota>", 11}, {"<Nota>2</Nota>", 12}};
  m->SetListaArquivos(&wNotas);
  m->Execute();
  const TInconsistencias_KVT& i = *m->GetInconsistenciasKVT();
  ASSERT_EQ(i.Count(), 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(i.Items(k).FTipo, tiErro);
    EXPECT_EQ(i.Items(k).FMensagem, "Arquivo não pertence a empresa!");
    EXPECT_EQ(i.Items(k).FListaPK.Valor("BDIDPULVO").AsInteger(), 11 + k);
  }
}

// The worker's run confirms through the review utility created by name; without it the run fails
// naming the class, and nothing is stored.
TEST_F(ImportacaoNFSeExecucao, WorkerWithoutReviewUtility) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  RegistroNFSe().NotasDoParser = {NotaTomada("900", "10/03/2024", Currency(50))};
  TClassRegistry::UnRegisterClass(TUtilImportacao_Padrao_YK_Treeview::StaticClassName());
  auto* m = Gerente(true, tiaIntegracaoArquivosCliente);
  TListaArquivosNFSe wArquivos{{Arquivo("n.xml", "<x/>"), 0}};
  m->SetListaArquivos(&wArquivos);
  try {
    m->Execute();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "TImportacaoNFSeMGR.Execute: classe \"TUtilImportacao_Padrao_YK_Treeview\" não encontrada!");
  }
  RegisterComponentClass<TUtilImportacao_Padrao_YK_Treeview>();
  EXPECT_EQ(Linhas(Con(), "select count(*) from OKA_EMP_TMOVSER"), std::vector<std::string>{"0"});
  Confere(Con());
}

// A file whose reading raises keeps none of its notes in a run without a screen; under review the
// notes written before the failure are shown with the error.
TEST_F(ImportacaoNFSeExecucao, FailedFileKeepsNoNotesWithoutScreen) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  RegistroNFSe().NotasDoParser = {NotaTomada("10", "10/03/2024", Currency(50)),
                                  NotaTomada("11", "11/03/2024", Currency(60))};
  RegistroNFSe().NotaQueFalha = "11";
  // The scheduler's run: the error, and nothing staged for its confirmation.
  auto* g = Gerente(true, tiaTrovo);
  g->SetArquivos({Arquivo("g.xml", "<x/>")});
  g->Execute();
  EXPECT_EQ(Mensagens(g->GetInconsistenciasKVT()), std::vector<std::string>{"Erro ao extrair dados: nota 11 ilegível"});
  EXPECT_EQ(g->GetDAOLancServ()->RecordCount(), 0);
  // The worker's run confirms nothing of the file.
  auto* m = Gerente(true, tiaIntegracaoArquivosCliente);
  TListaArquivosNFSe wArquivos{{Arquivo("n.xml", "<x/>"), 0}};
  m->SetListaArquivos(&wArquivos);
  m->Execute();
  EXPECT_EQ(Linhas(Con(), "select count(*) from OKA_EMP_TMOVSER"), std::vector<std::string>{"0"});
  TelaConfirma();
  auto* t = Gerente(true, tiaNenhum);
  t->SetArquivos({Arquivo("t.xml", "<x/>")});
  t->Execute();
  EXPECT_EQ(Linhas(Con(), "select BDNUMDOCINI from OKA_EMP_TMOVSER"), std::vector<std::string>{"10"});
  Confere(Con());
}

// ---- paths

// One note through the front end: attended (the review screen confirms), by the client-file worker
// (confirmed without a screen) and by the scheduler (the facade's review): the same rows; by every
// path a second company's run keeps its own and leaves the first's alone.
TEST(ImportacaoNFSeCaminhos, SameRowsByEveryPath) {
  enum TCaminho { pTela, pTrabalhador, pAgendador };
  auto wExecuta = [](TCaminho prCaminho) {
    TBancoTeste wBanco;
    PreparaBancoNFSe(wBanco.Conexao(), 4106902, 10);
    LimpaRegistroNFSe();
    RegistraGerente(cAbrasf, "abrasf");
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    std::vector<std::string> wRetidas;
    TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
    RegistroNFSe().NotasDoParser = {NotaTomada("501", "05/03/2024", Currency(150.25))};
    const std::string f = wBanco.Arquivo() + ".nota.xml";
    std::ofstream(f) << "<x/>";
    for (int wEmp : {1, 2}) {
      ImportaNFSeMarco(wEmp, {f}, prCaminho == pTela, prCaminho == pAgendador, prCaminho == pTrabalhador);
      EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
    }
    std::remove(f.c_str());
    TPackagesUtil::RemoveTela(cTela);
    RemoveGerente(cAbrasf);
    Confere(wBanco.Conexao());
    EXPECT_EQ(Linhas(wBanco.Conexao(), "select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), std::vector<std::string>{"0"});
    return Linhas(wBanco.Conexao(),
                  "select s.BDCODEMP, s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODTER, s.BDVALORNOTA, s.BDESPECIE, s.BDSERIE, "
                  "s.BDDATAEMISSAO, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on "
                  "i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE order by s.BDCODEMP");
  };
  const auto wTela = wExecuta(pTela);
  ASSERT_EQ(wTela.size(), 2u);
  EXPECT_EQ(wTela[0].substr(0, 24), "1|501|1|45|150,25|NFSE|A");
  EXPECT_EQ(wTela[1].substr(0, 2), "2|");
  EXPECT_EQ(wTela[1].substr(1), wTela[0].substr(1));
  EXPECT_EQ(wExecuta(pTrabalhador), wTela);
  EXPECT_EQ(wExecuta(pAgendador), wTela);
}

// ---- checks

TEST_F(ImportacaoNFSeExecucao, FileOfAnotherCompany) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  struct TCaso {
    const char* CNPJ;
    std::vector<std::string> Mensagens;
    bool Lido;
  };
  const TCaso cCasos[] = {
      {"44555666000199",
       {"O arquivo selecionado não pertence a esta empresa!\rCNPJ da empresa no arquivo: '44.555.666/0001-99'.\r"
        "CNPJ da empresa selecionada: '11.222.333/0001-81'."},
       false},
      {"", {"O arquivo selecionado não pertence a esta empresa!"}, false},
      // The company's file is read; this one holds no note, which is told once it was read.
      {"11.222.333/0001-81",
       {"Nenhuma nota do leiaute de NFS-e encontrada no arquivo \"#\": não foi importado. Confira se o arquivo é do "
        "leiaute do município da empresa."},
       true}};
  for (const TCaso& c : cCasos) {
    auto* m = Gerente(false, tiaTrovo);
    m->SetCNPJArquivo(c.CNPJ);
    const std::string wArquivo = Arquivo("f.xml", "<x/>");
    m->SetArquivos({wArquivo});
    m->Execute();
    std::vector<std::string> wEsperadas = c.Mensagens;
    for (std::string& e : wEsperadas) e = StringReplace(e, "#", wArquivo, {});
    EXPECT_EQ(Mensagens(m->GetInconsistenciasKVT()), wEsperadas) << c.CNPJ;
    EXPECT_EQ(m->GetRegistroOK(), c.Lido) << c.CNPJ;
    EXPECT_EQ(m->GetCdsFieldsImp() != nullptr && m->GetCdsFieldsImp()->FieldCount() == 78, c.Lido) << c.CNPJ;
  }
}

TEST(ImportacaoNFSeChecagens, PeriodNumbersAndDateTag) {
  TComponent wDono(nullptr);
  auto* m = new TGerenteNFSeTeste(&wDono, "t", false);
  m->Inicializa();
  m->SetDataFim(EncodeDate(2024, 1, 31));
  for (auto [d, ok] : {std::pair{"20240131", true}, std::pair{"20240201", false}, std::pair{"20230101", true}}) {
    m->VerificaDataValida(d);
    EXPECT_EQ(m->GetRegistroOK(), ok) << d;
  }
  auto* a = new TGerenteNFSeTeste(&wDono, "t", false);
  a->Inicializa();
  a->SetDataIni(EncodeDate(2024, 2, 1));
  a->SetDataFim(EncodeDate(2024, 2, 29));
  for (auto [d, ok] : {std::pair{"20240131", false}, std::pair{"20240201", true}, std::pair{"20240301", false}}) {
    a->VerificaDataValida(d);
    EXPECT_EQ(a->GetRegistroOK(), ok) << d;
  }
  a->SetIgnoraData(true);
  a->VerificaDataValida("20991231");
  EXPECT_TRUE(a->GetRegistroOK());

  EXPECT_TRUE(m->NumeroDocumentoValido("42"));  // no list
  const std::vector<std::string> wLista{"0042", "2024000043"};
  m->SetListaNumDoc(&wLista);
  EXPECT_TRUE(m->NumeroDocumentoValido("42"));
  EXPECT_TRUE(m->NumeroDocumentoValido("0042"));
  EXPECT_FALSE(m->NumeroDocumentoValido("43"));
  m->SetCodIBGEEmpresa(4208203);
  EXPECT_TRUE(m->NumeroDocumentoValido("43"));
  EXPECT_FALSE(m->NumeroDocumentoValido("44"));

  for (auto [v, t] : {std::pair{"1", "Competencia"}, std::pair{"0", "DataEmissao"}, std::pair{"", "DataEmissao"},
                      std::pair{"  ", "DataEmissao"}, std::pair{"2", "Competencia"}, std::pair{"Competencia", "Competencia"},
                      std::pair{"tsDatEms", "tsDatEms"}}) {
    m->SetTagData(v);
    EXPECT_EQ(m->GetTagData(), t) << v;
  }
}

// ---- run log

TEST_F(ImportacaoNFSeExecucao, RunLogUnderTheDataFolderOnlyWithItsMarker) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  const std::string wAntes = TAmbiente::GetPastaDados();
  TAmbiente::SetPastaDados((FPasta / "dados").string());
  auto wExecuta = [&]() {
    auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
    d->SetCodEmp(1);
    d->SetTipoISS(10);
    d->setTipoImportacaoAutomatica(tiaPulvo);
    d->FTipoImportacaoAutomatica = tiaPulvo;
    TListaArquivosNFSe wNotas{{"<Nota/>", 5}};
    d->SetListaArquivos(&wNotas);
    d->Execute();
    return d->ArquivoLog();
  };
  const std::string wLog = wExecuta();
  EXPECT_FALSE(std::filesystem::exists(wLog));
  std::filesystem::create_directories(std::filesystem::path(TImportacaoNFSePadraoDBMgr::ArquivoMarcadorLog()).parent_path());
  std::ofstream(TImportacaoNFSePadraoDBMgr::ArquivoMarcadorLog()) << "";
  wExecuta();
  auto wLinhas = [&]() {
    std::ifstream f(wLog);
    std::vector<std::string> w;
    for (std::string l; std::getline(f, l);) w.push_back(l);
    return w;
  };
  const auto wPrimeira = wLinhas();
  ASSERT_FALSE(wPrimeira.empty());
  EXPECT_NE(wPrimeira[0].find(": Iniciou importação (NFS-e) na empresa 1"), std::string::npos);
  EXPECT_NE(wPrimeira.back().find(": Fim importação"), std::string::npos);
  struct stat s {};
  ASSERT_EQ(::stat(wLog.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0600u);
  EXPECT_EQ(wLog.rfind((FPasta / "dados").string(), 0), 0u);
  wExecuta();
  EXPECT_EQ(wLinhas().size(), 2 * wPrimeira.size());  // appended, the first run's lines kept
  TAmbiente::SetPastaDados(wAntes);
}

// ---- records

TEST(ImportacaoNFSeRegistros, JsonFormOfNotesAndPersons) {
  const auto j = nlohmann::json::parse(R"({
    "PessoasProc": [{"bdCNPJCPF": "1", "bdNOME": "Primeiro", "bdAPELIDO": "0"},
                    {"bdCNPJCPF": "1", "bdNOME": "Segundo nome de pessoa longo", "bdAPELIDO": ""},
                    {"bdCNPJCPF": " ", "bdNOME": "Sem documento com nome comprido", "bdEHCLIENTE": true}],
    "NFSeProc": [{"wBaseISSQN": 0, "wValorISSQN": 50, "wAliqISSQN": 5, "wVlrContabil": 1000.05, "wSitTrib": "1",
                  "wCodAtv": "1401", "wIdCliente": "9", "wFornecedor": "8"},
                 {"wBaseISSQN": 0, "wValorISSQN": 50, "wAliqISSQN": 5, "wVlrContabil": 1000.20},
                 {"wVlrContabil": 10, "wItensNota": {"1": {"wBaseISSQN": 100, "wAliqISSQN": 2, "wCodAtv": "7"},
                                                      "2": {"wVlrContabil": 5, "wCodAtv": "8"}}}]})");
  TListaPessoasNFSe p;
  TListaNotasNFSe n;
  pUnMarshallJSONNFSe(j, p, n, "9");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.Busca("1")->bdNOME, "Segundo nome de pessoa longo");
  EXPECT_EQ(p.Busca("1")->bdAPELIDO, "Segundo nome de pess");
  ASSERT_NE(p.Busca("Sem documento com no"), nullptr);
  EXPECT_TRUE(p.Busca("Sem documento com no")->bdEHCLIENTE);
  ASSERT_EQ(n.Count(), 4);
  const TNF_SERV& a = *n.Busca("1");
  EXPECT_EQ(a.wBaseISSQN, Currency::Parse("1000,05"));
  EXPECT_EQ(a.wSitTrib, "01");
  EXPECT_EQ(a.wCodAtvSer, "1401");
  EXPECT_EQ(a.wTipoLancSP, "R");
  EXPECT_EQ(n.Busca("2")->wBaseISSQN, Currency(1000));
  EXPECT_EQ(n.Busca("3")->wVlrContabil, Currency(110));
  EXPECT_EQ(n.Busca("3")->wValorISSQN, Currency(2));
  EXPECT_EQ(n.Busca("4")->wVlrContabil, Currency(15));
  EXPECT_EQ(n.Busca("4")->wCodAtv, "8");
  TListaPessoasNFSe p2;
  TListaNotasNFSe n2;
  pUnMarshallJSONNFSe(nlohmann::json::object(), p2, n2);
  EXPECT_TRUE(p2.IsEmpty());
  EXPECT_TRUE(n2.IsEmpty());
}

}  // namespace ImportacaoNFSeTest_

namespace ImportacaoNFSeTest_ {

// The company's own municipal layout (code 21) by the IBGE code the host names, honoured only in an
// import of client companies; otherwise by the company's city. What the host asks of that layout.
TEST_F(ImportacaoNFSeExecucao, OwnMunicipalLayoutByIbgeCode) {
  PreparaBancoNFSe(Con(), 4106902, 21);
  Con().ExecSQL("INSERT INTO OKA_BASE_TTIPOISS (BDCODTIPOISS, BDDESTIPOISS) VALUES (21, 'Leiaute próprio')");
  RegistraGerente("TImportacaoNFSeBarueri", "barueri");
  auto wExecuta = [&](bool prClientes) {
    auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
    d->SetCodEmp(1);
    d->SetTipoISS(21);
    d->SetImportacaoClientes(prClientes);
    d->SetCodIBGELayout(3505708);
    d->SetArquivos({Arquivo("b.txt", "x")});
    d->Execute();
    return d->GetDescricaoISS(21) + "|" + d->GetDescricaoISS(99);
  };
  EXPECT_EQ(wExecuta(true), "Leiaute próprio|");
  ASSERT_EQ(RegistroNFSe().Execucoes.size(), 1u);
  EXPECT_EQ(RegistroNFSe().Execucoes[0].substr(0, 8), "barueri:");
  wExecuta(false);  // Curitiba has no layout of its own
  EXPECT_EQ(RegistroNFSe().Execucoes.size(), 1u);
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "ISS da cidade da empresa ainda não disponível para importação!");
  RemoveGerente("TImportacaoNFSeBarueri");
  EXPECT_EQ(GetTipoArquivoISSPadraoProprio(FDono.get(), 1, 202403), ttaTXT);
  EXPECT_EQ(GetFrameISSPadraoProprio(FDono.get(), 1, 202403), nullptr);
  Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE, BDCODDMS) VALUES (4205407, "
                "'Florianópolis', 24, 4205407, 'DMS77')");
  Con().ExecSQL("UPDATE TEMPRESAS SET BDCODCID = 4205407 WHERE BDCODEMP = 1");
  EXPECT_EQ(GetTipoArquivoISSPadraoProprio(FDono.get(), 1, 202403), ttaXml);
  // The run's city query carries the SIAP and DMS codes.
  auto* m = Gerente(true, tiaTrovo);
  m->Execute();
  ASSERT_NE(m->GetCidadeSql(), nullptr);
  ASSERT_TRUE(m->GetCidadeSql()->SearchKey("BDCODCID", {Variant(4205407)}));
  EXPECT_EQ(m->GetCidadeSql()->CampoInteiro("BDCODIBGESIAP"), 420540);
  EXPECT_EQ(m->GetCidadeSql()->CampoTexto("BDCODDMS"), "DMS77");
}

}  // namespace ImportacaoNFSeTest_

namespace ImportacaoNFSeTest_ {

// The financial module's run: its series, participant and species become the options, and the run
// is reviewed on the screen.
TEST_F(ImportacaoNFSeExecucao, FinancialRunTakesItsOwnOptions) {
  PreparaBancoNFSe(Con(), 4106902, 10, false);  // no service defaults: the financial run does not need them
  TelaConfirma();
  RegistroNFSe().NotasDoParser = {NotaTomada("320", "12/03/2024", Currency(80))};
  auto* f = new TImportacaoNFSe(FDono.get());
  f->SetDataIni(EncodeDate(2024, 3, 1));
  f->SetDataFim(EncodeDate(2024, 3, 31));
  f->IniciaProcessoFinanceiro({Arquivo("fin.xml", "<x/>")}, 1, "B", 45, "NFS");
  EXPECT_EQ(f->FEspecie->Text(), "NFS");
  EXPECT_EQ(f->FSERIE->Text(), "B");
  EXPECT_EQ(f->FCodTer->GetCodigo(), 45);
  EXPECT_EQ(f->GetTipoISSEscolhido(), 10);
  EXPECT_EQ(FTelas, 1);
  EXPECT_EQ(Linhas(Con(), "select BDCODEMP, BDNUMDOCINI from OKA_EMP_TMOVSER"), std::vector<std::string>{"1|320"});
  Confere(Con());
}

// The client-file worker's files of origin toapContaAzul are recognised one by one and confirmed
// without a screen (none is registered: opening one would fail the run).
TEST_F(ImportacaoNFSeExecucao, ContaAzulWorkerConfirmsWithoutScreen) {
  PreparaBancoNFSe(Con(), 4106902, 10);
  TReconhecedorTeste wReconhece({{"ABRASF", tnfse_Abrasf}});
  RegistroNFSe().NotasDoParser = {NotaTomada("410", "12/03/2024", Currency(90))};
  auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(FDono.get());
  d->SetCodEmp(1);
  d->SetDataIni(EncodeDate(2024, 3, 1));
  d->SetDataFim(EncodeDate(2024, 3, 31));
  d->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
  d->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
  d->SetOrigem(toapContaAzul);
  TListaArquivosNFSe wArquivos{{Arquivo("ca.xml", "ABRASF"), 0}};
  d->SetListaArquivos(&wArquivos);
  d->Execute();
  EXPECT_EQ(RegistroNFSe().Execucoes.size(), 1u);
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(Linhas(Con(), "select BDNUMDOCINI from OKA_EMP_TMOVSER"), std::vector<std::string>{"410"});
  EXPECT_EQ(Linhas(Con(), "select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), std::vector<std::string>{"0"});
  Confere(Con());
}

}  // namespace ImportacaoNFSeTest_
