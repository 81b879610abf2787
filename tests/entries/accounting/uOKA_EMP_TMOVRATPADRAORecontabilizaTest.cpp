// Re-accounting of apportionment lines through the re-accounting process: fiscal rows with an
// unbalanced item are reported once and keep their old postings (their links are not deleted),
// balanced ones are posted again under the configuration of the new plan and their lines carry the
// new plan and key; a line without counterpart in the new plan is an error and nothing of the run
// is written.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATDEMDOC.h"
#include "entries/accounting/uOKA_EMP_TMOVRATOPEIMOBI.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

namespace escrita {
namespace rat_recontabiliza_test {

// Runs the re-accounting process over stored fiscal rows and checks what it leaves in the lines,
// the links and the books. The fixture sets up an old plan 8, a new plan 9 and the exchange row
// that leads from one to the other, and its helpers add entries, items and lines with their old
// postings. A run takes the lines of the period, looks up the counterpart configuration, replaces
// the linked postings and moves the lines to the new plan. Messages arrive in FLista, where a
// warning leaves the run successful and an error makes it fail.
class RateioRecontabiliza_R107 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TInconsistencias_KVT> FLista = std::make_unique<TInconsistencias_KVT>(nullptr);
  // Raised before use, so the first old posting gets key 501. The tests rely on this numbering
  // when they look for old postings by key.
  int FProximaPostagem = 500;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  std::string Texto(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsStringDef(); }

  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    // Old plan 8, configuration 1; new plan 9, configuration 21 with its history and complement.
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (1, 8, 'NATVLAN(5102001)', 10, 20)");
    // The same accounts 10 and 20 serve both plans, so a moved line is recognised by its plan,
    // key, history and complement, not by its accounts.
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDHISTORICOPROV, BDCOMPHISTPROV) values (21, 9, 'NATVLAN(5102001)', 10, 20, 77, 'NF *NRDOC CFOP *CFOP')");
    // Only configuration 1 of plan 8 has a way to plan 9, where it becomes 21. The start date lies
    // before the March period.
    Exec("insert into TINTCONF_CONTAS_ONLINE_TROCA (BDCODPLANOORIGEM, BDCHAVECONFORIGEM, BDDATAINICIO, "
         "BDCODPLANODESTINO, BDCHAVECONFDESTINO) values (8, 1, '2024-01-01', 9, 21)");
  }
  void Entrada(int prChave, const std::string& prData, const std::string& prDoc) {
    // The reference stays 202403 whatever the date, so an entry dated in April is kept out of the
    // run by its date alone.
    Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT, BDDATAEMISSAO, BDNUMDOCINI, BDREFLAN) "
         "values (1, " + std::to_string(prChave) + ", '" + prData + "', '" + prData + "', '" + prDoc + "', 202403)");
  }
  void Item(int prChave, int prOrdem) {
    Exec("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) values (1, " +
         std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", 5102001)");
  }
  // A line (debit when prLado is 'D') with its old posting and link.
  void Linha(int prChave, int prOrdem, int prLinha, char prLado, int prValor, int prConf = 1) {
    const std::string k = std::to_string(prChave), o = std::to_string(prOrdem), r = std::to_string(prLinha);
    // The line stores one side: for 'D' account 10 is debited and the credit is 0, for any other
    // letter account 20 is credited and the debit is 0. prConf is the configuration key that the
    // exchange looks up.
    Exec("insert into OKA_EMP_TMOVRATENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, "
         "BDVALOR, BDDEB, BDCRED, BDCODNAT, BDCONDPGTO) values (1, " + k + ", " + o + ", " + r + ", 8, " +
         std::to_string(prConf) + ", " + std::to_string(prValor) + ", " + (prLado == 'D' ? "10, 0" : "0, 20") +
         ", 5102001, 0)");
    const std::string p = std::to_string(++FProximaPostagem);
    Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, BDTIPOLAN) values (1, " + p +
         ", " + (prLado == 'D' ? "10, null" : "null, 20") + ", " + std::to_string(prValor) + ", 100)");
    // BDCHAVE is the key of the posting and BDCHAVELAN that of the fiscal entry. BDCODEMPNAB is
    // left unset, which the SCP test's query reads as the company's own books.
    Exec("insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT) values (" + p +
         ", 1, " + k + ", " + o + ", " + r + ")");
  }
  int64_t Postagens(int prChave) {
    // The inner join drops a link whose posting is gone, and matching on BDCODEMP counts postings
    // in the company's own books only. Postings in an SCP's books need the query of the SCP test.
    return Valor("select count(*) from TOL_OKA_EMP_TMOVRATENT t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
                 "t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = 1 and t.BDCHAVELAN = " +
                 std::to_string(prChave));
  }
  bool Executa() {
    // Manager and process are new for each call, so a second run starts from what the tables hold.
    // The manager has to be added before the process is run.
    auto* m = TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), FBanco.Conexao());
    TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
    p.AddRecontabilizavel(m);
    return p.Executa(1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 9, FLista.get());
  }
};

