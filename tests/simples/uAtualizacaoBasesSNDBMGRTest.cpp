// Set-based rebuild of Simples Nacional bases: the priority of the configurations for exits and
// services, the companies left out, the restriction to entries with differences and the import
// session mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// gtest builds a new fixture for each test, so rows and edit values set in one test do not reach
// another. FBanco is declared first and is therefore destroyed last, after FDono. The three edits
// are created with FDono as owner, so nothing here deletes them. The managers under test receive
// these edits by pointer.
class BasesLote_T105 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Date_Padrao_KVT* FIni = new TEdit_Date_Padrao_KVT(FDono.get());
  TEdit_Date_Padrao_KVT* FFin = new TEdit_Date_Padrao_KVT(FDono.get());

  // Runs a statement exactly as given. The helpers below build their SQL by concatenation, so
  // their string arguments must already be valid SQL pieces.
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // Returns the first value of a query as text. The tests use it with LIST and COUNT to check a
  // whole table in one comparison.
  std::string Txt(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsStringDef(); }

  void SetUp() override {
    // 1 commerce and industry; 2 the same outside the Simples Nacional; 3 services of annex III.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO, BDINDUSTRIA) "
        "VALUES (1, 'A', 100, 1, 'TRUE', 'TRUE')");
    // Apart from the name, company 2 differs from company 1 in BDCODENQFED alone, 4 instead of 1.
    // The empty script expected for it therefore comes down to the enrolment and not to its
    // activities.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO, BDINDUSTRIA) "
        "VALUES (2, 'B', 100, 4, 'TRUE', 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDSERVICO, BDANEXOIII_2018) "
        "VALUES (3, 'C', 100, 1, 'TRUE', 'TRUE')");
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (3, 201801)");
    // 5933 is registered but gets no row in OKA_BASE_TNATOPCONFSN, so it stands for a nature
    // without configuration.
    for (int n : {5101, 5102, 5949, 5933}) SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT) VALUES (" + std::to_string(n) + ")");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNAOLEVARSN) VALUES (5405, 'true')");
    // 5102 preponderant in activities 1 and 2; 5101 preponderant configurations 3 and 5; 5949 only
    // non-preponderant ones, of activity 2; 5405 not carried.
    Nat(5102, 1, 5, 1, "TRUE");
    // Activity 2 has the lower configuration, 1 against 5. A choice by configuration number alone
    // would give base 2, while the tests expect base 1, because the activity is compared first.
    Nat(5102, 2, 1, 2, "TRUE");
    // Configuration 5 is inserted before 3, so the expected choice of 3 cannot come from the order
    // of insertion. The pair for 5949 below, 6 before 4, works the same way.
    Nat(5101, 1, 5, 5, "TRUE");
    Nat(5101, 1, 3, 3, "TRUE");
    Nat(5949, 2, 6, 6, "FALSE");
    Nat(5949, 2, 4, 4, "FALSE");
    // 5405 has a complete preponderant configuration. If its items get no row, the reason is
    // BDNAOLEVARSN and not a lack of configuration.
    Nat(5405, 1, 1, 1, "TRUE");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, 5102, 1, 5, 1, 4, 2)");
    // Defaults shared by the tests: company 1 and the whole of May 2019. The managers see these
    // values only where a test hands them the edits.
    FEmp->SetValor(1);
    FIni->SetData(EncodeDate(2019, 5, 1));
    FFin->SetData(EncodeDate(2019, 5, 31));
  }

  // Adds a configuration under plan 1. The companies of this fixture are inserted without a plan,
  // and the expected rows show that plan 1 applies to them.
  void Nat(int prNat, int prAtv, int prConf, int prBase, const char* prPrep) {
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + std::to_string(prNat) + ", " + std::to_string(prAtv) + ", " +
        std::to_string(prConf) + ", " + std::to_string(prBase) + ", '" + prPrep + "')");
  }
  // An empty prSessao writes to a stored table, without the BDSESSAO column. Otherwise the session
  // becomes the first column and value, as the TMP_ tables need. BDCODSITNF is not set, so the
  // entry has a null situation, which counts as revenue.
  void Saida(const std::string& prTab, const std::string& prSessao, int prEmp, int prChave, const char* prData) {
    SQL("INSERT INTO " + prTab + " (" + (prSessao.empty() ? "" : "BDSESSAO, ") + "BDCODEMP, BDCHAVE, BDDATAEMISSAO) "
        "VALUES (" + prSessao + (prSessao.empty() ? "" : ", ") + std::to_string(prEmp) + ", " + std::to_string(prChave) +
        ", '" + prData + "')");
  }
  // Follows the same session rule as Saida. The nature is written as quoted text here, while the
  // configuration tables receive it as a number. prValor goes in unquoted and must be a numeric
  // literal such as 12.5.
  void Item(const std::string& prTab, const std::string& prSessao, int prEmp, int prChave, int prOrdem, int prNat,
            const char* prValor) {
    SQL("INSERT INTO " + prTab + " (" + (prSessao.empty() ? "" : "BDSESSAO, ") +
        "BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (" + prSessao + (prSessao.empty() ? "" : ", ") +
        std::to_string(prEmp) + ", " + std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", '" +
        std::to_string(prNat) + "', " + prValor + ")");
  }
  // "order:activity/configuration/base" of the entry's rows, by order.
  std::string Linhas(const std::string& prTab, int prChave) {
    // Stays empty when the entry has no rows, so comparing with "" checks that nothing was
    // written.
    std::string w;
    for (auto& l : FBanco.Conexao().ConsultaSQL(
             "SELECT BDORDEM, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN FROM " + prTab +
             " WHERE BDCODEMP = 1 AND BDCHAVE = " + std::to_string(prChave) + " ORDER BY BDORDEM"))
      w += (w.empty() ? "" : " ") + l[0].AsStringDef() + ":" + l[1].AsStringDef() + "/" + l[2].AsStringDef() + "/" +
           l[3].AsStringDef();
    return w;
  }
};

