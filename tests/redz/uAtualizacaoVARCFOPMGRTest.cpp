// Rebuild of the per-CFOP lines of stored readings from their totals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uAtualizacaoVARCFOPMGR.h"
#include "support/BancoTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace redz_atualizacao_varcfop_test {

// Runs the rebuild against a test database and judges it by what it leaves there. A test seeds a
// reading with its rate totals and its C490 or C425 rows through SQL, calls Executa with the
// selected keys, then compares the return value, the messages gathered in FLista and the rows of
// OKA_EMP_TREDZVARCFOP. Finalizado searches the dialogs recorded by FRoteiro for the closing
// message, which tells a run that reached its end from one that stopped on inconsistencies.
// Amounts are multiplied by 100 and cast to integer in the queries, so the expected rows are
// written in whole cents.
class AtualizacaoVarCFOP_C38 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco and therefore destroyed before it, so whatever it still owns is released
  // while the database exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  // Holds on to FRoteiro, so it has to be declared after it: it is built once the responder exists
  // and destroyed while the responder is still there.
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  TInconsistencias_KVT FLista{nullptr};

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Valor(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }
  // Turns each row into one string, columns joined by "|" and NULL shown as "-", so that NULL and
  // 0 stay distinguishable in the comparisons. An amount of 50.00 followed by a null observation
  // code reads "5000|-". Rows keep the query's order, so a query that can return several rows
  // needs its own order by.
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(s)) {
      std::string t;
      for (size_t i = 0; i < r.size(); ++i) t += (i ? "|" : "") + (r[i].IsNull() ? std::string("-") : r[i].AsString());
      w.push_back(t);
    }
    return w;
  }
  // Both natures leave the exempt/other choice open with BDLANEMISENTASOUTRASNAT = 0, which the
  // substitution test depends on. The company row must exist here because several tests switch
  // BDGERAC490 on with an update.
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Loja')");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA, BDLANEMISENTASOUTRASNAT) values (5102000, 'TRUE', 0)");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA, BDLANEMISENTASOUTRASNAT) values (5405000, 'TRUE', 0)");
  }
  // prColunas and prValores are pasted directly behind the fixed lists, so each must begin with a
  // comma and both must name the same number of columns. The reading falls in 202403, later than
  // the 202401 parameters some tests store, which are still expected to apply to it.
  void Leitura(int prChave, const std::string& prColunas = "", const std::string& prValores = "") {
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDREFLAN" + prColunas + ") values (1, " +
         std::to_string(prChave) + ", '2024-03-05', 202403" + prValores + ")");
  }
  // Runs the rebuild over the company's readings of prChaves.
  bool Executa(const std::string& prChaves) {
    auto* c = TDAOFactory::Create(FDono.get(), "dmYKEmpresaConsulta", "tbSel_C38", "OKA_EMP_TREDZ", 0, tpTable, "");
    // The keys are a comma-separated list placed inside the IN clause. "0" selects nothing because
    // no test stores a reading with that key.
    c->CommandText("select * from OKA_EMP_TREDZ where BDCODEMP = 1 and BDCHAVE in (" + prChaves + ") order by BDCHAVE");
    auto* a = TAtualizacaoVARCFOP::CreateMgr(FDono.get());
    // The selection and the message list must both be handed over before Execute, which takes no
    // arguments of its own.
    a->SetDAOConsulta(c);
    a->SetInconsistencias(&FLista);
    return a->Execute();
  }
  std::vector<std::string> Mensagens() {
    std::vector<std::string> w;
    for (const auto& i : FLista.Itens()) w.push_back(i.FMensagem);
    return w;
  }
  // The text has to match in full, accents included; a changed closing message makes a finished
  // run look like a stopped one.
  bool Finalizado() {
    for (const auto& d : FRoteiro.Dialogos())
      if (d.FMensagem == "Processo de atualização das várias CFOPs finalizado!") return true;
    return false;
  }
};