TEST_F(RateioRecontabiliza_R107, UnbalancedRowIsReportedOnceAndKeepsItsPostingsWhileTheOthersMoveToTheNewPlan) {
  Entrada(9, "2024-03-10", "111");
  Item(9, 1);
  Item(9, 2);
  Linha(9, 1, 1, 'D', 100);
  Linha(9, 1, 2, 'C', 100);
  Linha(9, 2, 1, 'D', 100);
  // Item 2 has debit 100 against credit 90. Item 1 balances, but the result of the check holds for
  // the whole entry, so its two postings stay as well.
  Linha(9, 2, 2, 'C', 90);
  Entrada(10, "2024-03-12", "222");
  Item(10, 1);
  Linha(10, 1, 1, 'D', 50);
  Linha(10, 1, 2, 'C', 50);
  // Outside the period: untouched.
  Entrada(11, "2024-04-02", "333");
  Item(11, 1);
  Linha(11, 1, 1, 'D', 70);
  Linha(11, 1, 2, 'C', 70);

  ASSERT_TRUE(Executa());
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem,
            "Lançamento chave: 9 - Os valores de débito e crédito dos multiplos lançamentos não conferem!");
  // The message does not count as an error, so Executa returns true and entry 10 is still
  // processed.
  EXPECT_EQ(FLista->CountErros(), 0);

  // The unbalanced entry keeps its four old postings, its lines their old plan and key.
  EXPECT_EQ(Postagens(9), 4);
  // Keys 501 to 504 went to the four lines of entry 9, which was set up first; 505 and 506 belong
  // to entry 10, and 507 and 508 to entry 11.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCHAVE between 501 and 504"), 4);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATENT where BDCHAVE = 9 and BDCODPLANOONLINE = 8 and "
                  "BDCHAVEONLINE = 1"),
            4);
  // The balanced entry: old postings gone, one new posting per line under the new configuration.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCHAVE in (505, 506)"), 0);
  EXPECT_EQ(Postagens(10), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATENT where BDCHAVE = 10 and BDCODPLANOONLINE = 9 and "
                  "BDCHAVEONLINE = 21"),
            2);
  // Restricted to the debit account, as each line posts one side: 50 and not 100.
  EXPECT_EQ(Valor("select sum(l.BDVALOR) from TOL_OKA_EMP_TMOVRATENT t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
                  "t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCHAVELAN = 10 and l.BDDEBITO = 10"),
            50);
  EXPECT_EQ(Texto("select first 1 l.BDDCTO from TOL_OKA_EMP_TMOVRATENT t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
                  "t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCHAVELAN = 10"),
            "222");
  // *NRDOC becomes 222 and *CFOP the nature 5102001 written as 5.102-001.
  EXPECT_EQ(Texto("select first 1 l.BDCOMPL from TOL_OKA_EMP_TMOVRATENT t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
                  "t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCHAVELAN = 10"),
            "NF 222 CFOP 5.102-001");
  EXPECT_EQ(Valor("select first 1 l.BDCODHIST from TOL_OKA_EMP_TMOVRATENT t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP "
                  "= t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCHAVELAN = 10"),
            77);
  // Outside the period.
  EXPECT_EQ(Postagens(11), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATENT where BDCHAVE = 11 and BDCODPLANOONLINE = 8"), 2);
}