// Covers the choice of configuration item by item: two activities, two preponderant
// configurations, non-preponderant ones alone, a nature that is not carried, and one without
// configuration.
TEST_F(BasesLote_T105, ExitsTakeThePreponderantConfigurationOfTheFirstActivityThenTheLowestOther) {
  Saida("OKA_EMP_TMOVSAI", "", 1, 1, "2019-05-10");
  Item("OKA_EMP_TMOVSAIITENS", "", 1, 1, 1, 5102, "100");
  Item("OKA_EMP_TMOVSAIITENS", "", 1, 1, 2, 5101, "50");
  Item("OKA_EMP_TMOVSAIITENS", "", 1, 1, 3, 5949, "25");
  Item("OKA_EMP_TMOVSAIITENS", "", 1, 1, 4, 5405, "10");
  Item("OKA_EMP_TMOVSAIITENS", "", 1, 1, 5, 5933, "10");
  // An old row of item 1 is replaced; an entry out of the period is untouched.
  SQL("INSERT INTO OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN) VALUES (1, 1, 1, 1, 99)");
  // One day after the final date of 31 May, so this entry checks the upper limit of the period.
  Saida("OKA_EMP_TMOVSAI", "", 1, 2, "2019-06-01");
  SQL("INSERT INTO OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN) VALUES (1, 2, 1, 1, 99)");
  // Created without an owner component, so the unique_ptr is what deletes the manager. The other
  // managers created with nullptr in these tests follow the same rule.
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> m(TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr));
  m->SetEditCodEmp(FEmp);
  m->SetEditDataIni(FIni);
  m->SetEditDataFin(FFin);
  // ASSERT ends the test here if the script fails, and the manager's own error text is shown. The
  // row checks below would otherwise fail without giving the cause.
  ASSERT_TRUE(m->Execute()) << m->GetErro();
  // Item 1 takes activity 1 over activity 2, item 2 takes configuration 3 over 5, and item 3, with
  // no preponderant configuration, takes 4 over 6. Items 4 and 5 get no row. The seeded base 99 is
  // gone from item 1.
  EXPECT_EQ(Linhas("OKA_EMP_TMOVSAISN", 1), "1:1/5/1 2:1/3/3 3:2/4/4");
  // The ICMS type 2 comes from the tax row that SetUp adds for configuration 5 of nature 5102. The
  // base value is the item's 100, shown with four decimals, and the row is number 1 of its item.
  EXPECT_EQ(Txt("SELECT BDCODTIPOIMPICMS || '-' || BDVLRBASE || '-' || BDCHAVESN FROM OKA_EMP_TMOVSAISN "
                "WHERE BDCHAVE = 1 AND BDORDEM = 1"),
            "2-100.0000-1");
  // Base 99 is still there, so the delete is limited to the period as well as the insert.
  EXPECT_EQ(Linhas("OKA_EMP_TMOVSAISN", 2), "1://99");
}