// Selecting no reading counts as success: the result is true and the closing dialog still appears.
TEST_F(AtualizacaoVarCFOP_C38, AnEmptySelectionRunsEveryStepAndFinishes) {
  EXPECT_TRUE(Executa("0"));
  EXPECT_TRUE(Finalizado());
  EXPECT_EQ(FLista.Count(), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TREDZVARCFOP"), 0);
}

TEST_F(AtualizacaoVarCFOP_C38, AnalyticRowsGiveOneLineEachNumberedInOrderWithTheTaxesOnTheFirstAndTheIssqnLine) {
  // The header is built to agree with the totals: 300 of rate base + 50 ISSQN + 5 exempt ISS + 2
  // outside ICMS = 357. A different gross sale would bring the mismatch message tested further
  // down and no lines.
  Leitura(7, ", BDVALVENBRU, BDISSQN, BDISENTASISS, BDNAOINCIDICMS", ", 357, 50, 5, 2");
  Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS) "
       "values (1, 7, 1, 300, 18, 54)");
  // Inserted as 3, 1, 2 so that the numbering of the new lines can't come from insertion order.
  // The observation code repeats the order, which shows in the result which C490 row each line
  // came from. Three rows of 100 and 18 add up to the rate total's 300 and 54.
  for (int o : {3, 1, 2})
    Exec("insert into OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDALIQTOT, BDVLROPER, BDBASEICMS, "
         "BDVLRICMS, BDCODOBS) values (1, 7, " +
         std::to_string(o) + ", " + (o == 3 ? "5405000" : "5102000") + ", 18, 100, 100, 18, " + std::to_string(o) +
         ")");
  Exec("insert into OKA_EMP_TREDZC425 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, BDVLRPIS, BDVLRCOFINS) "
       "values (1, 7, 1, 1, 1.65, 7.60)");
  // A stored line of the reading, replaced; a trial line of another run is not this run's concern.
  Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
       "values (1, 7, 1, 5949000, 1)");
  ASSERT_TRUE(Executa("7")) << (Mensagens().empty() ? "" : Mensagens()[0]);
  EXPECT_TRUE(Finalizado());
  EXPECT_EQ(Linhas("select BDORDEMVARCFOP, BDCODNAT, cast(BDVLRCONTAB * 100 as integer), cast(BDVLRICMS * 100 as "
                   "integer), cast(BDVLRPIS * 100 as integer), cast(BDVLRCOFINS * 100 as integer), cast(BDISENTASICMS "
                   "* 100 as integer), cast(BDOUTRASICMS * 100 as integer), BDCODOBS from OKA_EMP_TREDZVARCFOP order "
                   "by BDORDEMVARCFOP"),
            (std::vector<std::string>{"1|5102000|10000|1800|165|760|0|0|1", "2|5102000|10000|1800|0|0|0|0|2",
                                      "3|5405000|10000|1800|0|0|0|0|3", "4|5933000|5000|0|0|0|500|200|-"}));
  // The trial lines are gone.
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TREDZVARCFOP_TEMP"), 0);
}

