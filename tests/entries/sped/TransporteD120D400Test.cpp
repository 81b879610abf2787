// D120 municipalities of the D110 items of exits, and the daily movement summary of exits (D400)
// with its cancelled documents (D411) and values by municipality (D420): screen binding, the keys
// of a new exit, the check of the details, and the move of the staged rows of an import.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/sped/uOKA_EMP_TCOMPLCOND120.h"
#include "entries/sped/uOKA_EMP_TD110SAI.h"
#include "entries/sped/uOKA_EMP_TD400.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace transported120d400_test {

// Gives each test its own database and its own owner component, since gtest builds a new fixture
// object per test. The managers are created with FDono as owner and held as raw pointers that the
// tests do not delete. The helpers send SQL straight to the database, so stored and staged rows
// are checked apart from the managers that wrote them.
class TransporteD120D400 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // FDono is released here, while FBanco is still alive, so components it still owns do not
  // outlive the database they were used with.
  void TearDown() override { FDono.reset(); }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  // Narrows the value to int, so a test that checks an amount with decimals scales and casts it in
  // the SQL first.
  int Inteiro(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
  // Inteiro turns its result into a number, so a column expected to be null is checked here
  // instead.
  bool Nulo(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).IsNull(); }
};

// ---- D120 -------------------------------------------------------------------------------------------