TEST_F(BasesLote_T105, CancelledNotesAndItemsOfNoValueGetNoRowsAsOnImport) {
  // Situation 2 cancelled, 3 cancelled out of time, 4 denied, 5 voided: no revenue; 0 and none count.
  struct Caso {
    // Situacao is SQL text and not a number, so that "NULL" can be written into the statement like
    // the numeric codes.
    int Chave;
    const char* Situacao;
    bool ContaComoReceita;
  };
  const Caso wCasos[] = {{1, "NULL", true}, {2, "0", true}, {3, "2", false}, {4, "3", false},
                         {5, "4", false},   {6, "5", false}};
  // The six notes are the same except for the situation. Item 1 is worth 100, item 2 is worth 0
  // and item 3 is worth -5, so a note that counts must end with a row for item 1 alone.
  for (const Caso& c : wCasos) {
    SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDCODSITNF) VALUES (1, " +
        std::to_string(c.Chave) + ", '2019-05-10', " + c.Situacao + ")");
    Item("OKA_EMP_TMOVSAIITENS", "", 1, c.Chave, 1, 5102, "100");
    Item("OKA_EMP_TMOVSAIITENS", "", 1, c.Chave, 2, 5102, "0");
    Item("OKA_EMP_TMOVSAIITENS", "", 1, c.Chave, 3, 5102, "-5");
    // A row the note had before it was cancelled goes.
    SQL("INSERT INTO OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN) VALUES (1, " +
        std::to_string(c.Chave) + ", 1, 1, 99)");
  }
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> m(TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr));
  m->SetEditCodEmp(FEmp);
  m->SetEditDataIni(FIni);
  m->SetEditDataFin(FFin);
  ASSERT_TRUE(m->Execute()) << m->GetErro();
  // For a cancelled note the expected text is empty, so its seeded row of base 99 must be deleted
  // although no new row takes its place. The delete therefore cannot skip notes that carry no
  // revenue.
  for (const Caso& c : wCasos)
    EXPECT_EQ(Linhas("OKA_EMP_TMOVSAISN", c.Chave), c.ContaComoReceita ? "1:1/5/1" : "") << "situação " << c.Situacao;

  // The same in a bulk import's session, and for the lines of readings (which have no situation).
  Saida("TMP_OKA_EMP_TMOVSAI_TEMP", "5", 1, 7, "2001-01-01");
  // Entry 7 is cancelled after being staged, since Saida does not set a situation. Entry 8 stays
  // without one and is the entry expected to get a row.
  SQL("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODSITNF = 2 WHERE BDSESSAO = 5 AND BDCHAVE = 7");
  Item("TMP_OKA_EMP_TMOVSAIITENS_TEMP", "5", 1, 7, 1, 5102, "100");
  Saida("TMP_OKA_EMP_TMOVSAI_TEMP", "5", 1, 8, "2001-01-01");
  Item("TMP_OKA_EMP_TMOVSAIITENS_TEMP", "5", 1, 8, 1, 5102, "100");
  Item("TMP_OKA_EMP_TMOVSAIITENS_TEMP", "5", 1, 8, 2, 5102, "0");
  // The second argument selects the bulk import mode, in which the TMP_ tables are used. Here the
  // session replaces the period, so no date edits are set.
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> l(TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr, true));
  l->SetEditCodEmp(FEmp);
  l->SetSessaoImp(5);
  ASSERT_TRUE(l->Execute()) << l->GetErro();
  // Entry 7 is cancelled and item 2 of entry 8 is worth 0, which leaves "8:1".
  EXPECT_EQ(Txt("SELECT LIST(BDCHAVE || ':' || BDORDEM) FROM TMP_OKA_EMP_TMOVSAISN_TEMP WHERE BDSESSAO = 5"), "8:1");
  SQL("INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ) VALUES (1, 4, '2019-05-20')");
  for (const char* v : {"1, 5102, 12.5", "2, 5102, 0"})
    SQL(std::string("INSERT INTO OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
                    "VALUES (1, 4, ") + v + ")");
  std::unique_ptr<TAtualizacaoBasesSNReducaoZMGR> z(TAtualizacaoBasesSNReducaoZMGR::CreateMgr(nullptr));
  z->SetEditCodEmp(FEmp);
  z->SetEditDataIni(FIni);
  z->SetEditDataFin(FFin);
  ASSERT_TRUE(z->Execute()) << z->GetErro();
  EXPECT_EQ(Txt("SELECT LIST(BDORDEMVARCFOP) FROM OKA_EMP_TREDZSN"), "1");
}