TEST_F(AtualizacaoVarCFOP_C38, RebuiltLinesStartWithNothingOfTheFormerLinesAttached) {
  // Two readings of the company: 7 is rebuilt, 8 is not selected.
  for (int k : {7, 8}) {
    // Gross 200 equals the rate base of 200 and the two C490 rows of 100, and 36 equals twice 18,
    // so the reading passes the checks and reaches the writing step.
    Leitura(k, ", BDVALVENBRU", ", 200");
    Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS) "
         "values (1, " + std::to_string(k) + ", 1, 200, 18, 36)");
    for (int o : {1, 2})
      Exec("insert into OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDALIQTOT, BDVLROPER, BDBASEICMS, "
           "BDVLRICMS) values (1, " + std::to_string(k) + ", " + std::to_string(o) + ", 5102000, 18, 100, 100, 18)");
    // The former lines 1 and 2, numbered like the new ones, and what hangs on them: Simples Nacional
    // rows, apportionment lines with their links and postings, an E115 value with its link.
    for (int o : {1, 2}) {
      // Keys derived from reading and line, 701 and 702 for reading 7, 801 and 802 for reading 8,
      // so that a leftover posting or E115 value can be traced to its reading.
      const std::string K = std::to_string(k), O = std::to_string(o), P = std::to_string(k * 100 + o);
      Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) values (1, " +
           K + ", " + O + ", 5949000, 50)");
      Exec("insert into OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDVLRBASE) values (1, " + K +
           ", " + O + ", 1, 50)");
      Exec("insert into OKA_EMP_TMOVRATREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMRAT, BDVALOR) values "
           "(1, " + K + ", " + O + ", 1, 50)");
      Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR) values (1, " + P +
           ", 1, 2, 50)");
      // In this link BDCHAVE is the posting's key and BDCHAVELAN the reading's, the reverse of
      // what the other tables suggest; that is why it is counted by a query of its own below.
      Exec("insert into TOL_OKA_EMP_TMOVRATREDZVARCFOP (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEMVARCFOP, BDORDEMRAT, "
           "BDCODEMPNAB) values (" + P + ", 1, " + K + ", " + O + ", 1, 1)");
      Exec("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDVLRINFADI, BDCODTIPO) values (1, " + P +
           ", 50, 100)");
      Exec("insert into TOL_OKA_EMP_TREDZE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEMVARCFOP) values (" + P + ", 1, " +
           K + ", " + O + ")");
    }
  }
  ASSERT_TRUE(Executa("7")) << (Mensagens().empty() ? "" : Mensagens()[0]);
  // Same numbers 1 and 2 as before but with nature 5102000 in place of 5949000, so these are new
  // rows and anything still keyed by the old numbers would attach to them.
  EXPECT_EQ(Linhas("select BDORDEMVARCFOP, BDCODNAT from OKA_EMP_TREDZVARCFOP where BDCHAVE = 7 order by 1"),
            (std::vector<std::string>{"1|5102000", "2|5102000"}));
  // Nothing of reading 7's former lines is left to attach to the new lines of the same numbers.
  for (const char* t : {"OKA_EMP_TREDZSN", "OKA_EMP_TMOVRATREDZVARCFOP", "TOL_OKA_EMP_TREDZE115"})
    EXPECT_EQ(Valor(std::string("select count(*) from ") + t + " where BDCODEMP = 1 and BDCHAVE = 7"), 0) << t;
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATREDZVARCFOP where BDCHAVELAN = 7"), 0);
  // Postings and E115 values don't carry the reading's key, so they are looked up by their own
  // keys. Removing just the links would leave these rows behind.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCHAVE in (701, 702)"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TAJUICMSE115 where BDORDEME115 in (701, 702)"), 0);
  // Reading 8 keeps everything.
  for (const char* t : {"OKA_EMP_TREDZVARCFOP", "OKA_EMP_TREDZSN", "OKA_EMP_TMOVRATREDZVARCFOP", "TOL_OKA_EMP_TREDZE115"})
    EXPECT_EQ(Valor(std::string("select count(*) from ") + t + " where BDCODEMP = 1 and BDCHAVE = 8"), 2) << t;
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCHAVE in (801, 802)"), 2);
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

TEST_F(AtualizacaoVarCFOP_C38, RateTotalsWithoutItemsAreReportedAndNothingIsWritten) {
  // With this switch on, the lines are built from the C425 items instead of stored C490 rows. No
  // items are stored here, so neither rate total can be broken down by nature.
  Exec("update TEMPRESAS set BDGERAC490 = 'TRUE'");
  Leitura(7);
  Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS) "
       "values (1, 7, 1, 100, 18, 18)");
  Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS) "
       "values (1, 7, 2, 50, 12, 6)");
  Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
       "values (1, 7, 1, 5949000, 1)");
  EXPECT_FALSE(Executa("7"));
  // One message per rate total: the run goes on collecting after the first problem instead of
  // stopping there.
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                             "Lançamento chave: 7, ordem: 1 - Sem produto no C425 das várias alíquotas.",
                             "Lançamento chave: 7, ordem: 2 - Sem produto no C425 das várias alíquotas."}));
  EXPECT_FALSE(Finalizado());
  // The stored line from before the run survives, which shows that old lines are not deleted until
  // the checks have passed.
  EXPECT_EQ(Linhas("select BDCODNAT from OKA_EMP_TREDZVARCFOP"), (std::vector<std::string>{"5949000"}));
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TREDZVARCFOP_TEMP"), 0);
}