TEST_F(TransporteD120D400, D120RowsNumberPerItemAndBindings) {
  auto* m = TOKA_EMP_TCOMPLCOND120MGR::CreateMGR(FDono.get(), true);
  EXPECT_EQ(m->GetTypePost(), tpMemory);
  EXPECT_EQ(m->GetOrderField(), "bdORDEMD120");
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_EMP_TD120COMPCON");
  EXPECT_EQ(m->GetTipoAgregacaoTreeView(), 2);
  // The items are interleaved on purpose: the number must count within the item, not over all
  // rows. Item 1 stands at positions 1, 2 and 4 and gets 1, 2, 3; item 2 stands at positions 3 and
  // 5 and gets 1, 2, which read in posting order is 1, 2, 1, 3, 2.
  const int wItens[] = {1, 1, 2, 1, 2};
  for (int wItem : wItens) {
    // The loop never sets ORDEMD120; the manager fills it between Append and Post.
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(9);
    m->SetORDEMST(wItem);
    m->SetCODCIDORIG(4205407);
    m->SetPLACAVEICULO("ABC1D23");
    m->Post();
  }
  std::vector<int> wOrdens;
  for (m->First(); !m->Eof(); m->Next()) wOrdens.push_back(m->GetORDEMD120());
  EXPECT_EQ(wOrdens, (std::vector<int>{1, 2, 1, 3, 2}));
  // The loop above has run to Eof, and the last row, one of item 2, is still expected to be
  // readable.
  EXPECT_EQ(m->GetORDEMST(), 2);

  auto* wImp = TOKA_EMP_TCOMPLCOND120MGR::CreateMGR(FDono.get(), false, true);
  EXPECT_EQ(wImp->GetTypePost(), tpIntegracao);
  EXPECT_EQ(wImp->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_NE(wImp->FindField("bdNOMCIDORIG"), nullptr);
  EXPECT_NE(wImp->FindField("bdNOMCIDDEST"), nullptr);
  // The fourth argument switches the manager to the session table. Its own transfer returns true
  // and its delete text is empty, because the D120 rows are moved by SP_COMMIT_IMP_SAIDA together
  // with their exits.
  auto* wBulk = TOKA_EMP_TCOMPLCOND120MGR::CreateMGR(FDono.get(), false, true, true);
  EXPECT_EQ(wBulk->GetTableName(), "TMP_OKA_EMP_TD120COMPCON_TEMP");
  EXPECT_EQ(wBulk->GetPacketRecords(), 2000);
  EXPECT_TRUE(wBulk->GravaTemporarioNaBase());
  EXPECT_EQ(wBulk->GetDeleteHugeFileForTpIntegracao(), "");

  // The D110 manager creates its D120 manager with the same flags, as an aggregate it owns.
  auto* wItensMgr = TOKA_EMP_TD110SAIMGR::CreateMGR(FDono.get(), false, true, true);
  auto* wD120 = wItensMgr->GetDAOComplConD120();
  ASSERT_NE(wD120, nullptr);
  EXPECT_EQ(wD120->Owner(), wItensMgr);
  EXPECT_EQ(wItensMgr->GetDaoAgregado("TOKA_EMP_TCOMPLCOND120MGR"), wD120);
  EXPECT_EQ(wD120->GetTableName(), "TMP_OKA_EMP_TD120COMPCON_TEMP");
  // The memory flag is handed down in the same way as the import flags.
  EXPECT_EQ(TOKA_EMP_TD110SAIMGR::CreateMGR(FDono.get(), true)->GetDAOComplConD120()->GetTypePost(), tpMemory);
}

TEST_F(TransporteD120D400, D120ReviewShowsTheStagedRowsOfTheCurrentItem) {
  std::vector<TPedidoTela> wPedidos;
  // The handler keeps a reference to the local wPedidos, so the registration is withdrawn as the
  // last step of the test.
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_D120", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  // Declared before wInstala so that it outlives the installed responder. The dialogs add up over
  // the test: two after the first calls, three at the end.
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wItens = TOKA_EMP_TD110SAIMGR::CreateMGR(FDono.get(), false, true, true);
  auto* wD120 = wItens->GetDAOComplConD120();
  ASSERT_NE(wD120, nullptr);
  // The session is set on the D120 manager itself; the item manager only supplies the key of the
  // current item.
  wD120->SetSessaoImp(33);
  TOKA_EMP_TCOMPLCOND120MGR::ClickD120(nullptr, wItens);  // an item manager without rows
  TOKA_EMP_TCOMPLCOND120MGR::ClickD120(nullptr, nullptr);
  ASSERT_EQ(wRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_TRUE(wPedidos.empty());

  // Item 2 of exit 5 has two staged rows, item 1 one; another session has one more.
  for (auto [wSessao, wItem, wOrdem] : {std::tuple{33, 2, 1}, {33, 2, 2}, {33, 1, 1}, {34, 2, 3}})
    Exec("insert into TMP_OKA_EMP_TD120COMPCON_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMST, BDORDEMD120) values (" +
         std::to_string(wSessao) + ", 1, 5, " + std::to_string(wItem) + ", " + std::to_string(wOrdem) + ")");
  // RDB$DATABASE has a single row, so this select gives the item manager one current row with the
  // company, exit and item that the click reads, without storing any D110 item.
  wItens->CommandText("select 1 as BDCODEMP, 5 as BDCHAVE, 2 as BDORDEMST from RDB$DATABASE");
  TOKA_EMP_TCOMPLCOND120MGR::ClickD120(nullptr, wItens);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos.front().FComponente, wD120);
  // Of the four staged rows, two remain: (33, 1, 1) belongs to another item and (34, 2, 3) to
  // another session.
  EXPECT_EQ(wD120->RecordCount(), 2);

  // The item without staged rows: the message, no grid.
  wItens->CommandText("select 1 as BDCODEMP, 5 as BDCHAVE, 3 as BDORDEMST from RDB$DATABASE");
  TOKA_EMP_TCOMPLCOND120MGR::ClickD120(nullptr, wItens);
  EXPECT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos().size(), 3u);
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_D120", nullptr);
}

TEST_F(TransporteD120D400, D120StagedRowsReachTheTableAtTheExitsCommit) {
  // BDEDITCHAVE is the key the exit ends up under, so the rows staged for exit 5 must arrive under
  // 9. Exit 6 is marked inconsistent and must not be stored.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (80, 1, 5, 9)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (80, 1, 6, 1)");
  for (int c : {5, 6})
    Exec("insert into TMP_OKA_EMP_TD120COMPCON_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMST, BDORDEMD120, "
         "BDCODCIDDEST, BDPLACAVEICULO) values (80, 1, " + std::to_string(c) + ", 1, 1, 3550308, 'XYZ9K87')");
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(80, 0, 0)");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD120COMPCON"), 1);
  EXPECT_EQ(Inteiro("select BDCODCIDDEST from OKA_EMP_TD120COMPCON where BDCHAVE = 9 and BDORDEMST = 1"), 3550308);
  // The commit empties the staging table for both exits: the row of exit 6 is gone too, although
  // it was never stored.
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TD120COMPCON_TEMP"), 0);
}

