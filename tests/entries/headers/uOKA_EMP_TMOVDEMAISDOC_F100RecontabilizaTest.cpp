// Other-document entries accounted again over a period or a global-replace selection, and the final
// keys and transaction numbers of the postings an import staged.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "entries/accounting/uOKA_EMP_TMOVRATDEMDOC.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace {

// Seeds entries whose outcome shows which filter acted: 10 and 11 can be posted, under different
// plans, 12 has a type missing from the type table, and 13 is dated one day before the period the
// tests use. Rows go in through plain SQL rather than through the manager, so the books stay empty
// until a test runs an accounting step.
class RecontabilizaDemaisDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Passed as owner to the managers the tests create, which is why they are held as raw pointers
  // and not deleted here. It is declared after the database and therefore destroyed before it, so
  // the connection still exists while owned objects are released.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FMgr = nullptr;
  // Nothing in the fixture empties this list. A test that expects an exact count after an earlier
  // run has already reported something must call Clear first.
  TInconsistencias_KVT FLista{nullptr};

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int64_t Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  // An account of 0 is stored as given and stands for a side with no account: configuration 3 has
  // debit 0 and credit 301, and its posting comes out as "0|301". The formula is pasted between
  // quotes, so it must not contain an apostrophe.
  void Conta(int prChave, int prPlano, const std::string& prFormula, int prDeb, int prCred) {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (" + std::to_string(prChave) + ", " + std::to_string(prPlano) + ", '" + prFormula + "', " +
         std::to_string(prDeb) + ", " + std::to_string(prCred) + ")");
  }
  // The value is text pasted in as a numeric literal, so it reaches the database without going
  // through a floating-point variable. The date decides whether an entry falls in the period and
  // the reference decides its plan, so the caller has to keep the two in step. BDCODSCP is not
  // filled in here; a test that depends on it sets it afterwards.
  void Entrada(int prChave, const std::string& prData, int prRef, int prTipo, const char* prValor, int prCond = 0) {
    Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDCODTER, BDIND_OPER, BDCONDPGTO, BDCODTIPODOC, "
         "BDDT_OPER, BDREFLAN, BDVL_OPER, BDNUMDOC) values (1, " + std::to_string(prChave) + ", 45, 1, " +
         std::to_string(prCond) + ", " + std::to_string(prTipo) + ", '" + prData + "', " + std::to_string(prRef) +
         ", " + prValor + ", '9')");
  }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (45, 'Fornecedor')");
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (5, 'Serviços')");
    // Type 6 is registered but flagged as not accounted. That differs from type 7 of entry 12,
    // which has no row at all and drops out through the join to this table.
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOCONTABILIZA) values (6, 'Outros', "
         "'TRUE')");
    // Plan 8 from January, plan 9 from February.
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)");
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202402, 9)");
    Conta(1, 8, "DEMDOCVOPAQUIOPE(5)", 101, 201);
    // The same formula as configuration 1 with other accounts under plan 9, so the accounts of a
    // posting reveal which plan was chosen: 101/201 for a January reference, 111/211 for a
    // February one.
    Conta(2, 9, "DEMDOCVOPAQUIOPE(5)", 111, 211);
    Conta(3, 8, "DEMDOCOPAQUIRETIR", 0, 301);
    Entrada(10, "2024-01-15", 202401, 5, "100.00");
    Entrada(11, "2024-02-10", 202402, 5, "200.00");
    Entrada(12, "2024-02-11", 202402, 7, "300.00");  // type not registered
    Entrada(13, "2023-12-31", 202312, 5, "400.00");  // before the period
    FMgr = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
  }
  // Runs what the re-accounting queued; "entry|debit|credit|value" of every posting, in key order.
  std::vector<std::string> Lancamentos() {
    // Re-accounting only queues its inserts, so the queue must be run before the books are read.
    // Tests that look at tables directly also call this method first, just for that effect.
    FMgr->GetContabilizacao()->ExecutaInsert_Adicional();
    std::vector<std::string> w;
    // A posting is linked to its entry through one of two tables, depending on whether it came
    // from the entry itself or from an apportionment line. Left joins with coalesce cover both,
    // and a posting with neither link would still be listed, with an empty entry, instead of
    // vanishing from the result.
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select coalesce(t.BDCHAVEDEMDOC, r.BDCHAVELAN), coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), "
             "l.BDVALOR from QNAB_EMPRESAS_TLAN l "
             "left join TOL_OKA_EMP_TMOVDEMAISDOC t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE) "
             "left join TOL_OKA_EMP_TMOVRATDEMDOC r on (r.BDCODEMP = l.BDCODEMP and r.BDCHAVE = l.BDCHAVE) "
             "order by l.BDCHAVE"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsString() + "|" +
                  r[3].AsCurrency().ToFixed(2));
    return w;
  }
};

}  // namespace