TEST_F(AtualizacaoVarCFOP_C38, HeaderExemptWithoutItemTotalsIsReported) {
  Exec("update TEMPRESAS set BDGERAC490 = 'TRUE'");
  Leitura(7, ", BDISENTASICMS", ", 30");
  EXPECT_FALSE(Executa("7"));
  // Must be an ASSERT: indexing an empty list on the next line would be undefined behaviour.
  ASSERT_FALSE(Mensagens().empty());
  // Just the first message is compared, so further ones are tolerated. The double space before
  // "Isentas" is part of the expected text.
  EXPECT_EQ(Mensagens()[0], "Lançamento chave: 7 - Sem produto no campo  \"Isentas\".");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TREDZVARCFOP"), 0);
}

TEST_F(AtualizacaoVarCFOP_C38, AnalyticRowsThatDoNotMatchTheRateTotalsAndTheGrossSaleAreReported) {
  // Three deliberate mismatches: ICMS 222.22 against 180.00, base 1,234.56 against 1,000.00, and
  // gross 1,500.00 against 1,234.56, the sum of its parts when the base is the one part filled in.
  // All three are reported in a single run.
  Leitura(7, ", BDVALVENBRU", ", 1500");
  Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS) "
       "values (1, 7, 1, 1234.56, 18, 222.22)");
  Exec("insert into OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDVLROPER, BDBASEICMS, BDVLRICMS) "
       "values (1, 7, 1, 5102000, 1000, 1000, 180)");
  EXPECT_FALSE(Executa("7"));
  EXPECT_EQ(Mensagens(),
            (std::vector<std::string>{
                "Lançamento chave: 7 - Valor de venda não confere: Soma do valor de ICMS das várias alíquotas: 222,22 "
                "Diferente da soma dos valores de ICMS do C490: 180,00.",
                "Lançamento chave: 7 - Valor de venda não confere: Soma das bases de ICMS das várias alíquotas: "
                "1.234,56 Diferente da soma bases de ICMS do C490: 1.000,00.",
                "Lançamento chave: 7 - Valor de venda não confere: Valor da venda bruta: 1.500,00 Diferente da soma "
                "dos valores ICMS: \"Bases das várias alíquotas\" + \"Cancelamento\" + \"Desconto\" + \"Não "
                "incidência\" + \"Substituição tributária\" + \"Isentas\" e valores ISS: \"Cancelamento\" + "
                "\"Desconto\" + \"^ISSQN\" + \"Isentas\" + \"Não incidência\": 1.234,56."}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TREDZVARCFOP"), 0);
}

TEST_F(AtualizacaoVarCFOP_C38, SubstitutionItemsGoToOtherAmountsWhenTheNatureLeavesItToTheCompany) {
  Exec("update TEMPRESAS set BDGERAC490 = 'TRUE'");
  // The nature leaves the choice open, so BDLANBCICMSISEOUT of the company decides: 1 sends the
  // remainder to other amounts, 0 to exempt amounts.
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANBCICMSISEOUT) values (1, 202401, 1)");
  Leitura(7, ", BDSTICMS", ", 80");
  // The item's 80 equals the header's substitution amount of 80, so that value is fully covered by
  // items.
  Exec("insert into OKA_EMP_TREDZC425 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDORDEMC425, BDCODNAT, BDVLRACU) "
       "values (1, 7, 5, 1, 5405000, 80)");
  ASSERT_TRUE(Executa("7")) << (Mensagens().empty() ? "" : Mensagens()[0]);
  EXPECT_EQ(Linhas("select BDORDEMVARCFOP, BDCODNAT, cast(BDVLRCONTAB * 100 as integer), cast(BDISENTASICMS * 100 as "
                   "integer), cast(BDOUTRASICMS * 100 as integer) from OKA_EMP_TREDZVARCFOP"),
            (std::vector<std::string>{"1|5405000|8000|0|8000"}));
  // The same items with the company's remainder in exempt amounts.
  Exec("update OKA_EMP_TPARLANCAMENTOS set BDLANBCICMSISEOUT = 0");
  // This run starts from the line written by the first one and must replace it: still one line,
  // numbered 1, with the 80.00 moved from other to exempt amounts.
  ASSERT_TRUE(Executa("7"));
  EXPECT_EQ(Linhas("select BDORDEMVARCFOP, cast(BDISENTASICMS * 100 as integer), cast(BDOUTRASICMS * 100 as integer) "
                   "from OKA_EMP_TREDZVARCFOP"),
            (std::vector<std::string>{"1|8000|0"}));
}

