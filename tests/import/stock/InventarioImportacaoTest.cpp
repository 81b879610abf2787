// Inventory rows (H010 to H030) staged through the record writer as the SPED import stages them:
// local keys per company, the "not given" markers, the holder resolved from the registry (and its
// state never left over from the row before), the review's checks against the stored rows, and the
// confirmation through the review run, twice and for another company, on a copy of the template
// database.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/Observacao.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uImportacaoLancamentoInventario.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "import/stock/uOKA_EMP_TMOVINVSTATUSDBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace InventarioImportacaoTest_ {

// Fixture for staging inventory rows and putting them through the review. A test usually stages
// rows with Importa, links a product with VinculaProdutos, stores them with Confirma and then
// counts what reached OKA_EMP_TMOVINV. The managers of one run hang on a session component under
// FDono, so a new session stands for a new import.
class InventarioImportacao : public ::testing::Test {
protected:
  // Members are destroyed in reverse order: the installed responder goes before the script it was
  // built on, and FDono, with the components under it, goes before the database they work on.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  // Borrowed, not owned. While it is null, Importa hands the writer no product manager, and the
  // CST of a row is then not looked up.
  TDAOFactory* FProdutos = nullptr;
  // Plan codes handed to the writer for the account search. They stay 0 except in the account
  // test, which sets 7 and 9.
  int FPlanoContas = 0;
  int FPlanoReferencial = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);  // a "Faltou setar o DAO" warning fails the test
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
    // Holder 45 is registered with a punctuated CNPJ and just a city code. The rows staged for him
    // are expected to carry the bare digits 12345678000190 and the state SP, so both are worked
    // out on the way.
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Depositário', "
        "'12.345.678/0001-90', 3550308)");
  }

  // The checks do not stop at the first failure, so one run reports the books, the links and the
  // orphans together. They look at the whole database, which is why it is called after the
  // confirmations.
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // Possession, account and CST have defaults, so a brace list may stop after the quantity; a
  // sixth value in it is the possession.
  struct TLinha {
    int Emp;
    const char* Item;
    int Ter;          // participant code of the registry, -1 none
    const char* CNPJ; // "#" none
    // Parsed with a decimal point, but read back from the dataset with a decimal comma: "-0.5"
    // becomes "-0,5".
    const char* Qtd;
    int Posse = 1;
    int CodCta = -1;          // the digits of the file's account
    const char* Conta = "#";  // the file's account as written
    const char* CST = "#";
  };

  // The objects of one import run, as the SPED importer makes them, and its H010 lines.
  TOKA_EMP_TMOVINVMGR* Importa(TComponent* prSessao, const std::vector<TLinha>& prLinhas, int prRef = 202312,
                               std::vector<int>* prChaves = nullptr) {
    auto* m = TOKA_EMP_TMOVINVMGR::CreateMgr(prSessao, true, true);
    auto* o = TObservacaoMGR::CreateMgr(prSessao, false, false, false);
    auto* w = new TImportacaoLancamentoInventario(prSessao);
    w->SetDaoLancInventario(m);
    w->SetDAOObservacao(o);
    if (FProdutos) w->SetDaoProduto(FProdutos);
    w->SetCodigoPlanoContas(FPlanoContas);
    w->SetPlanoReferencial(FPlanoReferencial);
    for (const auto& l : prLinhas) {
      // One writer serves all the lines of the call, so its variables are initialised before the
      // setters of each line, not once before the loop.
      w->InicializaVariaveis();
      w->SetCodEmpLay(l.Emp);
      // The blanks around the code are deliberate: the stored file code is compared with the bare
      // item, so the writer has to trim it.
      w->SetCodProdArqLay(std::string(" ") + l.Item + " ");
      w->SetRefInvLay(prRef);
      w->SetQtdInvLay(Currency::Parse(l.Qtd));
      w->SetVlrUnitInvLay(2.5);
      // Fixed, whatever the quantity. With a quantity of 1 the unit value 2.5 would give a total
      // of 2.5, so finding 25 in the stored row shows that the file's total is kept and not
      // recalculated.
      w->SetVlrTotalInvLay(Currency::Parse("25"));
      w->SetCodPosseLay(l.Posse);
      w->SetCodTerLay(l.Ter);
      // With 1 here and no third-party manager, SetRegistro warns and writes no row. Importa hands
      // over no such manager, so it has to pass 0.
      w->SetAltCodTerLay(0);
      w->SetCNPJTerLay(l.CNPJ);
      w->SetCodTipoLay(120);
      w->SetChaveSped(std::string("BLOCOH=#") + l.Item + "#0##");
      w->SetCodCtaLay(l.CodCta);
      w->SetContaCtaLay(l.Conta);
      w->SetCSTICMSLay(l.CST);
      w->SetRegistro();
      // Read right after SetRegistro, while it still refers to the row just written; the next line
      // of the loop gets another key.
      if (prChaves) prChaves->push_back(w->GetChaveLancamento());
    }
    return m;
  }

  // Runs the review without its screen over the given managers. A true result does not mean that
  // every row was stored: runs whose rows are locked or already stored also return true.
  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }

  // A column the dataset does not have and a column that is null both give "<null>", so the
  // expected values can be compared as plain text.
  static std::string Texto(TDAOFactory* d, const char* c) {
    const TField* f = d->FindField(c);
    return f && !f->IsNull() ? f->AsString() : "<null>";
  }

  // The import links the product by its file code: here, as it would, product prProd for every row.
  static void VinculaProdutos(TDAOFactory* d, int prProd) {
    // The cursor ends past the last row, so callers that need a certain row go back to it with
    // First, Last or SearchKey. Product 0 is used to leave a row without a product.
    for (d->First(); !d->Eof(); d->Next()) {
      d->Edit();
      d->FN("BDCODPROD").SetAsInteger(prProd);
      d->Post();
    }
  }
};