TEST_F(BasesLote_T105, CompaniesOutsideTheSimplesNacionalGetAnEmptyScript) {
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> m(TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr));
  m->SetEditCodEmp(FEmp);
  TStringListSQL w;
  // Builds the statements without running them, which lets the test inspect the script of a
  // company that has no entries.
  m->MontaScript(w);
  EXPECT_EQ(w[w.Count() - 1], "commit work;");
  // The manager keeps the edit and not its value, so changing the edit is enough for the next
  // script to be built for company 2.
  FEmp->SetValor(2);
  TStringListSQL wFora;
  m->MontaScript(wFora);
  // Even the closing commit is absent, so there is nothing at all to run for this company.
  EXPECT_EQ(wFora.Count(), 0);
}

TEST_F(BasesLote_T105, DifferencesOnlyLeavesEntriesWhoseBasesAddUp) {
  Saida("OKA_EMP_TMOVSAI", "", 1, 1, "2019-05-10");
  Item("OKA_EMP_TMOVSAIITENS", "", 1, 1, 1, 5102, "100");
  // Base 77 is a marker that no configuration uses. The value of 100 equals the item's, so this
  // entry has no difference to correct.
  SQL("INSERT INTO OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE) "
      "VALUES (1, 1, 1, 1, 77, 100)");
  Saida("OKA_EMP_TMOVSAI", "", 1, 2, "2019-05-11");
  Item("OKA_EMP_TMOVSAIITENS", "", 1, 2, 1, 5102, "100");
  SQL("INSERT INTO OKA_EMP_TMOVSAISN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN, BDVLRBASE) "
      "VALUES (1, 2, 1, 1, 77, 60)");
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> m(TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr));
  m->SetEditCodEmp(FEmp);
  // No date edits are set in this test, so the entries are narrowed by company and difference
  // alone.
  m->SetSomenteNotasComDif(true);
  ASSERT_TRUE(m->Execute()) << m->GetErro();
  // Entry 1 adds up, 100 against 100, and keeps its marker although 77 is not the configured base.
  // Entry 2 has 60 against 100 and is rebuilt with base 1.
  EXPECT_EQ(Linhas("OKA_EMP_TMOVSAISN", 1), "1://77");
  EXPECT_EQ(Linhas("OKA_EMP_TMOVSAISN", 2), "1:1/5/1");
}