// ---- D400 -------------------------------------------------------------------------------------------

TEST_F(TransporteD120D400, D400ConfirmSetsTheNoteValueOfANewExitOnly) {
  auto* m = TOKA_EMP_TD400SAIMGR::CreateMgr(FDono.get(), true);
  TEdit_Numerico_Padrao_KVT wServ(FDono.get()), wSeguro(FDono.get()), wOutras(FDono.get()), wNota(FDono.get());
  m->SetEditVLR_SERV(&wServ);
  m->SetEditVLR_SEGURO(&wSeguro);
  m->SetEditVLR_OUT_DESP(&wOutras);
  m->setEditValorNota(&wNota);
  wServ.SetVale(Currency(100));
  wSeguro.SetVale(Currency(10));
  wOutras.SetVale(Currency(5));
  // The note starts at 1, which no sum of the other edits gives, so an untouched note can be told
  // from a recalculated one.
  wNota.SetVale(Currency(1));
  // In these three states Confirmar must leave the note value as it is; only an exit being
  // inserted gets it recalculated.
  for (TStateDAO wEstado : {sdEditDAO, sdBrowserDAO, sdNoneDAO}) {
    m->setStateLanSaida(wEstado);
    m->Confirmar();
    EXPECT_EQ(wNota.GetValorCurr(), Currency(1)) << wEstado;
  }
  m->setStateLanSaida(sdInsertDAO);
  m->Confirmar();
  // 100 of service, 10 of insurance and 5 of other expenses give 115; the 1 that stood in the note
  // is overwritten, not added.
  EXPECT_EQ(wNota.GetValorCurr(), Currency(115));
  // Confirmar also carries the edits into the fields of the manager.
  EXPECT_EQ(m->GetVLR_SERV(), Currency(100));
  // Inicializa leaves the exit's state at 4.
  m->Inicializa();
  EXPECT_EQ(m->getStateLanSaida(), sdNoneDAO);
  // The manager lets go of the bound edit, so the note must be bound again before a later
  // Confirmar can fill it.
  EXPECT_EQ(m->getEditValorNota(), nullptr);
}

TEST_F(TransporteD120D400, D400ScreenOpensOnlyForAnExitBeingEdited) {
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrDadosSpedD400_ResumoMovimentoDiario",
                              [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  // A second D400 manager plays the owning exit here: what the screen check needs from the parent
  // is its state.
  auto* wSaida = TOKA_EMP_TD400SAIMGR::CreateMgr(FDono.get(), true);
  auto* m = TOKA_EMP_TD400SAIMGR::CreateMgr(FDono.get(), true);
  m->Show(nullptr);  // no owning exit
  wSaida->AddAggregateDAO(m);
  // Append takes the parent out of browsing, so the next Show is the only one of the three that
  // asks for the screen.
  wSaida->Append();
  m->Show(nullptr);
  wSaida->Cancel();
  m->Show(nullptr);  // the exit is browsing
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos.front().FComponente, m);
  TPackagesUtil::RegistraTela("TfrDadosSpedD400_ResumoMovimentoDiario", nullptr);
}