// The row of company 2 stands between those of company 1 on purpose. A counter shared by the
// companies would give 1, 2, 3, 4 instead of 1, 1, 2, 3, and a state kept from A1's holder would
// show up as SP in B1.
TEST_F(InventarioImportacao, TheWriterKeysPerCompanyAndWritesOnlyTheGivenValues) {
  std::vector<int> wChaves;
  auto* s = new TComponent(FDono.get());
  auto* m = Importa(s,
                    {{1, "A1", 45, "#", "-1"},                   // a quantity of -1 is not given
                     {2, "B1", -1, "00000000000000", "-0.5"},    // -0.5 is; zeros are no CNPJ
                     {1, "A2", -1, "98.765.432/0001-10", "-2"},  // an unknown CNPJ: kept as given
                     {1, "A3", -1, "0", "3"}},
                    202312, &wChaves);
  EXPECT_EQ(wChaves, (std::vector<int>{1, 1, 2, 3})) << "A, B, A, A: each company counts on its own";
  struct {
    int Emp, Chave;
    const char* Qtd;
    const char* CodTer;
    const char* CNPJ;
    const char* UF;
    const char* Item;
  } const cEsperado[] = {
      {1, 1, "<null>", "45", "12345678000190", "SP", "A1"},
      {2, 1, "-0,5", "<null>", "<null>", "<null>", "B1"},
      {1, 2, "<null>", "<null>", "98.765.432/0001-10", "<null>", "A2"},
      {1, 3, "3", "<null>", "<null>", "<null>", "A3"},
  };
  // Quantities -1 and -2 both come back null while -0.5 is kept, so the "not given" marker covers
  // more than exactly -1. For the CNPJ, a text of zeros of either length is null, and one found in
  // no registry keeps its punctuation.
  for (const auto& e : cEsperado) {
    SCOPED_TRACE(std::to_string(e.Emp) + "/" + std::to_string(e.Chave));
    // The company is part of the key: key 1 exists once for company 1 and once for company 2.
    ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(e.Emp), Variant(e.Chave)}));
    EXPECT_EQ(Texto(m, "BDQTDINV"), e.Qtd);
    EXPECT_EQ(Texto(m, "BDCODTER"), e.CodTer);
    EXPECT_EQ(Texto(m, "BDCNPJ"), e.CNPJ);
    EXPECT_EQ(Texto(m, "BDSIGLAUFTER"), e.UF) << "never left over from the row before";
    EXPECT_EQ(Texto(m, "BDCODPRODARQ"), e.Item);
    EXPECT_EQ(Texto(m, "BDCODSAIDA"), e.Item);
    EXPECT_EQ(Texto(m, "BDCHAVESPED"), std::string("BLOCOH=#") + e.Item + "#0##");
    EXPECT_EQ(Texto(m, "BDCODSTATUSLAN"), "2");
    EXPECT_EQ(Texto(m, "BDCODTIPO"), "120");
    EXPECT_EQ(Texto(m, "BDTIPOLANINCLU"), "120");
    EXPECT_EQ(Texto(m, "BDCODPROD"), "<null>") << "linked later by its file code";
  }
}