// An item accounted by the company's SCP (company 8), whose lines were posted in the company's own
// books: re-accounted, its lines post in the SCP's books, their links naming them, and a second run
// replaces them there.
TEST_F(RateioRecontabiliza_R107, TheLinesOfAnItemAccountedBySCPPostOnceInTheSCPsBooksHoweverOftenReaccounted) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  // Leads from company 1, partnership 3 and reference 202403 to the books of company 8; the item
  // below carries the same partnership and reference.
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 3, 202403, 8)");
  // The new plan's configuration is its own counterpart in a later run.
  Exec("insert into TINTCONF_CONTAS_ONLINE_TROCA (BDCODPLANOORIGEM, BDCHAVECONFORIGEM, BDDATAINICIO, "
       "BDCODPLANODESTINO, BDCHAVECONFDESTINO) values (9, 21, '2024-01-01', 9, 21)");
  Entrada(10, "2024-03-12", "222");
  Exec("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODSCP, BDREFSOC) values (1, 10, 1, "
       "5102001, 3, 202403)");
  // Linha writes the old posting to company 1's books, so the first run has to delete there and
  // post in company 8.
  Linha(10, 1, 1, 'D', 50);
  Linha(10, 1, 2, 'C', 50);
  // "line:value@books/BDCODEMPNAB" through the links, then the postings without a link.
  auto wLivros = [&] {
    std::vector<std::string> w;
    // The left join keeps links whose posting is missing, so a broken link still takes a place in
    // the result. A BDCODEMPNAB of 0 or null falls back to BDCODEMP.
    for (auto& r : FBanco.Conexao().ConsultaSQL(
             "select t.BDORDEMRAT, l.BDVALOR, l.BDCODEMP, t.BDCODEMPNAB from TOL_OKA_EMP_TMOVRATENT t left join "
             "QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = "
             "t.BDCHAVE) where t.BDCODEMP = 1 and t.BDCHAVELAN = 10 order by t.BDORDEMRAT"))
      w.push_back(r[0].AsStringDef() + ":" + r[1].AsCurrency().ToFixed(0) + "@" + r[2].AsStringDef() + "/" +
                  r[3].AsStringDef());
    // Counts the reverse case, a posting that no link names, which a run would leave behind if it
    // deleted links without their postings.
    w.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where not exists (select 1 from "
                                     "TOL_OKA_EMP_TMOVRATENT t where coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) = "
                                     "l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)")));
    return w;
  };
  // The first run goes from plan 8 to 9, the second from 9 to 9, and the second has to remove the
  // first one's postings in company 8's books.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Executa()) << i;
    EXPECT_EQ(FLista->CountErros(), 0) << i;
    EXPECT_EQ(wLivros(), (std::vector<std::string>{"1:50@8/8", "2:50@8/8", "sem vínculo 0"})) << i;
    // Two after each run; deleting in the wrong books on the second would leave four.
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 2) << i;
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao())) << i;
  }
}