TEST_F(TransporteD120D400, D400CodeAndKeysOfTheDetails) {
  auto* m = TOKA_EMP_TD400SAIMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(m->GetFieldsContainerName(), "fcD410");
  m->pCreateAggregates(true);
  ASSERT_NE(m->DAOD420(), nullptr);
  ASSERT_NE(m->DAOD411(), nullptr);
  // The details belong to the owner passed to the summary, not to the summary itself, unlike the
  // D120 manager of the D110 items.
  EXPECT_EQ(m->DAOD420()->Owner(), FDono.get());
  EXPECT_EQ(m->DAOD411()->GetFieldsContainerName(), "fcD301");
  EXPECT_EQ(m->DAOD420()->GetNomeBotao(), "spD420");
  TEdit wEmpresa(FDono.get()), wChave(FDono.get());
  TEdit_Codigo_Search_KVT wCodigo(FDono.get());
  m->setEditCODEMP(&wEmpresa);
  m->setEditCHAVE(&wChave);
  m->SetEditCODIGO(&wCodigo);
  m->pSetEditsAggregates();
  wEmpresa.SetText("1");
  // An empty key stands for a new exit and is stored as 0, while code 0 is stored as null; the
  // query below finds the row by key 0 and expects the null code.
  wChave.SetText("");
  wCodigo.SetText("0");
  // SetDados copies the texts of the edits into the row and Post writes it, so a changed edit has
  // no effect in the table until both have run.
  m->SetDados();
  m->Post();
  EXPECT_TRUE(Nulo("select BDCODIGO from OKA_EMP_TD400SAI where BDCODEMP = 1 and BDCHAVE = 0"));

  // Two details of the new exit (key 0) and one already keyed.
  auto wNovo420 = [&](int prCidade, double prValor) {
    m->pNovoD420();
    m->DAOD420()->SetCODCID(prCidade);
    m->DAOD420()->SetVLRSERCOMP(Currency(prValor));
    m->DAOD420()->Post();
  };
  wNovo420(4205407, 60);
  // City 0 is stored as null, so this row acts below as the one without a city.
  wNovo420(0, 7.5);
  wNovo420(3550308, 40.25);
  m->pNovoD411();
  m->DAOD411()->SetNUMDOC(10);
  m->DAOD411()->Post();
  m->pNovoD411();
  // Overrides the key the new row started with, so this document belongs to exit 77 and must be
  // passed over by the updates of the summary.
  m->DAOD411()->SetCHAVE(77);
  m->DAOD411()->SetNUMDOC(11);
  m->DAOD411()->Post();
  EXPECT_TRUE(Nulo("select BDCODCID from OKA_EMP_TD420SAI where BDVLRSERCOMP = 7.5"));
  EXPECT_EQ(Inteiro("select count(distinct BDORDEM) from OKA_EMP_TD420SAI"), 3);

  // getValorLancado: the rows whose city differs (a row without city differs from any city but 0).
  EXPECT_EQ(m->getValorLancado(0, Currency()), Currency(100.25));
  // The second argument is added to the sum: without city 4205407 there remain 7.50 + 40.25 =
  // 47.75, plus 1 gives 48.75.
  EXPECT_EQ(m->getValorLancado(4205407, Currency(1)), Currency(48.75));

  // A code given to the summary reaches every detail of its exit (the row keyed 77 belongs to
  // another exit); 0 makes them all null again.
  wCodigo.SetText("12");
  m->SetDados();
  m->Post();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD420SAI where BDCODIGO = 12"), 3);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD411SAI where BDCODIGO = 12"), 1);
  // An empty code acts like 0, so the details go back to null.
  wCodigo.SetText("");
  m->SetDados();
  m->Post();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD420SAI where BDCODIGO is null"), 3);
  // Both documents count here: the one just cleared and the one keyed 77, which never received the
  // code.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD411SAI where BDCODIGO is null"), 2);

  // The new exit's key reaches the details without one; the keyed one keeps its key.
  EXPECT_TRUE(m->atuChaveAggregates(55));
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD420SAI where BDCHAVE = 55"), 3);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD411SAI where BDCHAVE = 55"), 1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD411SAI where BDCHAVE = 77"), 1);
}