TEST_F(InventarioImportacao, TheReviewReportsStoredRowsOnceAndTheFirstMissingValue) {
  auto* s1 = new TComponent(FDono.get());
  auto* m1 = Importa(s1, {{1, "A1", -1, "#", "1", 0}, {1, "A2", 45, "#", "1", 2}});
  VinculaProdutos(m1, 700);
  // Gives the first row product 701 and leaves the second at 700, so the two stored rows differ by
  // product as well as by holder and possession.
  m1->First();
  m1->Edit();
  m1->SetCODPROD(701);
  m1->Post();
  ASSERT_TRUE(Confirma(s1, {m1}));
  ASSERT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1"), 2);
  // Precondition of the first duplicate below: participant -1 and possession 0 must have been
  // stored as nulls, because the review then has to match the new row's "none" values with them.
  ASSERT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODTER is null and BDCODPOSSE is null"), 1);

  auto* s2 = new TComponent(FDono.get());
  auto* m = Importa(s2, {{1, "A1", -1, "#", "1", 0},    // 1: participant and possession 0 vs the stored nulls
                         {1, "A2", 45, "#", "1", 2},    // 2: stored too
                         {1, "A3", 45, "#", "1", 1},    // 3: another possession; no reference
                         {1, "A4", -1, "#", "1"},       // 4: no product
                         {1, "A5", -1, "#", "1"},       // 5: product marked inconsistent
                         {1, "A6", 999, "#", "1"}});    // 6: staged with a holder nobody has
  struct {
    int Chave, Prod, Ref;
  } const cAjustes[] = {{1, 701, 202312}, {2, 700, 202312}, {3, 700, 0}, {4, 0, 202312}, {5, 702, 202312}, {6, 703, 202312}};
  // The local keys follow the staging order, so keys 1 to 6 are A1 to A6. Rows 1 and 2 repeat the
  // stored products 701 and 700; the other four are each given one thing to be reported.
  for (const auto& a : cAjustes) {
    ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(a.Chave)}));
    m->Edit();
    m->SetCODPROD(a.Prod);
    m->SetREFINV(a.Ref);
    if (a.Chave == 5) m->FN("BDINCONSISTENTE").SetAsString("6");
    // Written straight into the row, so the check meets holder 999 whatever the writer made of a
    // code that is not in the registry.
    if (a.Chave == 6) m->SetCODTER(999);
    m->Post();
  }
  // Loads the stored rows of company 1 for references 202312 to 202312. It must come before the
  // loop, as the duplicate messages depend on what it loaded.
  m->SetDAONotasExistentes(1, 202312, 202312);
  TInconsistencias_KVT wLista(s2);
  for (m->First(); !m->Eof(); m->Next()) m->GetInconsistenciaRegistroDAO(&wLista);
  std::vector<std::string> wMsg;
  // Category and document key are folded into the text so that one comparison covers messages,
  // order, category and key. The two duplicates carry no document key; the other four show theirs
  // after the "@".
  for (const auto& i : wLista.Itens())
    wMsg.push_back(i.FMensagem + (i.FCategoria == ciRegistroDuplicado ? " [1]" : "") +
                   (i.FChaveDocumento.empty() ? "" : " @" + i.FChaveDocumento));
  EXPECT_EQ(wMsg, (std::vector<std::string>{
                      "Lançamento de inventário - chave '1': já existente na base! [1]",
                      "Lançamento de inventário - chave '2': já existente na base! [1]",
                      "Lançamento de inventário - chave '3': referência não informada! @BLOCOH=#A3#0##",
                      "Lançamento de inventário - chave '4': código do produto não informado! @BLOCOH=#A4#0##",
                      "Lançamento de inventário - chave 5: produto não existente na base ou inconsistente! @BLOCOH=#A5#0##",
                      "Lançamento de inventário - chave '6': possuidor/proprietário não existente na base ou "
                      "inconsistente! @BLOCOH=#A6#0##"}));
}