TEST_F(RateioRecontabiliza_R107, LineWithoutCounterpartIsAnErrorAndNothingOfTheRunIsWritten) {
  Entrada(10, "2024-03-12", "222");
  Item(10, 1);
  // This line does have a counterpart, but the error on the other one keeps it on plan 8 too.
  Linha(10, 1, 1, 'D', 50);
  Linha(10, 1, 2, 'C', 50, 2);  // configuration 2 has no counterpart in the exchange

  EXPECT_FALSE(Executa());
  ASSERT_EQ(FLista->CountErros(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem,
            "Chave: 2 não configurada no plano de contabilização: 9, verifique no plano de trocas utilizado no aba "
            "Online\\Escrita fiscal\\Individual\\Natureza\\Vista\\5.102-001");
  // Old postings and lines as they were.
  EXPECT_EQ(Postagens(10), 2);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATENT where BDCODPLANOONLINE = 8"), 2);
}

TEST_F(RateioRecontabiliza_R107, AReductionZLineIsPostedWithTheLastCouponAndTheMachineComplement) {
  // The complement is filled from the rows below: *NECF takes machine number 7, *CFINI coupon 100,
  // *CFFIM coupon 180 and *REZD the 55 of BDPOSCRZ.
  Exec("update TCONF_CONTAS_ONLINE set BDCOMPHISTPROV = 'ECF *NECF CF *CFINI a *CFFIM CRZ *REZD' where BDCHAVE = 21");
  Exec("insert into OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDESPECIE, BDSERIE) values (1, 1, 7, 'ECF', "
       "'X')");
  Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, BDREFLAN, BDNUMCUPINI, BDNUMCUPFIN, "
       "BDPOSCRZ, BDVALVENBRU) values (1, 30, 1, '2024-03-15', 202403, 100, 180, 55, 1000)");
  Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO) values (1, 30, 1, "
       "5102001, 0)");
  for (int r : {1, 2}) {
    const std::string p = std::to_string(600 + r);
    Exec("insert into OKA_EMP_TMOVRATREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMRAT, BDCODPLANOONLINE, "
         "BDCHAVEONLINE, BDVALOR, BDDEB, BDCRED, BDCODNAT, BDCONDPGTO) values (1, 30, 1, " + std::to_string(r) +
         ", 8, 1, 1000, " + (r == 1 ? "10, 0" : "0, 20") + ", 5102001, 0)");
    // Both old postings are written as a debit of 10, even that of the credit line. They need only
    // exist and be linked, as the run deletes them.
    Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDVALOR, BDTIPOLAN) values (1, " + p +
         ", 10, 1000, 100)");
    Exec("insert into TOL_OKA_EMP_TMOVRATREDZVARCFOP (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEMVARCFOP, BDORDEMRAT) "
         "values (" + p + ", 1, 30, 1, " + std::to_string(r) + ")");
  }
  auto* m = TOKA_EMP_TMOVRATREDZVARCFOPMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
  p.AddRecontabilizavel(m);
  ASSERT_TRUE(p.Executa(1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 9, FLista.get()));
  EXPECT_EQ(FLista->Count(), 0);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCHAVE in (601, 602)"), 0);
  const std::string wNovas = " from TOL_OKA_EMP_TMOVRATREDZVARCFOP t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
                             "t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCHAVELAN = 30";
  EXPECT_EQ(Valor("select count(*)" + wNovas), 2);
  // The document number is the last coupon, 180. min() yields one value for the two postings.
  EXPECT_EQ(Texto("select min(l.BDDCTO)" + wNovas), "180");
  EXPECT_EQ(Texto("select min(l.BDCOMPL)" + wNovas), "ECF 7 CF 100 a 180 CRZ 55");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATREDZVARCFOP where BDCODPLANOONLINE = 9 and BDCHAVEONLINE = 21"),
            2);
}