TEST_F(BasesLote_T105, BulkImportModeTouchesOnlyItsSession) {
  // Both sessions hold the same company, key and order. BDSESSAO is all that separates them, so a
  // statement that left it out would reach both.
  for (const char* s : {"5", "6"}) {
    Saida("TMP_OKA_EMP_TMOVSAI_TEMP", s, 1, 1, "2001-01-01");
    Item("TMP_OKA_EMP_TMOVSAIITENS_TEMP", s, 1, 1, 1, 5102, "100");
  }
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> m(TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr, true));
  m->SetEditCodEmp(FEmp);
  // The initial date is 1 May 2019 while the staged entries are dated 2001. The row expected below
  // shows that the session mode does not filter by this date.
  m->SetEditDataIni(FIni);
  m->SetSessaoImp(5);
  ASSERT_TRUE(m->Execute()) << m->GetErro();
  // Session 6 gets no row, and session 5 gets base 1 from the preponderant configuration of 5102.
  EXPECT_EQ(Txt("SELECT LIST(BDSESSAO || ':' || BDCODBASESN) FROM TMP_OKA_EMP_TMOVSAISN_TEMP"), "5:1");
  EXPECT_EQ(Txt("SELECT COUNT(*) FROM OKA_EMP_TMOVSAISN"), "0");
}

TEST_F(BasesLote_T105, AFailureInBulkModeReachesTheImportsInconsistencies) {
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> m(TAtualizacaoBasesSNSaidaMGR::CreateMgr(nullptr, true));
  // A table name that does not exist makes the script fail when it runs, without having to damage
  // any data.
  m->SetTabelaSN("TABELA_QUE_NAO_EXISTE");
  m->SetEditCodEmp(FEmp);
  m->SetSessaoImp(5);
  TInconsistencias_KVT wLista(nullptr);
  // The list is handed over before Execute, because the failure is recorded while it runs.
  m->SetInconsistencias(&wLista);
  // The failure is reported by the return value, by GetErro and by the list. No exception is
  // expected to leave Execute.
  EXPECT_FALSE(m->Execute());
  EXPECT_FALSE(m->GetErro().empty());
  ASSERT_EQ(wLista.CountErros(), 1);
  // rfind with position 0 tests for a prefix. The text that follows the fixed message is not
  // compared.
  EXPECT_EQ(wLista.Items(0).FMensagem.rfind("Erro ao atualizar os lançamentos de base do Simples nacional!", 0), 0u);
}

TEST_F(BasesLote_T105, ReadingsRebuildTheRowsOfTheirPerCFOPLinesInTheSession) {
  std::unique_ptr<TAtualizacaoBasesSNReducaoZMGR> m(TAtualizacaoBasesSNReducaoZMGR::CreateMgr(nullptr, true));
  m->SetEditCodEmp(FEmp);
  m->SetSessaoImp(9);
  TStringListSQL w;
  m->MontaScript(w);
  // The delete, the preponderant and the non-preponderant statement of each of the two activities.
  ASSERT_EQ(w.Count(), 6);
  // The delete finds its rows through the staged readings of company 1 and session 9. The
  // comparison is of literal text, so spacing and letter case in the generated SQL matter.
  EXPECT_EQ(w[0].rfind("delete from TMP_OKA_EMP_TREDZSN_TEMP sn where exists(select m.bdsessao, m.bdcodemp, "
                       "m.bdchave from TMP_OKA_EMP_TREDZ_TEMP m where (m.bdcodemp = 1) and (M.BDSESSAO = 9)",
                       0),
            0u)
      << w[0];
  // Readings number their rows by BDORDEMVARCFOP and BDORDEMSNREDZ, where exits use BDORDEM and
  // BDCHAVESN.
  EXPECT_NE(w[1].find("insert into TMP_OKA_EMP_TREDZSN_TEMP (bdsessao, bdcodemp   , bdchave     , BDORDEMVARCFOP, "
                      "BDORDEMSNREDZ"),
            std::string::npos);
  EXPECT_NE(w[1].find("inner join TMP_OKA_EMP_TREDZVARCFOP_TEMP itens"), std::string::npos);
  // The match between existing rows and lines must include the session. Without it, a row of
  // another session with the same key would be taken for one of this session.
  EXPECT_NE(w[1].find("(sn.BDORDEMVARCFOP = itens.BDORDEMVARCFOP) and (sn.bdsessao = itens.bdsessao))"),
            std::string::npos);
  // Index 5 is the last of the six statements, so the commit comes after the delete and the four
  // inserts.
  EXPECT_EQ(w[5], "commit work;");
}