// Checks the text of the delete statements and then their effect. A zero TDateTime as final date
// leaves the period open, so the statement carries no upper bound, while a real final date adds a
// "<=" condition. Dates are written month first, as in '02/29/2024'.
TEST_F(RecontabilizaDemaisDocumentos, StatementsOfThePeriodAndOfTheSelection) {
  // The links go last, after the postings they find.
  EXPECT_EQ(FMgr->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), TDateTime(), 0, 1).back(),
            "delete from TOL_OKA_EMP_TMOVDEMAISDOC tol  where (tol.bdcodemp = 1) and  exists (select f100.bdcodemp "
            " from OKA_EMP_TMOVDEMAISDOC_F100 f100  join OKA_BASE_TCADTIPODEMDOC tip on (tip.BDCODTIPODOC = "
            "f100.BDCODTIPODOC)  where f100.bdcodemp = tol.bdcodemp and f100.bdchave = tol.bdchavedemdoc  and "
            "f100.bddt_oper >= '01/01/2024' )");
  const auto w = FMgr->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 29), 0, 1);
  ASSERT_FALSE(w.empty());
  EXPECT_NE(w.back().find(">= '01/01/2024' AND f100.bddt_oper <= '02/29/2024' )"), std::string::npos) << w.back();
  EXPECT_EQ(TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetJoinFiltroPlanoTrocaGlobal("mov"),
            "join TMP_OKA_EMP_TMOVTROCA_ONLINE troca on (troca.BDCODEMP = mov.BDCODEMP and troca.BDCHAVE = "
            "mov.BDCHAVE) ");
  EXPECT_EQ(TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetJoinFiltroPlanoTrocaGlobal(""),
            "join TMP_OKA_EMP_TMOVTROCA_ONLINE troca on (troca.BDCODEMP = BDCODEMP and troca.BDCHAVE = BDCHAVE) ");
  // The links of the period go, except those of an entry whose type is not registered (not posted
  // again) and those of an entry before the period.
  for (int wEntrada : {10, 11, 12, 13})
    Exec("insert into TOL_OKA_EMP_TMOVDEMAISDOC (BDCODEMP, BDCHAVE, BDCHAVEDEMDOC) values (1, " +
         std::to_string(100 + wEntrada) + ", " + std::to_string(wEntrada) + ")");
  // The statements are run in the order returned. They depend on it: the links are what identifies
  // the postings, so removing them first would leave the postings unreachable.
  for (const std::string& s : FMgr->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), TDateTime(), 0, 1)) Exec(s);
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("select list(BDCHAVEDEMDOC, ',') from (select BDCHAVEDEMDOC from TOL_OKA_EMP_TMOVDEMAISDOC "
                          "order by 1)")
                .AsStringDef(),
            "12,13");
  EXPECT_TRUE(FMgr->FoiCriadoProcessoRecontabiliza());
  EXPECT_EQ(FMgr->GetDescricaoClasseRecontabiliza(), "Lançamento de demais documentos");
}

// The withholding of 15.00 breaks the posting of entry 10 into one-sided parts: 100.00 debited to
// 101, 85.00 credited to 201 and 15.00 credited to 301, so the credits still add up to the debit.
// Entry 11 has no withholding and stays a single two-sided posting, on the accounts of plan 9.
// Entries 12 and 13 must not appear.
TEST_F(RecontabilizaDemaisDocumentos, EveryEntryFromTheInitialDateWithThePlanOfItsReferenceAndItsWithholdings) {
  Exec("insert into OKA_EMP_TMOVDEMRET (BDCODEMP, BDCHAVE, BDVLRIR) values (1, 10, 15.00)");
  EXPECT_TRUE(FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista));
  EXPECT_EQ(FLista.Count(), 0);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"10|101|0|100,00", "10|0|201|85,00", "10|0|301|15,00",
                                                      "11|111|211|200,00"}));
}