// Other documents are dated by their operation; a document type that is not accounted is left out.
TEST_F(RateioRecontabiliza_R107, OtherDocumentsOfAnAccountedTypeArePostedWithTheirOperationData) {
  Exec("update TCONF_CONTAS_ONLINE set BDCOMPHISTPROV = 'Doc *NRDOC valor *VLRNF *CONDICAO' where BDCHAVE = 21");
  Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOCONTABILIZA) values (1, 'Aluguel', "
       "'FALSE')");
  Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOCONTABILIZA) values (2, 'Outro', "
       "'TRUE')");
  // Entry 40 has the accounted type 1, entry 41 the type 2 that is flagged as not accounted. Both
  // were issued in January, outside the period, and operated on 5 March, so entry 40 is found only
  // by its operation date.
  for (int k : {40, 41}) {
    const std::string c = std::to_string(k);
    Exec("insert into OKA_EMP_TMOVDEMAISDOC_F100 (BDCODEMP, BDCHAVE, BDCODTIPODOC, BDDT_OPER, BDDATAEMISSAO, BDNUMDOC, "
         "BDVL_OPER, BDREFLAN) values (1, " + c + ", " + (k == 40 ? "1" : "2") +
         ", '2024-03-05', '2024-01-20', '9" + c + "', 1234.5, 202403)");
    for (int r : {1, 2}) {
      // Nature is 0, unlike the configuration's 5102001, which shows that the counterpart is found
      // by plan and key. No old posting or link is written, so the run also posts lines that never
      // had one.
      Exec("insert into OKA_EMP_TMOVRATDEMDOC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDCODPLANOONLINE, "
           "BDCHAVEONLINE, BDVALOR, BDDEB, BDCRED, BDCODNAT, BDCONDPGTO) values (1, " + c + ", 1, " +
           std::to_string(r) + ", 8, 1, 1234.5, " + (r == 1 ? "10, 0" : "0, 20") + ", 0, 1)");
    }
  }
  auto* m = TOKA_EMP_TMOVRATDEMDOCMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
  p.AddRecontabilizavel(m);
  ASSERT_TRUE(p.Executa(1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 9, FLista.get()))
      << (FLista->Count() ? FLista->Items(0).FMensagem : "");
  EXPECT_EQ(FLista->Count(), 0);
  const std::string wNovas = " from TOL_OKA_EMP_TMOVRATDEMDOC t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
                             "t.BDCODEMP and l.BDCHAVE = t.BDCHAVE) where t.BDCHAVELAN = ";
  EXPECT_EQ(Valor("select count(*)" + wNovas + "40"), 2);
  EXPECT_EQ(Valor("select count(*)" + wNovas + "41"), 0);
  // The number is the 9 put before key 40, the value gets two decimals and a comma, and condition
  // 1 reads as Prazo.
  EXPECT_EQ(Texto("select min(l.BDCOMPL)" + wNovas + "40"), "Doc 940 valor 1234,50 Prazo");
  EXPECT_EQ(Texto("select cast(min(l.BDDATA) as varchar(10))" + wNovas + "40"), "2024-03-05");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATDEMDOC where BDCHAVE = 40 and BDCHAVEONLINE = 21"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATDEMDOC where BDCHAVE = 41 and BDCHAVEONLINE = 1"), 2);
}

// Each kind's statements run on its own tables (nothing in the period: nothing written, no message).
TEST_F(RateioRecontabiliza_R107, EveryKindRunsItsStatementsOverAnEmptyPeriod) {
  TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
  p.AddRecontabilizavel(TOKA_EMP_TMOVRATSAIMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
  p.AddRecontabilizavel(TOKA_EMP_TMOVRATSERMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
  p.AddRecontabilizavel(TOKA_EMP_TMOVRATREDZVARCFOPMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
  p.AddRecontabilizavel(TOKA_EMP_TMOVRATDEMDOCMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
  // The end date is default-constructed, and the run accepts that.
  EXPECT_TRUE(p.Executa(1, EncodeDate(2024, 3, 1), TDateTime(), 9, FLista.get()));
  EXPECT_EQ(FLista->Count(), 0) << (FLista->Count() ? FLista->Items(0).FMensagem : "");
  // One entry for each manager added, even though nothing was written.
  EXPECT_EQ(p.GetGravados().size(), 4u);
  // Real-estate lines are not posted again here, so their links are not deleted either.
  auto* wImob = new TOKA_EMP_TMOVRATOPEIMOBIMGR(FDono.get(), FBanco.Conexao());
  EXPECT_TRUE(wImob->GetScriptDeleteIntermediarios(EncodeDate(2024, 3, 1), TDateTime(), 9, 1).empty());
}

}  // namespace rat_recontabiliza_test
}  // namespace escrita