// The local keys start again at 1 in each session, yet company 1 ends with four different stored
// keys. The stored rows are not loaded with SetDAONotasExistentes here, so the second, identical
// run is stored again: 2 runs of 2 rows for company 1, and 2 rows for company 2.
TEST_F(InventarioImportacao, EveryRunIsStoredUnderItsOwnServerKeys) {
  for (int wEmp : {1, 1, 2}) {
    auto* s = new TComponent(FDono.get());
    auto* m = Importa(s, {{wEmp, "A1", 45, "#", "1"}, {wEmp, "A2", -1, "#", "2"}});
    VinculaProdutos(m, 700);
    ASSERT_TRUE(Confirma(s, {m}));
    EXPECT_EQ(m->RecordCount(), 0) << "the committed rows leave the node";
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1"), 4);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 2"), 2);
  EXPECT_EQ(Valor("select count(distinct BDCHAVE) from OKA_EMP_TMOVINV where BDCODEMP = 1"), 4);
  // One row of holder 45 in each of the three runs, with the values of the file unchanged.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODTER = 45 and BDQTDINV = 1 and BDVLRUNITINV = 2.5 "
                  "and BDVLRTOTALINV = 25 and BDCODSTATUSLAN = 2"),
            3);
  ConfereLivros();
}

// The parameter set in force is the latest one not after the reference asked for. 201312 falls on
// the set of 201301, whose null type reads as 3; 201401 falls on the set that starts in that very
// month and gives 1.
TEST_F(InventarioImportacao, TheAccountExportTypeIsThreeWhenNotSet) {
  SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDTIPOEXPCONTA) values (1, 1, 201301, null)");
  SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDTIPOEXPCONTA) values (1, 2, 201401, '1')");
  std::unique_ptr<TOKA_EMP_TMOVINVMGR> m(TOKA_EMP_TMOVINVMGR::CreateMgr(nullptr, false));
  EXPECT_EQ(m->GetTipoExpConta(1, 201312), 3);
  EXPECT_EQ(m->GetTipoExpConta(1, 201401), 1);
  EXPECT_EQ(m->GetTipoExpConta(2, 201401), 3) << "a company without a parameter set";
}

TEST_F(InventarioImportacao, AStatusChangeRecordsTheOldAndNewValueAndMarksTheRows) {
  auto* s = new TComponent(FDono.get());
  auto* m = Importa(s, {{1, "A1", 45, "#", "1"}, {1, "A2", -1, "#", "2"}});
  VinculaProdutos(m, 700);
  ASSERT_TRUE(Confirma(s, {m}));
  // The stored key comes from the server, so it is read back instead of being taken as 1.
  const int wChave = static_cast<int>(Valor("select min(BDCHAVE) from OKA_EMP_TMOVINV where BDCODEMP = 1"));
  std::unique_ptr<TOKA_EMP_TMOVINVSTATUSMGR> st(TOKA_EMP_TMOVINVSTATUSMGR::CreateMgr(nullptr, true));
  for (int wVez : {1, 2}) {
    TStringList wScript;
    // The manager just fills the list with statements, and nothing changes until the test runs
    // them in order. Each pass adds one history record for the row, so the highest order number
    // goes from 1 to 2.
    st->GetScriptInsert(wScript, "x", "y", TTextoSQL(), 0, 1, wChave);
    ASSERT_EQ(wScript.Count(), 2);
    for (int i = 0; i < wScript.Count(); ++i) SQL(wScript[i]);
    EXPECT_EQ(Valor("select max(BDORDEMSTATUS) from OKA_EMP_TMOVINVSTATUS where BDCODEMP = 1 and BDCHAVE = " +
                    std::to_string(wChave)),
              wVez);
  }
  // Either history record will do without an ordering, since both passes used the same old and new
  // values.
  const std::string wJus = Con()
                               .ValorSQL("select first 1 BDJUSTIFICATIVA from OKA_EMP_TMOVINVSTATUS where BDCODEMP = 1")
                               .AsStringDef();
  const std::string cFim = " (de: \"x\" para: \"y\").";
  // Needed before the substr below: the sizes are unsigned, so with a shorter text the subtraction
  // would wrap and substr would throw instead of giving a readable failure.
  ASSERT_GE(wJus.size(), cFim.size());
  EXPECT_EQ(wJus.substr(wJus.size() - cFim.size()), cFim);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODSTATUSLAN = 3"), 1) << "only the row changed";
}