// The 100.00 of entry 10 is divided by the saved percentages: 75% gives 75.00 for centre 4 and 25%
// gives 25.00 for centre 5. Entry 11 is posted in the same run without saved centres, so a row for
// it in the result would mean that the lines of entry 10 had been carried over to the next entry.
TEST_F(RecontabilizaDemaisDocumentos, EachPostingIsSplitOverTheSavedCostCentresOfItsOwnEntry) {
  Exec("insert into OKA_EMP_TMOVCCDEMDOCF100 (BDCODEMP, BDCHAVE, BDORDEMCC, BDCODCENTRO, BDDEBCRED, BDPERCENTUAL) "
       "values (1, 10, 1, 4, 1, 75)");
  Exec("insert into OKA_EMP_TMOVCCDEMDOCF100 (BDCODEMP, BDCHAVE, BDORDEMCC, BDCODCENTRO, BDDEBCRED, BDPERCENTUAL) "
       "values (1, 10, 2, 5, 1, 25)");
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista);
  // Called for its side effect of writing the queue; the returned list is not needed here.
  Lancamentos();
  std::vector<std::string> w;
  for (const auto& r : FBanco.Conexao().ConsultaSQL(
           "select t.BDCHAVEDEMDOC, c.BDCODCENTRO, c.BDVALOR from QNAB_EMPRESAS_TLANCC c join TOL_OKA_EMP_TMOVDEMAISDOC "
           "t on (t.BDCODEMP = c.BDCODEMP and t.BDCHAVE = c.BDCHAVE) order by c.BDORDEM"))
    w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2));
  EXPECT_EQ(w, (std::vector<std::string>{"10|4|75,00", "10|5|25,00"}));
  // The run works with the saved centres of one entry after another, and none of those lines may
  // remain in the manager's own cost-centre object once it ends.
  EXPECT_TRUE(FMgr->GetOKA_EMP_TMOVCCPADRAO()->Linhas().empty());
}

// Removes the plan 8 configuration, so entry 10 has no accounts. Entry 11 still has its own under
// plan 9, which makes the empty result prove two things: the entry without accounts was not
// posted, and the final date of 31 January kept the February entry out.
TEST_F(RecontabilizaDemaisDocumentos, AFinalDateBoundsThePeriodAndMissingAccountsAreReported) {
  Exec("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 1");
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 0, 1, &FLista);
  // The reporting pass names the formula first; the posting pass reports again and posts nothing.
  ASSERT_GE(FLista.CountErrosContabeis(), 1);
  EXPECT_NE(FLista.Items(0).FMensagem.find("DEMDOCVOPAQUIOPE(5)"), std::string::npos);
  EXPECT_TRUE(Lancamentos().empty());
}

// Entry 10 is stored with payment condition 0, whose formula starts with DEMDOCV and is
// configured. Replacing condition 0 by 1 makes the check look for DEMDOCP, which is not
// configured, so a message naming that formula proves that the new condition was used. Entry 11
// would lack it too, hence a count of 1 also shows that the selection was respected.
TEST_F(RecontabilizaDemaisDocumentos, AValidatingGlobalReplaceChecksTheReplacedConditionAndPostsNothing) {
  Exec("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (1, 10)");
  FMgr->SetPlanoTrocaGlobal(true);
  FMgr->SetTrocaValidandoLancamento(true);
  FMgr->SetCondPgtoDeTroca(0);
  FMgr->SetCondPgtoParaTroca(1);
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista);
  // One message: the selected entry only, one pass.
  ASSERT_EQ(FLista.CountErrosContabeis(), 1);
  EXPECT_NE(FLista.Items(0).FMensagem.find("DEMDOCPOPAQUIOPE(5)"), std::string::npos) << FLista.Items(0).FMensagem;
  // Validation must leave nothing in the queue, since whatever stood there would reach the books
  // the next time the queue is run.
  EXPECT_TRUE(FMgr->GetContabilizacao()->GetInsert_Adicional().empty());
  // Once the account is configured nothing is reported.
  Conta(9, 8, "DEMDOCPOPAQUIOPE(5)", 131, 231);
  FLista.Clear();
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista);
  EXPECT_EQ(FLista.CountErrosContabeis(), 0);
  EXPECT_TRUE(FMgr->GetContabilizacao()->GetInsert_Adicional().empty());
}