TEST_F(TransporteD120D400, D400ValidateReportsItsTexts) {
  auto* m = TOKA_EMP_TD400SAIMGR::CreateMgr(FDono.get(), true);
  m->pCreateAggregates(true);
  TEdit wIni(FDono.get()), wFim(FDono.get());
  m->setEditNUMDOCINI(&wIni);
  m->setEditNUMDOCFIM(&wFim);
  // The range of the summary; cancelled documents must lie between these two numbers.
  wIni.SetText("100");
  wFim.SetText("200");
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(5);
  m->SetVLRSER(Currency(1234.5));
  m->Post();
  m->pNovoD420();
  m->DAOD420()->SetCODCID(10);
  // A single municipality carrying the whole service value makes the sum agree with the summary.
  m->DAOD420()->SetVLRSERCOMP(Currency(1234.5));
  m->DAOD420()->Post();
  // Both ends of the range are valid document numbers, so 100 and 200 must pass along with 150.
  for (int wDoc : {100, 150, 200}) {
    m->pNovoD411();
    m->DAOD411()->SetNUMDOC(wDoc);
    m->DAOD411()->Post();
  }
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  EXPECT_TRUE(m->Validate());
  EXPECT_TRUE(wRoteiro.Dialogos().empty());

  // One number just below and one just above the range, so that a slip at either end would show.
  for (int wDoc : {99, 201}) {
    m->pNovoD411();
    m->DAOD411()->SetNUMDOC(wDoc);
    m->DAOD411()->Post();
  }
  m->Edit();
  // The details still add up to 1234.50, so the changed total breaks the sum check as well.
  m->SetVLRSER(Currency(1300));
  m->Post();
  EXPECT_FALSE(m->Validate());
  // Both failures go into one text, parted by a blank line. Amounts use a point for thousands and
  // a comma for decimals, and of the five documents only the two out of range are named.
  const std::string wEsperado =
      "* A soma do valor de serviço nos detalhamentos (1.234,50) não corresponde com o valor de serviço informado "
      "(1.300,00).\n\n* Os seguintes documentos cancelados estão inválidos por que não estão dentro do documento "
      "inicial e final do lançamento: 99, 201";
  EXPECT_EQ(m->GetMensagemValidacao(), wEsperado);
  // Two failures, but a single dialog, showing the same text that GetMensagemValidacao returns.
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, wEsperado);
}