TEST_F(InventarioImportacao, ALockedPeriodGivesOnlyTheLockMessageAndItsRowsStayOut) {
  DefineUsuarioSessao(4, "Maria");
  // The lock covers a single day, 31 December 2023. A row is dated by its whole month, so this one
  // day is enough to hold back reference 202312.
  SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
      "VALUES (1, 1, 3, 'frLancamentoInventario', '2023-12-31', '2023-12-31')");
  for (int wVez : {1, 2}) {
    SCOPED_TRACE(wVez);
    auto* s = new TComponent(FDono.get());
    // Company 1, December 2023: locked by its last day; company 2 and January 2024 are not.
    auto* m = Importa(s, {{1, "A1", -1, "#", "1"}, {2, "B1", -1, "#", "1"}});
    VinculaProdutos(m, 0);  // no product: would be reported, were the period not locked
    TInconsistencias_KVT wLista(s);
    m->ExecutaProcessoInconsistencia(&wLista);
    std::vector<std::string> wMsg;
    for (const auto& i : wLista.Itens()) wMsg.push_back(i.FMensagem);
    // Both rows have the local key 1. The first message is company 1's, which gets no word about
    // its missing product; the second is company 2's, which is not locked and so is checked as
    // usual.
    EXPECT_EQ(wMsg, (std::vector<std::string>{
                        "Lançamentos de inventário - chave '1': Maria, você não tem permissão para gerar ou excluir "
                        "nesse período, verifique os bloqueios de lançamentos.",
                        "Lançamento de inventário - chave '1': código do produto não informado!"}));
    auto* m2 = Importa(s, {{1, "A1", -1, "#", "1"}}, 202401);
    VinculaProdutos(m2, 700);
    ASSERT_TRUE(m2->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
    EXPECT_EQ(m2->GetDataIniBloq(), EncodeDate(2024, 1, 1));
    EXPECT_EQ(m2->GetDataFinBloq(), EncodeDate(2024, 1, 31));
    // A list of its own, so the messages already gathered for December do not enter the count.
    TInconsistencias_KVT wOutra(s);
    m2->ExecutaProcessoInconsistencia(&wOutra);
    EXPECT_EQ(wOutra.Count(), 0) << "another month of the same company";
  }
  // Through the review: the locked month's row is not stored, the other month's is, each time.
  for (int wVez : {1, 2}) {
    // Each pass stages the same item once for December and once for January and confirms both
    // managers together. Two passes therefore leave no row of 202312 and two of 202401, and the
    // staging table must be empty even though the December rows were refused.
    auto* s = new TComponent(FDono.get());
    auto* m = Importa(s, {{1, wVez == 1 ? "A1" : "A2", -1, "#", "1"}}, 202312);
    auto* m2 = Importa(s, {{1, wVez == 1 ? "A1" : "A2", -1, "#", "1"}}, 202401);
    VinculaProdutos(m, 700 + wVez);
    VinculaProdutos(m2, 700 + wVez);
    ASSERT_TRUE(Confirma(s, {m, m2}));
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDREFINV = 202312"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDREFINV = 202401"), 2);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVINV_TEMP"), 0) << "nothing left staged";
  ConfereLivros();
  // The session user is set outside the fixture, so it is put back to none for the tests that
  // follow in the same process.
  DefineUsuarioSessao(0, "");
}