// Runs the same validation twice, with the configuration of entry 10 removed. The first run,
// without an SCP replacement, reports one message and so shows that the check does reach the
// entry. The second, replacing SCP 0 by 3, reports none because the entry now belongs to company
// 71. Without the first run, a check that did nothing at all would pass as well.
TEST_F(RecontabilizaDemaisDocumentos, AValidatingGlobalReplaceAccountsInTheReplacedScpCompany) {
  // SCP 3 is accounted by company 71, which cannot be accounted (not registered): nothing to check.
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 3, 202401, 'SCP', "
       "71)");
  // The fixture leaves this column unset, while the replacement below is declared from SCP 0, so
  // the entries are given that value explicitly.
  Exec("update OKA_EMP_TMOVDEMAISDOC_F100 set BDCODSCP = 0");
  Exec("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 1");
  Exec("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (1, 10)");
  FMgr->SetPlanoTrocaGlobal(true);
  FMgr->SetTrocaValidandoLancamento(true);
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista);
  EXPECT_EQ(FLista.CountErrosContabeis(), 1);
  FLista.Clear();
  FMgr->SetCODSCPDeTroca(0);
  FMgr->SetCODSCPParaTroca(3);
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista);
  EXPECT_EQ(FLista.CountErrosContabeis(), 0);
  // The run leaves the entry's own SCP in force.
  FMgr->CommandText("select * from OKA_EMP_TMOVDEMAISDOC_F100 where BDCHAVE = 10");
  EXPECT_EQ(FMgr->GetCodEmpSCP(), 0);
}

// An entry posted by its SCP (company 8) keeps one posting, in the SCP's books, however many times
// its period is re-accounted; the entry of the company's own books beside it too.
TEST_F(RecontabilizaDemaisDocumentos, AnEntryPostedBySCPKeepsOnePostingInTheSCPsBooksWhenReaccountedTwice) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 3, 202401, 'SCP', "
       "8)");
  // Entry 20 is saved through a second manager instead of by SQL, because saving is what posts it:
  // the books are checked right after Post, with no queue run in between.
  auto* S = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
  S->Open();
  S->Append();
  S->SetCODEMP(1);
  S->SetCHAVE(20);
  S->SetCODTER(Variant(45));
  S->SetIND_OPER(1);
  S->SetCONDPGTO(0);
  S->SetCODTIPODOC(5);
  S->SetNUMDOC("7");
  S->SetDT_OPER(EncodeDate(2024, 1, 20));
  S->SetREFLAN(202401);
  S->SetVL_OPER(Currency::Parse("500.00"));
  S->SetCODSCP(3);
  S->Post();
  // "entry|books|value" through the links of company 1, then the postings without a link.
  auto wLivros = [&] {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select t.BDCHAVEDEMDOC, l.BDCODEMP, l.BDVALOR from TOL_OKA_EMP_TMOVDEMAISDOC t join QNAB_EMPRESAS_TLAN l "
             "on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where "
             "t.BDCODEMP = 1 order by t.BDCHAVEDEMDOC, l.BDCHAVE"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2));
    // Counts postings of any company that no link reaches. A re-accounting that deleted a link but
    // left its posting behind would show here, and not in the joined rows above.
    w.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where not exists (select 1 from "
                                     "TOL_OKA_EMP_TMOVDEMAISDOC t where coalesce(nullif(t.BDCODEMPNAB, 0), "
                                     "t.BDCODEMP) = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)")));
    return w;
  };
  EXPECT_EQ(wLivros(), (std::vector<std::string>{"20|8|500,00", "sem vínculo 0"}));
  // The first pass adds entry 10, which had never been posted, and replaces the posting of entry
  // 20. The second must give the same result, which shows that the delete statements find what the
  // pass before it wrote, including in the books of company 8.
  for (int i = 0; i < 2; ++i) {
    TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
    // Registers the manager together with the function that supplies its delete statements for the
    // period, so the process can clear the old postings before new ones are written.
    p.AddDAO(FMgr, [this](TDateTime a, TDateTime b, int c, int d) { return FMgr->GetScriptDeleteIntermediarios(a, b, c, d); });
    ASSERT_TRUE(p.Executa(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 8, &FLista)) << i;
    EXPECT_EQ(FLista.CountErros(), 0) << i;
    EXPECT_EQ(wLivros(), (std::vector<std::string>{"10|1|100,00", "20|8|500,00", "sem vínculo 0"})) << i;
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao())) << i;
  }
  // Counts the books of all companies together: one posting for entry 10 and one for entry 20,
  // after one save and two re-accountings.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 2);
}