TEST_F(AtualizacaoVarCFOP_C38, TheWrittenLinesAreReAccountedReplacingTheReadingsFormerPostings) {
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 5)");
  Exec("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
       "values (5, 0, 0, 0)");
  // Ties nature 5102000 to debit account 101 and credit account 201 in plan 5. The next test
  // leaves this row out to provoke a missing account.
  Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
       "values (1, 5, 'NATVLAN(5102000)', 101, 201)");
  Leitura(7, ", BDVALVENBRU", ", 100");
  Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS) "
       "values (1, 7, 1, 100, 0, 0)");
  Exec("insert into OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDVLROPER, BDBASEICMS, BDVLRICMS) "
       "values (1, 7, 1, 5102000, 100, 100, 0)");
  // The reading's former line and posting.
  Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
       "values (1, 7, 1, 5102000, 90)");
  Exec("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR) values (1, 9000, 101, 201, 90)");
  // BDCHAVECFOP holds the reading's key and BDCHAVE the posting's. Through this link the former
  // posting 9000 is found and removed.
  Exec("insert into TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE, BDFORMULA, BDCODEMPNAB) "
       "values (7, 1, 1, 9000, 'NATVLAN(5102000)', 1)");
  ASSERT_TRUE(Executa("7")) << (Mensagens().empty() ? "" : Mensagens()[0]);
  // The query has no filter, so a single row proves both that the old 90.00 posting is gone and
  // that the new 100.00 one was made.
  EXPECT_EQ(Linhas("select BDDEBITO, BDCREDITO, cast(BDVALOR * 100 as integer) from QNAB_EMPRESAS_TLAN"),
            (std::vector<std::string>{"101|201|10000"}));
  // The new link must point at a posting with a key other than the former 9000.
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TREDZVARCFOP where BDCHAVECFOP = 7 and BDCHAVE <> 9000"), 1);
}

TEST_F(AtualizacaoVarCFOP_C38, AMissingAccountOfAFutureNatureStopsTheRunBeforeWriting) {
  // Plan 5 is in force but has no account for nature 5102000. The amounts agree with each other,
  // so the missing account is what stops the run.
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 5)");
  Exec("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
       "values (5, 0, 0, 0)");
  Leitura(7, ", BDVALVENBRU", ", 100");
  Exec("insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDALIQICMS, BDVLRICMS) "
       "values (1, 7, 1, 100, 0, 0)");
  Exec("insert into OKA_EMP_TREDZC490 (BDCODEMP, BDCHAVE, BDORDEMTOT, BDCODNAT, BDVLROPER, BDBASEICMS, BDVLRICMS) "
       "values (1, 7, 1, 5102000, 100, 100, 0)");
  Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDVLRCONTAB) "
       "values (1, 7, 1, 5102000, 90)");
  EXPECT_FALSE(Executa("7"));
  EXPECT_EQ(FLista.CountErrosContabeis(), 1);
  // The stored line still shows 90.00 and not the rebuilt 100.00: the accounts are checked before
  // the old lines are touched.
  EXPECT_EQ(Linhas("select cast(BDVLRCONTAB * 100 as integer) from OKA_EMP_TREDZVARCFOP"),
            (std::vector<std::string>{"9000"}));
  EXPECT_FALSE(Finalizado());
}

}  // namespace redz_atualizacao_varcfop_test
}  // namespace escrita