TEST_F(TransporteD120D400, D400StagedRowsMoveForExistingExitsWithoutNotices) {
  // Staged exit 5 became exit 9; 6 has a notice and is held back; 7 never reached the exits.
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 9)");
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 10)");
  // The notice names the exit by its staged key 6, not by its final key 10, and belongs to the
  // session of the import.
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
       "values (70, 1, 6, 21, 196)");
  // Exit 6, under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNUMDOCINI, BDINCONSISTENTE) values "
       "(70, 1, 6, 44, 1)");
  // A summary and a detail stored under exit 9 before the import are replaced.
  Exec("insert into OKA_EMP_TD400SAI (BDCODEMP, BDCHAVE, BDVLRSER) values (1, 9, 1)");
  Exec("insert into OKA_EMP_TD411SAI (BDCODEMP, BDCHAVE, BDORDEM, BDNUMDOC) values (1, 9, 900, 1)");
  // Final keys of staged exits 5, 6 and 7, in that order. Exits 9 and 10 are stored above and 11
  // is not, so exit 6 can be held back only by its notice and exit 7 only by its missing exit.
  const int wEdit[] = {9, 10, 11};
  int i = 0;
  for (int c : {5, 6, 7}) {
    // The four leading values shared by the three staging tables; for staged exit 5 this is "70,
    // 1, 5, 9".
    const std::string wChaves = "70, 1, " + std::to_string(c) + ", " + std::to_string(wEdit[i++]);
    Exec("insert into TMP_OKA_EMP_TD400SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDCODIGO, BDVLRSER, "
         "BDVLR_SERV) values (" + wChaves + ", 3, 150.1234, 150)");
    Exec("insert into TMP_OKA_EMP_TD411SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDCODIGO, BDNUMDOC) "
         "values (" + wChaves + ", 3, 321)");
    Exec("insert into TMP_OKA_EMP_TD420SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDCODIGO, BDCODCID, "
         "BDVLRSERCOMP) values (" + wChaves + ", 3, 4205407, 150)");
  }
  auto* wD400 = TOKA_EMP_TD400SAIMGR::CreateMgr(FDono.get(), false, true, true, true);
  auto* wD411 = TOKA_EMP_TD411SAIMGR::CreateMgr(FDono.get(), false, true, true, true);
  auto* wD420 = TOKA_EMP_TD420SAIMGR::CreateMgr(FDono.get(), false, true, true, true);
  // With the import flags the summary answers to other container and button names than the memory
  // manager, whose container is fcD410.
  EXPECT_EQ(wD400->GetFieldsContainerName(), "fcD300");
  EXPECT_EQ(wD400->GetNomeBotao(), "spD300");
  EXPECT_EQ(wD411->GetNomeBotao(), "spD301");
  EXPECT_EQ(wD420->GetNomeBotao(), "spD310");
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{wD400, wD411, wD420}) {
    d->SetSessaoImp(70);
    EXPECT_TRUE(d->GravaTemporarioNaBase());
  }
  // One row in all: the summary stored earlier for exit 9 was replaced, and neither exit 6 nor
  // exit 7 was moved.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD400SAI"), 1);
  EXPECT_EQ(Inteiro("select BDCODIGO from OKA_EMP_TD400SAI where BDCHAVE = 9"), 3);
  // Scaling by 10000 keeps all four decimals of 150.1234 in a whole number, so a rounding to cents
  // during the move would show.
  EXPECT_EQ(Inteiro("select cast(BDVLRSER * 10000 as integer) from OKA_EMP_TD400SAI where BDCHAVE = 9"), 1501234);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD411SAI"), 1);
  EXPECT_EQ(Inteiro("select BDCODIGO from OKA_EMP_TD411SAI where BDCHAVE = 9 and BDNUMDOC = 321"), 3);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD420SAI"), 1);
  EXPECT_EQ(Inteiro("select BDCODIGO from OKA_EMP_TD420SAI where BDCHAVE = 9 and BDCODCID = 4205407"), 3);

  // The deletes leave the rows with notices staged for the review.
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{wD400, wD411, wD420})
    Exec(d->GetDeleteHugeFileForTpIntegracao());
  for (const char* t : {"TMP_OKA_EMP_TD400SAI_TEMP", "TMP_OKA_EMP_TD411SAI_TEMP", "TMP_OKA_EMP_TD420SAI_TEMP"}) {
    SCOPED_TRACE(t);
    // The one row left is that of exit 6. Exit 7 was not moved, yet its staged row is deleted as
    // well.
    EXPECT_EQ(Inteiro(std::string("select count(*) from ") + t), 1);
    EXPECT_EQ(Inteiro(std::string("select BDCHAVE from ") + t), 6);
  }

  // The review listings.
  Exec("update OKA_INCON_TMOVSAI set BDNUMDOC = 321");
  auto wLinhas = FBanco.Conexao().ConsultaSQL(wD411->GetSQLInconsistencias());
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL(wD420->GetSQLInconsistencias()).size(), 0u);
}

TEST_F(TransporteD120D400, D400FailedTransferIsReported) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 9)");
  Exec("insert into TMP_OKA_EMP_TD420SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE, BDCODCID) "
       "values (70, 1, 5, 9, 4205407)");
  // This is the row a successful transfer would replace, so it shows below whether the removal was
  // undone.
  Exec("insert into OKA_EMP_TD420SAI (BDCODEMP, BDCHAVE, BDORDEM, BDCODCID) values (1, 9, 1, 10)");
  // The database refuses the rows of this municipality.
  Exec("create exception E_TESTE_D420 'municipio recusado'");
  // The trigger refuses just the staged city, so the failure comes at the insert and not while the
  // stored rows are being cleared.
  Exec("create trigger T_TESTE_D420 for OKA_EMP_TD420SAI before insert as begin "
       "if (new.BDCODCID = 4205407) then exception E_TESTE_D420; end");
  auto* wD420 = TOKA_EMP_TD420SAIMGR::CreateMgr(FDono.get(), false, true, true);
  wD420->SetSessaoImp(70);
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  // The database error does not leave the method as an exception: it comes back as false and as a
  // dialog.
  EXPECT_FALSE(wD420->GravaTemporarioNaBase());
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_NE(wRoteiro.Dialogos()[0].FMensagem.find("Falha ao gravar os dados do D420"), std::string::npos);
  // Nothing half-written: the stored row of the exit is still there.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TD420SAI where BDCHAVE = 9 and BDCODCID = 10"), 1);
}

}  // namespace transported120d400_test