// Entries 15 and 16 share the type, the configuration and the period, and differ in participant,
// so the participant alone explains why one is posted and the other is not. The type flag by
// itself does not stop the posting.
TEST_F(RecontabilizaDemaisDocumentos, APaymentAccountedByThePayrollGetsNoPostings) {
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (47, 'Pessoa', '123.456.789-09')");
  Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDCONTABAUTOFOLHA) values (8, 'RPA', 'TRUE')");
  Conta(30, 8, "DEMDOCVOPAQUIOPE(8)", 101, 201);
  Entrada(15, "2024-01-20", 202401, 8, "700.00");
  Entrada(16, "2024-01-21", 202401, 8, "800.00");
  Exec("update OKA_EMP_TMOVDEMAISDOC_F100 set BDCODTER = 47 where BDCHAVE = 15");
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 0, 1, &FLista);
  // 15 is paid to a person: the payroll accounts it; 16 (a company participant without document) is posted.
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"10|101|201|100,00", "16|101|201|800,00"}));
}

// With the global replace on but the validating flag left off, the selection is really posted.
// Entry 11 lies in the period and has its accounts, yet is absent because it is not in the
// selection table. The factoring value of 50.00 becomes a posting of its own beside the 100.00 of
// the entry.
TEST_F(RecontabilizaDemaisDocumentos, AGlobalReplacePostsTheSelectionWithItsFactoring) {
  Conta(8, 8, "DEMDOCOPAQUIFACBRUTO", 501, 601);
  Exec("insert into OKA_EMP_TCALCOPFACTORING_F100 (BDCODEMP, BDCHAVE, BDTTBRUTOCRED) values (1, 10, 50.00)");
  Exec("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (1, 10)");
  FMgr->SetPlanoTrocaGlobal(true);
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista);
  EXPECT_EQ(FLista.Count(), 0);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"10|101|201|100,00", "10|501|601|50,00"}));
}

// The lines of entry 11 debit 120.00 and 80.00 and credit 200.00, matching the entry's value, and
// each becomes a one-sided posting. The usual 111/211 posting must not appear as well, or the
// entry would be accounted twice. Entry 14 has a complete line, but its type 6 is not accounted,
// so the line is ignored.
TEST_F(RecontabilizaDemaisDocumentos, ApportionmentLinesPostInsteadOfTheEntryExceptForATypeNotAccounted) {
  Exec("insert into OKA_EMP_TMOVRATDEMDOC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR, BDDEB, BDCRED) values "
       "(1, 11, 1, 1, 120.00, 121, null)");
  Exec("insert into OKA_EMP_TMOVRATDEMDOC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR, BDDEB, BDCRED) values "
       "(1, 11, 1, 2, 80.00, 122, null)");
  Exec("insert into OKA_EMP_TMOVRATDEMDOC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR, BDDEB, BDCRED) values "
       "(1, 11, 1, 3, 200.00, null, 221)");
  Entrada(14, "2024-02-12", 202402, 6, "500.00");
  Exec("insert into OKA_EMP_TMOVRATDEMDOC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR, BDDEB, BDCRED) values "
       "(1, 14, 1, 1, 500.00, 121, 221)");
  FMgr->ReContabiliza(EncodeDate(2024, 1, 1), TDateTime(), 0, 1, &FLista);
  EXPECT_EQ(FLista.Count(), 0);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"10|101|201|100,00", "11|121|0|120,00", "11|122|0|80,00",
                                                      "11|0|221|200,00"}));
  // The manager's own apportionment state is given back.
  EXPECT_FALSE(FMgr->GetOKA_EMP_TMOVRATPADRAO()->OnlinePorRateio);
  EXPECT_TRUE(FMgr->GetOKA_EMP_TMOVRATPADRAO()->Linhas().empty());
}