// The account of a row in the source its company's account-export type names at the reference.
TEST_F(InventarioImportacao, TheAccountIsSoughtInTheSourceOfTheExportTypeAtTheReference) {
  // The companies have different own plans, 7 and 8, and share the referential plan 9. Account 150
  // exists in both own plans with the same number and nickname, and 1.01.03 exists both in plan 9
  // and in the SPED table, so the description in the result tells which source answered.
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODPLAPADRAOREF) values (1, 201001, 7, 9)");
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODPLAPADRAOREF) values (2, 201001, 8, 9)");
  SQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDCTALON) values "
      "(7, 150, 'Estoques', 'EST', '1130')");
  SQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDCTALON) values "
      "(8, 150, 'Outro plano', 'EST', '1130')");
  SQL("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDCTALON) values "
      "(9, 33, 'Estoques (referencial)', '1.01.03')");
  SQL("insert into OKA_BASE_TTABCTA (BDCODCTA, BDCONTACTA, BDDESCCTA) values (5, '1.01.03', 'Conta SPED')");
  // Type null (3) until 2013, then 0 in 2015, 1 in 2016 and 2 in 2017; company 2 has none (3).
  SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDTIPOEXPCONTA) values (1, 1, 201301, null)");
  SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDTIPOEXPCONTA) values (1, 2, 201501, '0')");
  SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDTIPOEXPCONTA) values (1, 3, 201601, '1')");
  SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDTIPOEXPCONTA) values (1, 4, 201701, '2')");
  FPlanoContas = 7;
  FPlanoReferencial = 9;
  // Type 3 looks up the number in the SPED table at 201312 and in the referential plan at 201401,
  // though the same parameter set holds for both. Type 0 goes by account code (150 found, 151
  // not), type 1 by account number ("1130") and type 2 by nickname, so at 201702 "EST" is found
  // and "1130" is not. An account that is not found leaves all seven columns null, its text
  // included.
  struct {
    int Emp, Ref, CodCta;
    const char* Conta;
    const char* Esperado;  // CODCTA/PLAPADRAO/TPLA/PLAPADRAOREF/TPLAREF/CONTACTA/DESCCTA
  } const cCasos[] = {
      {1, 201312, -1, "1.01.03", "5/-/-/-/-/1.01.03/Conta SPED"},
      {1, 201401, -1, "1.01.03", "-/-/-/9/33/1.01.03/Estoques (referencial)"},
      {2, 201401, -1, "1.01.03", "-/-/-/9/33/1.01.03/Estoques (referencial)"},
      {1, 201312, -1, "9.99", "-/-/-/-/-/-/-"},
      {1, 201502, 150, "#", "-/7/150/-/-/1130/Estoques"},
      {1, 201502, 151, "#", "-/-/-/-/-/-/-"},
      {1, 201602, -1, "1130", "-/7/150/-/-/1130/Estoques"},
      {1, 201702, -1, "EST", "-/7/150/-/-/1130/Estoques"},
      {1, 201702, -1, "1130", "-/-/-/-/-/-/-"},
  };
  auto wTexto = [](TDAOFactory* d, const char* c) {
    const TField* f = d->FindField(c);
    return f && !f->IsNull() ? f->AsString() : std::string("-");
  };
  for (int wVez : {1, 2}) {
    auto* s = new TComponent(FDono.get());
    for (const auto& c : cCasos) {
      SCOPED_TRACE(std::to_string(wVez) + ": " + std::to_string(c.Emp) + " " + std::to_string(c.Ref) + " " + c.Conta);
      TLinha l{c.Emp, "A1", -1, "#", "1"};
      l.CodCta = c.CodCta;
      l.Conta = c.Conta;
      auto* m = Importa(s, {l}, c.Ref);
      m->First();
      std::string w;
      // The columns must stay in the order of the expected text, as they are joined with "/" and
      // compared whole.
      for (const char* k : {"BDCODCTA", "BDCODPLAPADRAO", "BDCODTPLA", "BDCODPLAPADRAOREF", "BDCODTPLAREF",
                            "BDCONTACTA", "BDDESCCTA"})
        w += (w.empty() ? "" : "/") + wTexto(m, k);
      EXPECT_EQ(w, c.Esperado);
    }
  }
  // The accounts go with the rows through the review.
  auto* s = new TComponent(FDono.get());
  TLinha a{1, "A1", -1, "#", "1"}, b{2, "B1", -1, "#", "1"};
  a.Conta = b.Conta = "1.01.03";
  auto* m = Importa(s, {a}, 201401);
  auto* m2 = Importa(s, {b}, 201401);
  // A grid's row takes the account's number and description from the source of the reference.
  m->First();
  m->Edit();
  // Both texts are emptied while the account codes stay on the row, so what comes back after
  // SetDescricoesCtaSped was looked up again and not left from the staging.
  m->FN("BDDESCCTA").Clear();
  m->FN("BDCONTACTA").Clear();
  m->Post();
  auto* wGrade = new TDBGrid(s);
  wGrade->SetDataSet(m);
  m->SetDescricoesCtaSped(wGrade);
  EXPECT_EQ(Texto(m, "BDDESCCTA"), "Estoques (referencial)");
  EXPECT_EQ(Texto(m, "BDCONTACTA"), "1.01.03");
  VinculaProdutos(m, 700);
  VinculaProdutos(m2, 700);
  // The list holds m alone, so the row of m2 in the same session is not stored. Company 2's row
  // comes from m3 in the next session, which makes two stored rows, one per company.
  ASSERT_TRUE(Confirma(s, {m}));
  auto* s2 = new TComponent(FDono.get());
  auto* m3 = Importa(s2, {b}, 201401);
  VinculaProdutos(m3, 700);
  ASSERT_TRUE(Confirma(s2, {m3}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODPLAPADRAOREF = 9 and BDCODTPLAREF = 33 and "
                  "BDCODCTA is null and BDCODTPLA is null"),
            2);
  EXPECT_EQ(Valor("select count(distinct BDCODEMP) from OKA_EMP_TMOVINV"), 2);
  ConfereLivros();
}