TEST_F(BasesLote_T105, StoredReadingsOfThePeriodGetTheRowsOfTheirLines) {
  SQL("INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ) VALUES (1, 4, '2019-05-20')");
  SQL("INSERT INTO OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
      "VALUES (1, 4, 1, 5102, 12.5)");
  SQL("INSERT INTO OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
      "VALUES (1, 4, 2, 5405, 3)");
  std::unique_ptr<TAtualizacaoBasesSNReducaoZMGR> m(TAtualizacaoBasesSNReducaoZMGR::CreateMgr(nullptr));
  m->SetEditCodEmp(FEmp);
  m->SetEditDataIni(FIni);
  m->SetEditDataFin(FFin);
  ASSERT_TRUE(m->Execute()) << m->GetErro();
  EXPECT_EQ(Txt("SELECT LIST(BDORDEMVARCFOP || ':' || BDORDEMSNREDZ || ':' || BDCODCONFSN || ':' || BDVLRBASE) "
                "FROM OKA_EMP_TREDZSN"),
            "1:1:5:12.5000");
}

TEST_F(BasesLote_T105, ServicesWithISSWithheldTakeOnlyWithholdingBases) {
  SQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) VALUES (10, '01.05', 'Licenciamento')");
  // The single municipal configuration has base 16 and is preponderant. SetUp gives 5933 no
  // configuration by nature, so there is nothing else for either service to fall back on.
  SQL("INSERT INTO OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, BDCODCONFATVMSN, "
      "BDCODBASESN, BDPREPONDERANTE) VALUES (1, 100, 10, 3, 1, 16, 'TRUE')");
  for (int k : {1, 2}) {
    SQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODCID, BDDATAEMISSAO) VALUES (3, " + std::to_string(k) +
        ", 100, '2019-05-10')");
    SQL("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM, BDVLRCONTAB) VALUES (3, " +
        std::to_string(k) + ", 1, '5933', 10, 80)");
  }
  // Only service 1 has ISS withheld. The two services are otherwise identical, so this row is what
  // makes their results differ.
  SQL("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDISSRET) VALUES (3, 1, 4)");
  FEmp->SetValor(3);
  std::unique_ptr<TAtualizacaoBasesSNServicoMGR> m(TAtualizacaoBasesSNServicoMGR::CreateMgr(nullptr));
  m->SetEditCodEmp(FEmp);
  // No final date is given, so the period is open at its end.
  m->SetEditDataIni(FIni);
  ASSERT_TRUE(m->Execute()) << m->GetErro();
  // Service 1 gets no row, because base 16 is not one for withheld ISS. Service 2 gets it,
  // together with the city and municipal activity of the configuration.
  EXPECT_EQ(Txt("SELECT LIST(BDCHAVE || ':' || BDCODBASESN || ':' || BDCODCID || ':' || BDCODATVM) "
                "FROM OKA_EMP_TMOVSERSN WHERE BDCODEMP = 3"),
            "2:16:100:10");
}

}  // namespace