// ---- re-keying after an import --------------------------------------------------------------------

namespace {

// Adds a second manager that holds staged entries and the postings derived from them, kept in
// datasets reached through GetDAOOnline. The tests run SetChaveLancamentoOnLineImportacao on those
// datasets and read back the keys it assigned.
class ChavesImportacaoDemaisDocumentos : public RecontabilizaDemaisDocumentos {
protected:
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FImp = nullptr;
  TDAOFactory* FPart = nullptr;

  // Two imported entries (21 with own PIS, so three postings in two transactions), then the final
  // keys 501 and 502 of the entries and the participants' new codes.
  void Importa(int prAltCodTer, int prSCPDa22 = 0) {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCHAVEVINC) values (20, 8, 'DEMDOCVOPAQUIPIS(5)', 102, 202, 7)");
    FImp = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
    // "first 0" returns the table's columns without any row, giving an empty dataset to stage
    // entries in. The cast adds BDALTCODTER as an integer field that FN can then fill.
    FImp->CommandText("select first 0 m.*, cast(null as integer) as BDALTCODTER from OKA_EMP_TMOVDEMAISDOC_F100 m");
    FImp->GetInicioProcessoInconsistencia(&FLista);
    // Entry 21 splits its debit over cost centre 4.
    auto* CC = FImp->GetOKA_EMP_TMOVCCPADRAO();
    CC->SetEmpresa(1);
    CC->SetBDChave(21);
    // The cost-centre lines are loaded before entry 21 is appended and tagged with its company and
    // key, so they apply to that entry and not to 22. The 100 is a percentage: the whole 500.00 of
    // the operation ends up on centre 4.
    CC->AdicionaLinha(4, 'D', Currency(100));
    for (int wChave : {21, 22}) {
      FImp->Append();
      FImp->SetCODEMP(1);
      FImp->SetCHAVE(wChave);
      FImp->SetCODTER(Variant(45));
      FImp->SetIND_OPER(1);
      FImp->SetCONDPGTO(0);
      FImp->SetCODTIPODOC(5);
      FImp->SetCODCSTPIS(50);
      FImp->SetCODCSTCOF(50);
      FImp->SetIND_ORIG_CRED(1);
      FImp->SetNAT_BC_CRED(3);
      FImp->SetNUMDOC("9");
      FImp->SetDT_OPER(EncodeDate(2024, 1, 10));
      FImp->SetVL_OPER(Currency::Parse("500.00"));
      // A PIS value of 0 yields no tax posting, so entry 22 has one posting while entry 21 has
      // two: the operation and the PIS.
      FImp->SetVLR_PIS(Currency::Parse(wChave == 21 ? "8.25" : "0"));
      FImp->FN("BDALTCODTER").SetAsInteger(prAltCodTer);
      if (wChave == 22 && prSCPDa22 > 0) FImp->SetCODSCP(prSCPDa22);
      FImp->Post();
      FImp->GetInconsistenciaRegistroDAO(&FLista);
    }
    ASSERT_EQ(FLista.Count(), 0);
    // The postings carry the participant: the configurations control it.
    TDAOFactory* L = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineLancamentos);
    for (L->First(); !L->Eof(); L->Next()) {
      L->Edit();
      L->FN("BDCODTERCEIROD").SetAsInteger(45);
      L->Post();
    }
    // Final keys of the entries, as the import review gives them.
    for (auto [wAntiga, wNova] : {std::pair{21, 501}, std::pair{22, 502}}) {
      ASSERT_TRUE(FImp->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(wAntiga)}));
      FImp->Edit();
      FImp->SetCHAVE(wNova);
      FImp->Post();
      FImp->AddChaveImportacao(std::to_string(wAntiga), wNova);
    }
    FPart = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTTERCEIRO", "TTERCEIRO", 0, tpTable, "");
    FPart->SetDescricaoTreeViewImportacao("PARTICIPANTES");
    // Maps participant 45 to 945. Whether a posting takes the new code depends on the BDALTCODTER
    // of its entry.
    FPart->AddChaveImportacao("45", 945);
    Exec("update TEMPRESAS set BDCODMATRIZ = 1 where BDCODEMP = 1");
  }
};

}  // namespace