TEST_F(InventarioImportacao, PossessionAndCSTAreTakenFromTheirRegistriesOnly) {
  // The possessions and CSTs are the official tables': possession 1 to 3 (the file's 0 to 2), "000" 1,
  // "060" 9.
  std::unique_ptr<TDAOFactory> wProdutos(TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "", "TCADPRO_VINC", 0,
                                                              tpTable, ""));
  wProdutos->CommandText("select * from TCADPRO_VINC where BDCODEMP = 1");
  // Importa reads this pointer at each call, so it has to be set before the rows are staged.
  FProdutos = wProdutos.get();
  struct {
    int Posse;
    const char* CST;
    // The possession's outside code is one less than the stored one (2 gives 1). The CST is
    // trimmed and loses its leading zeros: " 060 " is found as code 9 and shown as 60, "000" as 0.
    const char* Esperado;  // CODPOSSE/DESCPOSSE/CODPOSSEEX/CODCSTICMS/CSTICMS/DESCCSTICMS
  } const cCasos[] = {
      {1, "000", "1/Item de propriedade do informante e em seu poder/0/1/0/Tributada integralmente"},
      {2, " 060 ", "2/Item de propriedade do informante em posse de terceiros/1/9/60/ICMS cobrado anteriormente por "
                   "substituição tributária"},
      {4, "099", "-/-/-/-/-/-"},  // no possession nor CST of the official tables
      {0, "#", "-/-/-/-/-/-"},
  };
  auto* s = new TComponent(FDono.get());
  std::vector<TLinha> wLinhas;
  for (const auto& c : cCasos) {
    TLinha l{1, "A1", -1, "#", "1", c.Posse};
    l.CST = c.CST;
    wLinhas.push_back(l);
  }
  auto* m = Importa(s, wLinhas);
  int k = 0;
  for (const auto& c : cCasos) {
    // The rows were staged in the order of the cases for one company, so the case number is also
    // the local key.
    ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(++k)}));
    std::string w;
    for (const char* f : {"BDCODPOSSE", "BDDESCPOSSE", "BDCODPOSSEEX", "BDCODCSTICMS", "BDCSTICMS", "BDDESCCSTICMS"}) {
      const std::string v = Texto(m, f);
      w += (w.empty() ? "" : "/") + (v == "<null>" ? std::string("-") : v);
    }
    EXPECT_EQ(w, c.Esperado) << k;
  }
  // Without the product manager the CST is not sought (the registry goes with it).
  FProdutos = nullptr;
  TLinha l{1, "A9", -1, "#", "1"};
  l.CST = "000";
  auto* m2 = Importa(s, {l});
  m2->First();
  EXPECT_TRUE(m2->FN("BDCODCSTICMS").IsNull());
}

TEST_F(InventarioImportacao, TheConsultationShowsTheCompanysRowsWithTheirDescriptions) {
  SQL("insert into TTIPO_SERVICO (BDTIPOSER, BDDESCSER) values (40, 'Revenda')");
  // The product is registered for company 1 alone, the company whose descriptions are checked
  // below.
  SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODTIPOSER) values (1, '700', 'Gasolina', 40)");
  for (int wEmp : {1, 2}) {
    auto* s = new TComponent(FDono.get());
    auto* m = Importa(s, {{wEmp, "A1", 45, "#", "1"}, {wEmp, "A2", -1, "#", "2"}}, wEmp == 1 ? 202311 : 202312);
    VinculaProdutos(m, 700);
    ASSERT_TRUE(Confirma(s, {m}));
  }
  auto* s = new TComponent(FDono.get());
  auto* m = Importa(s, {{1, "A3", -1, "#", "3"}}, 202312);
  VinculaProdutos(m, 700);
  ASSERT_TRUE(Confirma(s, {m}));
  std::unique_ptr<TOKA_EMP_TMOVINVMGR> c(TOKA_EMP_TMOVINVMGR::CreateMgr(nullptr, false));
  c->GetConsulta(1);
  // Company 1 has two rows in 202311 and one in 202312, and company 2 has two in 202312. That
  // gives 3 without a period and 1 for 202312 alone; with just a starting reference the period is
  // open at the end, so 202301 still reaches company 2's two rows.
  ASSERT_EQ(c->RecordCount(), 3);
  c->First();
  EXPECT_EQ(Texto(c.get(), "BDDESCPROD"), "Gasolina");
  EXPECT_EQ(Texto(c.get(), "BDDESCPOSSE"), "Item de propriedade do informante e em seu poder");
  EXPECT_EQ(Texto(c.get(), "BDNOMETER"), "Depositário");
  EXPECT_EQ(Texto(c.get(), "BDDESCSER"), "Revenda");
  EXPECT_EQ(Texto(c.get(), "BDVLRTOTALINV"), "0");
  c->GetConsulta(1, 202312, 202312);
  EXPECT_EQ(c->RecordCount(), 1);
  c->GetConsulta(2, 202301);
  EXPECT_EQ(c->RecordCount(), 2);
}