TEST_F(ChavesImportacaoDemaisDocumentos, PostingsTakeReservedKeysAndConsecutiveClosedTransactions) {
  Importa(1);
  // Keys issued before make the block start above the provisional keys.
  Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 2) from rdb$database");
  // gen_id with a step of 0 reads the sequence without moving it, so the transactions can be
  // compared by their distance from this value.
  const int64_t wTransAntes = Valor("select gen_id(GEN_CHAVE_TRANSACAOCONTABIL, 0) from rdb$database");
  TOKA_EMP_TMOVDEMAISDOC_F100MGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, FImp});
  // After three keys are reserved the sequence stands at the last one, so subtracting 2 gives the
  // first. If it stands at 1007, the postings should have 1005, 1006 and 1007, seen below as 0, 1
  // and 2. A block of any other size would shift these offsets.
  const int64_t wChave = Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 0) from rdb$database") - 2;
  TDAOFactory* L = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineLancamentos);
  std::vector<std::string> w;
  for (L->First(); !L->Eof(); L->Next())
    w.push_back(std::to_string(L->FN("BDCHAVE").AsInteger() - wChave) + "|" +
                std::to_string(L->FN("BDTRANSACAO").AsInteger() - wTransAntes) + "|" +
                L->FN("BDTRANFECHADA").AsString() + "|" + L->FN("BDCODTERCEIROD").AsString());
  // The two postings of entry 21 share the first new transaction and that of entry 22 takes the
  // next, with no gap. The participant is 945 in all three because the entries were staged with
  // BDALTCODTER 1.
  EXPECT_EQ(w, (std::vector<std::string>{"0|1|TRUE|945", "1|1|TRUE|945", "2|2|TRUE|945"}));
  // Links and account updates follow the postings; links also take the entries' final keys.
  TDAOFactory* V = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineVinculos);
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(static_cast<int>(wChave + 2))}));
  EXPECT_EQ(V->FN("BDCHAVEDEMDOC").AsInteger(), 502);
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(static_cast<int>(wChave))}));
  EXPECT_EQ(V->FN("BDCHAVEDEMDOC").AsInteger(), 501);
  TDAOFactory* U = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineUpdateConta);
  std::vector<int> wUpd;
  for (U->First(); !U->Eof(); U->Next()) wUpd.push_back(U->FN("BDCHAVELAN").AsInteger() - static_cast<int>(wChave));
  EXPECT_EQ(wUpd, (std::vector<int>{0, 1, 2}));
  // The cost-centre row of the operation posting of entry 21 follows it too (taxes are not split in an
  // import, which reads no cost-centre plan).
  TDAOFactory* C = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineLancamentosCC);
  std::vector<std::string> wCC;
  for (C->First(); !C->Eof(); C->Next())
    wCC.push_back(std::to_string(C->FN("BDCHAVE").AsInteger() - static_cast<int>(wChave)) + "|" +
                  C->FN("BDCODCENTRO").AsString() + "|" + C->FN("BDVALOR").AsCurrency().ToFixed(2));
  EXPECT_EQ(wCC, (std::vector<std::string>{"0|4|500,00"}));
}

// The map from 45 to 945 exists in both rounds, so a posting still at 45 shows that the entry's
// setting was obeyed and not that there was nothing to translate.
TEST_F(ChavesImportacaoDemaisDocumentos, ParticipantsAreRenumberedOnlyAsTheEntrySays) {
  // 0: the participant is the entry's own (45), so it is kept; 2: never renumbered.
  for (int wAlt : {0, 2}) {
    SCOPED_TRACE(wAlt);
    Importa(wAlt);
    TOKA_EMP_TMOVDEMAISDOC_F100MGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, FImp});
    TDAOFactory* L = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineLancamentos);
    for (L->First(); !L->Eof(); L->Next()) EXPECT_EQ(L->FN("BDCODTERCEIROD").AsInteger(), 45);
    // Importa inserts configuration 20 and requires an empty message list, so both are reset
    // before the next round.
    Exec("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 20");
    FLista.Clear();
  }
}