// The importer loads the stored rows of the period before the rows: a second run of the same file
// stores nothing twice, and another company's rows are not taken for the first's.
TEST_F(InventarioImportacao, ASecondRunOfTheSameRowsStoresNothingTwice) {
  for (int wVez : {1, 2, 3}) {
    SCOPED_TRACE(wVez);
    const int wEmp = wVez == 3 ? 2 : 1;
    auto* s = new TComponent(FDono.get());
    auto* m = Importa(s, {{wEmp, "A1", 45, "#", "1"}, {wEmp, "A2", -1, "#", "2", 0}});
    // Has to run before the confirmation. Without it the second pass would be stored again, as in
    // the test of the server keys.
    m->SetDAONotasExistentes(wEmp, 202312, 202312);
    VinculaProdutos(m, 700);
    // The second row gets product 701. Its possession 0 and missing participant are stored as
    // nulls, and the next pass must still recognise it.
    m->Last();
    m->Edit();
    m->SetCODPROD(701);
    m->Post();
    ASSERT_TRUE(Confirma(s, {m}));
  }
  // Pass 1 stores two rows, pass 2 none although its confirmation succeeds, and pass 3 two for
  // company 2, whose rows match company 1's in everything but the company.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 2"), 2);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVINV_TEMP"), 0);
  ConfereLivros();
}

// A manager the row needs and the importer did not hand is a programming error: a warning, in
// this order, and no row.
TEST_F(InventarioImportacao, AMissingManagerWarnsAndWritesNothing) {
  // The first case lacks all three managers and gets just the observation warning; handing that
  // one over brings up the third-party warning. The product warning appears once the third-party
  // change is switched off with 0.
  struct {
    bool Obs;
    int AltTer, AltProd;
    const char* Aviso;
  } const cCasos[] = {
      {false, 1, 1, "Faltou setar o DAO de Observação"},
      {true, 1, 1, "Faltou setar o DAO de Terceiros"},
      {true, 0, 1, "Faltou setar o DAO de Produtos"},
  };
  auto* s = new TComponent(FDono.get());
  auto* m = TOKA_EMP_TMOVINVMGR::CreateMgr(s, true, true);
  for (const auto& c : cCasos) {
    auto* w = new TImportacaoLancamentoInventario(s);
    w->SetDaoLancInventario(m);
    if (c.Obs) w->SetDAOObservacao(TObservacaoMGR::CreateMgr(s, false, false, false));
    w->InicializaVariaveis();
    w->SetCodEmpLay(1);
    w->SetRefInvLay(202312);
    w->SetAltCodTerLay(c.AltTer);
    w->SetAltCodProdLay(c.AltProd);
    // Queued before SetRegistro, because the fixture has turned the automatic OK off and the
    // warning needs an answer.
    FRoteiro.AddResposta(mrOk);
    w->SetRegistro();
    ASSERT_FALSE(FRoteiro.Dialogos().empty());
    EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, c.Aviso);
  }
  // One dialog per case: a row stops at its first warning. The three writers share one manager, so
  // the single record count covers them all.
  EXPECT_EQ(FRoteiro.Dialogos().size(), 3u);
  EXPECT_EQ(m->RecordCount(), 0);
}

}  // namespace InventarioImportacaoTest_
}  // namespace escrita