// Entry 22 is posted by its SCP (company 8), whose books hold a posting written by other means far
// above the key sequence. The confirmation gives the SCP's posting a key of the SCP's books,
// renumbers its participant as the entry says and links it under the entry's company, naming the
// SCP's books; once written, a save of the entry replaces that posting instead of adding one.
TEST_F(ChavesImportacaoDemaisDocumentos, AnEntryPostedBySCPIsKeyedInTheSCPsBooksAndASaveAfterwardsReplacesIt) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 3, 202401, 'SCP', "
       "8)");
  // Reads the sequence without moving it and places the existing posting 1000 above. A key taken
  // straight from the sequence would fall below it, so "acima" shows that the books of company 8
  // were taken into account.
  const int64_t wLonge = Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 0) from rdb$database") + 1000;
  Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDATA, BDVALOR) values (8, " + std::to_string(wLonge) +
       ", '2024-01-01', 1)");
  Importa(1, 3);
  TOKA_EMP_TMOVDEMAISDOC_F100MGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {FPart, FImp});
  TDAOFactory* L = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineLancamentos);
  TDAOFactory* V = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineVinculos);
  TDAOFactory* U = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineUpdateConta);
  TDAOFactory* C = FImp->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineLancamentosCC);
  // "books|above the far posting|participant" of each posting.
  std::vector<std::string> w;
  int wChaveSCP = 0;
  for (L->First(); !L->Eof(); L->Next()) {
    w.push_back(L->FN("BDCODEMP").AsString() + "|" + (L->FN("BDCHAVE").AsInteger() > wLonge ? "acima" : "abaixo") +
                "|" + L->FN("BDCODTERCEIROD").AsString());
    if (L->FN("BDCODEMP").AsInteger() == 8) wChaveSCP = L->FN("BDCHAVE").AsInteger();
  }
  // The two postings of entry 21 stay below the far key although they are confirmed in the same
  // run: what company 8 holds moves the keys of its own books and not those of company 1.
  EXPECT_EQ(w, (std::vector<std::string>{"1|abaixo|945", "1|abaixo|945", "8|acima|945"}));
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(wChaveSCP)}));
  EXPECT_EQ(V->FN("BDCODEMP").AsInteger(), 1);
  EXPECT_EQ(V->FN("BDCODEMPNAB").AsInteger(), 8);
  EXPECT_EQ(V->FN("BDCHAVEDEMDOC").AsInteger(), 502);
  std::vector<std::string> wUpd;
  for (U->First(); !U->Eof(); U->Next()) wUpd.push_back(U->FN("BDCODEMP").AsString());
  EXPECT_EQ(wUpd, (std::vector<std::string>{"1", "1", "8"}));

  // Written as the review writes a confirmed import.
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(FImp), L, V, U, C}) d->CommitRetanning();
  // The posting written by other means has served its purpose: the books hold the import's alone.
  Exec("delete from QNAB_EMPRESAS_TLAN where BDCHAVE = " + std::to_string(wLonge));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  // "entry|books|value" of every link of company 1, then the postings without a link.
  auto wLivros = [&] {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select t.BDCHAVEDEMDOC, l.BDCODEMP, l.BDVALOR from TOL_OKA_EMP_TMOVDEMAISDOC t join QNAB_EMPRESAS_TLAN l "
             "on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where "
             "t.BDCODEMP = 1 order by t.BDCHAVEDEMDOC, l.BDCHAVE"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2));
    r.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where l.BDCHAVE <> " +
                                     std::to_string(wLonge) +
                                     " and not exists (select 1 from TOL_OKA_EMP_TMOVDEMAISDOC t where "
                                     "coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) = l.BDCODEMP and t.BDCHAVE = "
                                     "l.BDCHAVE)")));
    return r;
  };
  EXPECT_EQ(wLivros(), (std::vector<std::string>{"501|1|500,00", "501|1|8,25", "502|8|500,00", "sem vínculo 0"}));
  // A new manager reads entry 502 back from the database, so the save relies on what was written
  // and not on state left in the import manager.
  auto* S = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
  S->CommandText("select * from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1 and BDCHAVE = 502");
  ASSERT_EQ(S->RecordCount(), 1);
  S->Edit();
  S->SetVL_OPER(Currency::Parse("600.00"));
  S->Post();
  EXPECT_EQ(wLivros(), (std::vector<std::string>{"501|1|500,00", "501|1|8,25", "502|8|600,00", "sem vínculo 0"}));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  // A replaced posting leaves one row in the books of company 8; an added one would leave two.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 8"), 1);
}
