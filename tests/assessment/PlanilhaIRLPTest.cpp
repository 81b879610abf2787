// The IRPJ/CSLL presumed-profit worksheet as the host runs it: quarterly and anticipated quarterly
// results and the question about the other kind (its answers, a locked month), report sequencing,
// the postings of IRPJ and CSLL, and the increase of the presumptions above the quarterly revenue
// limit from 2026: the new base, the difference carried into the run's later formulas, the revenue
// rows and the part of the limit carried to the next quarter.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assessment/presumed_profit/uOKA_EMP_TIRLPGERDBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace PlanilhaIRLPTest_ {

// The test formula VALORIRLP reads this map, so a test changes an assessment's input by changing
// an entry. It is static because the registered function captures nothing; SetUp empties it so
// that values don't leak from one test into the next.
std::map<std::string, double>& ValoresIRLP() {
  static std::map<std::string, double> w;
  return w;
}

}  // namespace PlanilhaIRLPTest_

using namespace PlanilhaIRLPTest_;

// Fixture shared by all the tests: a database with companies 50 and 51 on accounting plan 2,
// scripted dialog answers and a list that collects inconsistencies. A test adds formulas with
// Campo and accounts with Conta, runs Planilha(...)->Execute and then reads the tables back.
// Member order matters: members are destroyed in reverse, so the installer goes before the
// responder it was given, and the owner with its components goes before the database.
class PlanilhaIRLP : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  // Created with FDono as its owner, which frees it; the raw pointer must not be deleted here.
  TInconsistencias_KVT* FLista = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  // Goes through Currency, which keeps four decimals, so expected values are written as text with
  // a point, such as 833333.3333, and whole amounts without decimals.
  std::string Valor(const std::string& s) { return Currency(Con().ValorSQL(s).AsFloat()).ToString('.'); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    ValoresIRLP().clear();
    // VALORIRLP('r8') looks first for the key "r8@202603", made of the name and the reference
    // month, and then for plain "r8". A test can thus give one value for all months or a different
    // one for each quarter. A name that is in neither form is inserted by operator[] and yields 0.
    TRegistroFuncoesFormula::Registra("VALORIRLP", [](const std::vector<Variant>& a, const TContextoFormula& c) {
      auto i = ValoresIRLP().find(a.at(0).AsString() + "@" + c.Referencia);
      return Variant(i != ValoresIRLP().end() ? i->second : ValoresIRLP()[a.at(0).AsString()]);
    });
    for (const char* e : {"50", "51"}) {
      SQL(std::string("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCONFIRLP) values (") + e + ", 'Serviços " + e +
          "', 1)");
      SQL(std::string("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (") + e +
          ", 202401, 2)");
      SQL(std::string("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (") + e +
          ", 202401, 3, 4)");
    }
    // BDTIPOINTIR 0 makes plan 2 one that posts from the assessment; the reposting test adds a
    // plan with 1, under which nothing is posted.
    SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTIR) values (2, 0)");
    SQL("insert into OKA_BASE_TCONFIRLP (BDCODCONFIRLP, BDDESCIRLP, BDCOMPPELAAPU) values (1, 'Lucro presumido', "
        "true)");
    SQL("insert into OKA_BASE_TCONFIRLPQ (BDCODQIRLP, BDDESCQIRLP, BDCLASSIFICACAO, BDTIPO) values (1, 'IRPJ', '01', "
        "1)");
    SQL("insert into OKA_BASE_TCONFIRLPQ (BDCODQIRLP, BDDESCQIRLP, BDCLASSIFICACAO, BDTIPO) values (2, 'CSLL', '02', "
        "1)");
  }
  void TearDown() override {
    // Both checks run after each test on whatever the test leaves in the database, so a test that
    // inserts or deletes postings by hand must leave the books and links consistent.
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    TRegistroFuncoesFormula::Remove("VALORIRLP");
    // The sequencing switch belongs to the session and not to the fixture, so it is reset here;
    // otherwise a test that turns it on would change where later tests find their rows.
    DefineSequenciaRelatorioSessao(false);
  }

  // A formula of configuration 1: quadro, field, formula, increase item (0: none), accounting item.
  void Campo(int prQuadro, int prCampo, const std::string& prFormula, int prVinculo = 0, int prItem = 0) {
    // The field number is written twice, as BDNUMCAMPOIRLP and as BDNUMITEM, so each formula's
    // item number equals its field number.
    TTextoSQL w(
        "insert into OKA_BASE_TCONFIRLPFORM (BDCODCONFIRLP, BDCODQIRLP, BDNUMCAMPOIRLP, BDNUMITEM, BDFORMULAIRLP, "
        "BDCHAVEVINCITEM, BDCODITEMONLINE) values (1, ");
    w << prQuadro << ", " << prCampo << ", " << prCampo << ", ";
    // The formulas contain apostrophes, as in VALORIRLP('r8'), so they must go in as an SQL
    // literal and not as plain text.
    w.Literal(prFormula);
    w << ", ";
    if (prVinculo > 0)
      w << prVinculo;
    else
      w << "null";
    w << ", ";
    if (prItem > 0)
      w << prItem;
    else
      w << "null";
    w << ")";
    SQL(w.Texto());
  }
  // Maps a posting formula such as IRSOBREVENDAS(1) to a debit and a credit account. The row is
  // bound to plan 2, the plan SetUp gives both companies, so Conta can't be used for accounts of
  // another plan.
  void Conta(int prChave, const std::string& prFormula, int prDebito, int prCredito) {
    TTextoSQL w(
        "insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
        "BDCLASSIFBUSCA) values (");
    w << prChave << ", 2, ";
    w.Literal(prFormula);
    w << ", " << prDebito << ", " << prCredito << ", '03.002.000000007.000000001')";
    SQL(w.Texto());
  }
  // Returns a new manager each time, so state kept from an earlier run can't influence the next
  // one; only the database carries over. The tests pass 0 as prRefFim to assess the single month
  // prRefIni.
  TOKA_EMP_TIRLPGERMGR* Planilha(std::vector<int> prEmpresas, int prRefIni, int prRefFim,
                                 TTipoPerApuracao prPerApu = taTrimestral) {
    auto* w = TOKA_EMP_TIRLPGERMGR::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRefIni);
    w->SetRefFim(prRefFim);
    w->SetPerApu(prPerApu);
    w->SetInconsistencia(FLista);
    return w;
  }
  // Returns each posting as "debit/credit value", for instance "3501/2501 1000", sorted by account
  // so that the comparison doesn't depend on the order of insertion. While reading, it also checks
  // that each posting has exactly one row in the link table.
  std::vector<std::string> Lancamentos(int prEmpresa = 50) {
    std::vector<std::string> w;
    TTextoSQL s(
        "select L.BDDEBITO, L.BDCREDITO, L.BDVALOR, (select count(*) from TOL_OKA_EMP_TIRLPGER V where V.BDCODEMP = "
        "L.BDCODEMP and V.BDCHAVE = L.BDCHAVE) from QNAB_EMPRESAS_TLAN L where L.BDCODEMP = ");
    s << prEmpresa << " order by L.BDDEBITO, L.BDCREDITO";
    for (const auto& l : Con().ConsultaSQL(s.Texto())) {
      EXPECT_EQ(l[3].AsInt64Def(), 1) << "posting without its link row";
      w.push_back(l[0].AsStringDef() + "/" + l[1].AsStringDef() + " " + l[2].AsCurrency().ToString('.'));
    }
    return w;
  }
  std::string Erros() {
    std::string w;
    for (int i = 0; i < FLista->Count(); ++i) w += FLista->Items(i).FMensagem + "\n";
    return w;
  }
  // Reads one field's result of the quarterly kind, period code 8. Rows of the anticipated kind
  // have code 10 and need a query of their own.
  std::string Resultado(int prCampo, int prReferencia, int prEmpresa = 50) {
    return Valor("select BDVALOR from OKA_EMP_TIRLPGERREG where BDCODEMP = " + std::to_string(prEmpresa) +
                 " and BDCODPERIODO = 8 and BDNUMCAMPO = " + std::to_string(prCampo) +
                 " and BDREFERENCIA = " + std::to_string(prReferencia));
  }
  // prColuna is pasted into the statement as a column name, and the company is fixed at 50.
  std::string Receita(const std::string& prColuna, int prQuadro, int prReferencia) {
    return Valor("select " + prColuna + " from OKA_EMP_TIRLPGERREGRECEITAS where BDCODEMP = 50 and BDCODQIRLP = " +
                 std::to_string(prQuadro) + " and BDREFERENCIA = " + std::to_string(prReferencia));
  }
  // The IRPJ quadro (8 % and 32 % revenues, base, tax at 15 % of the base's text) and the CSLL quadro
  // (12 % revenue, base, contribution at 9 %).
  void ConfiguracaoMajoracao() {
    // The fourth argument ties a field to its role in the increase: here 2 and 4 mark the
    // revenues, 5 the base and 9 the tax. Without these links the fields are just ordinary
    // formulas.
    Campo(1, 1, "VALORIRLP('r8')", 2);
    Campo(1, 2, "VALORIRLP('r32')", 4);
    Campo(1, 3, "[1] * 0.08 + [2] * 0.32", 5);
    // Repeats the text of field 3 instead of referring to [3]. The difference is inserted by
    // searching for the base formula's text, so the two must stay identical, spaces included; a
    // change to one alone would leave the tax without the increase.
    Campo(1, 4, "([1] * 0.08 + [2] * 0.32) * 0.15", 9);
    Campo(2, 11, "VALORIRLP('c12')", 21);
    Campo(2, 12, "[11] * 0.12", 23);
    Campo(2, 13, "([11] * 0.12) * 0.09", 27);
  }
};

TEST_F(PlanilhaIRLP, AboveTheLimitThePartInExcessTakesTheIncreasedPresumptionAndTheDifferenceReachesLaterFormulas) {
  ConfiguracaoMajoracao();
  ValoresIRLP() = {{"r8", 1000000}, {"r32", 500000}, {"c12", 2000000}};
  auto* p = Planilha({50}, 202603, 0);
  p->Execute(FDono.get());
  // Revenue of 1,500,000 exceeds the limit of 1,250,000 by 250,000, shared in proportion to the
  // two revenues. 833,333.33 at 8 % + 416,666.67 at 32 % + 166,666.67 at 8.8 % + 83,333.33 at 35.2
  // % gives 244,000, against 240,000 without the increase.
  EXPECT_EQ(Resultado(3, 202603), "244000");
  EXPECT_EQ(Resultado(4, 202603), "36600");
  // The difference of 4,000 lands directly after the base's text, inside the parentheses, so the
  // 15 % applies to it as well: (240,000 + 4,000) * 0.15 = 36,600.
  EXPECT_EQ(p->GetFormulaExecucao(3), "([1] * 0.08 + [2] * 0.32 + Arredonda(4000 ,2)) * 0.15");
  // The configuration keeps its formula.
  EXPECT_EQ(Con().ValorSQL("select BDFORMULAIRLP from OKA_BASE_TCONFIRLPFORM where BDNUMCAMPOIRLP = 4").AsStringDef(),
            "([1] * 0.08 + [2] * 0.32) * 0.15");
  EXPECT_EQ(Receita("BDRECEITATRIMESTRE", 1, 202603), "1500000");
  EXPECT_EQ(Receita("BDEXCEDENTETRIMESTRE", 1, 202603), "250000");
  // The share within the limit: 1,000,000 / 1,500,000 of 1,250,000. BDBASE_8_8 holds the same two
  // thirds of the 250,000 in excess.
  EXPECT_EQ(Receita("BDBASE_8", 1, 202603), "833333.3333");
  EXPECT_EQ(Receita("BDBASE_32", 1, 202603), "416666.6667");
  EXPECT_EQ(Receita("BDBASE_8_8", 1, 202603), "166666.6667");
  EXPECT_EQ(Receita("BDBASE_35_2", 1, 202603), "83333.3333");
  EXPECT_EQ(Receita("BDBCGERAL", 1, 202603), "244000");
  EXPECT_EQ(Receita("BDVALORIRPJ", 1, 202603), "36600");
  EXPECT_EQ(Receita("BDRECEITAINFERIOR", 1, 202603), "0");
  // Checks two columns with one number: quarter 1 and limit code 1 make 11.
  EXPECT_EQ(Num("select BDTRIMESTRE * 10 + BDCODLIMITE from OKA_EMP_TIRLPGERREGRECEITAS where BDCODQIRLP = 1"), 11);
  // CSLL in the first quarter of 2026 keeps its base; left-over and accumulated revenue are 0.
  EXPECT_EQ(Resultado(12, 202603), "240000");
  EXPECT_EQ(Receita("BDRECEITAINFERIOR", 2, 202603), "0");
  EXPECT_EQ(Receita("BDRECEITAACUMULADA", 2, 202603), "0");
  // 2,000,000 * 0.12 * 0.09, without any increase although the revenue is above 1,250,000.
  EXPECT_EQ(Receita("BDVALORIRPJ", 2, 202603), "21600");
  // A second run of the quarter starts again from the configuration's formulas.
  Planilha({50}, 202603, 0)->Execute(FDono.get());
  EXPECT_EQ(Resultado(4, 202603), "36600");
  // One row for each quadro; a rerun that added rows instead of replacing them would give 4.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREGRECEITAS"), 2);
}

TEST_F(PlanilhaIRLP, NoIncreaseBefore2026InTheAnticipatedKindOrForACompanyThatLeavesItOut) {
  ConfiguracaoMajoracao();
  ValoresIRLP() = {{"r8", 1000000}, {"r32", 500000}, {"c12", 2000000}};
  // December 2025 closes the last quarter before the increase applies. The same revenues that give
  // 244,000 in March 2026 stay at 240,000, and no revenue row is written.
  Planilha({50}, 202512, 0)->Execute(FDono.get());
  EXPECT_EQ(Resultado(3, 202512), "240000");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREGRECEITAS"), 0);
  Planilha({50}, 202603, 0, taTrimestral_antecipado)->Execute(FDono.get());
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TIRLPGERREG where BDCODPERIODO = 10 and BDNUMCAMPO = 3"), "240000");
  // The exemption is set on company 51 only. Its tax stays at 240,000 * 0.15 = 36,000, which shows
  // that the later formula is left alone too.
  SQL("update TEMPRESAS set BDNAOMAJORARIRCSLL = true where BDCODEMP = 51");
  Planilha({51}, 202603, 0)->Execute(FDono.get());
  EXPECT_EQ(Resultado(3, 202603, 51), "240000");
  EXPECT_EQ(Resultado(4, 202603, 51), "36000");
}

TEST_F(PlanilhaIRLP, TheLimitLeftOverIsCarriedToTheNextQuarterAndCSLLIncreasesFromTheSecondQuarterOf2026) {
  ConfiguracaoMajoracao();
  // The IRPJ revenue differs by quarter through the keys with a month, while 'c12' has no month
  // and gives 2,000,000 in both quarters.
  ValoresIRLP() = {{"r8@202603", 1150000}, {"r8@202606", 1350000}, {"r32", 0}, {"c12", 2000000}};
  // The first quarter has to run before the second, because the second takes the unused 1,250,000
  // - 1,150,000 = 100,000 from what the first one stored.
  Planilha({50}, 202603, 0)->Execute(FDono.get());
  Planilha({50}, 202606, 0)->Execute(FDono.get());
  EXPECT_EQ(Receita("BDRECEITAINFERIOR", 1, 202603), "100000");
  EXPECT_EQ(Receita("BDRECEITAACUMULADA", 1, 202603), "1150000");
  // 1,350,000.00 is within 1,250,000.00 + 100,000.00: no excess.
  EXPECT_EQ(Resultado(3, 202606), "108000");
  EXPECT_EQ(Receita("BDEXCEDENTETRIMESTRE", 1, 202606), "0");
  // Accumulated over the quarters: 1,150,000 + 1,350,000.
  EXPECT_EQ(Receita("BDRECEITAACUMULADA", 1, 202606), "2500000");
  // CSLL: 1,250,000.00 at 12 % and 750,000.00 at 13.2 %.
  EXPECT_EQ(Resultado(12, 202606), "249000");
}

TEST_F(PlanilhaIRLP, InTheLastQuarterTheAdditionalOfTheEarlierQuartersIsDeductedAndSubtractedFromTheTotal) {
  Campo(1, 1, "VALORIRLP('r8')", 2);
  Campo(1, 2, "[1] * 0.08", 5);
  Campo(1, 3, "VALORIRLP('adicional')", 11);
  // Fields 4 and 5 have constant formulas, 0 and 1000, so any other result can only come from the
  // deduction that the links 13 and 16 bring about.
  Campo(1, 4, "0", 13);
  Campo(1, 5, "1000", 16);
  ValoresIRLP() = {{"r8", 100000}, {"adicional", 100}};
  // The quarters run in order because the last one adds up the additionals stored by the three
  // before it: 3 * 100 = 300, and 1000 - 300 = 700.
  for (int r : {202603, 202606, 202609, 202612}) Planilha({50}, r, 0)->Execute(FDono.get());
  EXPECT_EQ(Receita("BDVALORADICIONAL", 1, 202609), "100");
  // Before October nothing is deducted; in the last quarter the three earlier additionals.
  EXPECT_EQ(Resultado(4, 202609), "0");
  EXPECT_EQ(Resultado(5, 202609), "1000");
  EXPECT_EQ(Resultado(4, 202612), "300");
  EXPECT_EQ(Resultado(5, 202612), "700");
}

// The inserted result contains the base again, so a search that restarted at the beginning would
// never finish. The search has to go on behind the inserted text. The last case is the strictest:
// the base "1" also occurs inside "Arredonda(1234.5 ,2)", and that occurrence must not be
// extended.
TEST_F(PlanilhaIRLP, TheDifferenceIsInsertedAfterEveryOccurrenceOfTheBaseAndTheInsertionEnds) {
  struct {
    const char *Formula, *Base, *Esperado;
  } wCasos[] = {
      {"[3] * 0.15 + [3]", "[3]", "[3] + Arredonda(1234.5 ,2) * 0.15 + [3] + Arredonda(1234.5 ,2)"},
      {"[4] * 0.15", "[3]", "[4] * 0.15"},
      {"[3] * 0.15", "", "[3] * 0.15"},
      {"1 + 2", "1", "1 + Arredonda(1234.5 ,2) + 2"},
  };
  for (const auto& c : wCasos) {
    std::string w;
    // The amount loses its trailing zero on the way into the formula: 1234.50 becomes 1234.5.
    TOKA_EMP_TIRLPGERMGR::InserirValorNaFormula(c.Formula, c.Base, w, Currency::Parse("1234.50"));
    EXPECT_EQ(w, c.Esperado) << c.Formula;
  }
  // The formula language rounds with Arredonda.
  TParserYK wParser(nullptr);
  EXPECT_DOUBLE_EQ(wParser.Execute("Arredonda(2.345678 ,2)", 50, "202601", "", "", 6, "", "").AsFloat(), 2.35);
}

TEST_F(PlanilhaIRLP, WithReportSequencingTheQuarterlyRowsAreWrittenInTheQuartersLastMonth) {
  Campo(1, 1, "7");
  DefineSequenciaRelatorioSessao(true);
  Planilha({50}, 202401, 202403)->Execute(FDono.get());
  // January and February are inside the requested range but get no rows; the quarter's single row
  // is in March.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREG where BDREFERENCIA in (202401, 202402)"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREG where BDREFERENCIA = 202403"), 1);
  // The anticipated kind is not sequenced.
  Planilha({50}, 202404, 202405, taTrimestral_antecipado)->Execute(FDono.get());
  // One row for each of April and May, although neither month ends a quarter.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREG where BDCODPERIODO = 10"), 2);
}

TEST_F(PlanilhaIRLP, TheOtherKindIsAskedOncePerCompanyAndYesDeletesItsHeadersRowsAndPostings) {
  Campo(1, 1, "VALORIRLP('debito')", 0, 67);
  Conta(1, "IRSOBREVENDAS(1)", 3501, 2501);
  ValoresIRLP()["debito"] = 1000;
  // Leaves both companies with an anticipated assessment and its posting in February 2024, which
  // the quarterly run below finds and asks about.
  Planilha({50, 51}, 202402, 0, taTrimestral_antecipado)->Execute(FDono.get());
  ASSERT_EQ(Lancamentos(50), (std::vector<std::string>{"3501/2501 1000"}));
  // "Não" for company 50, "Sim" for 51.
  FResp.AddResposta(mrNo);
  FResp.AddResposta(mrYes);
  Planilha({50, 51}, 202401, 202406)->Execute(FDono.get());
  ASSERT_EQ(FResp.Dialogos().size(), 2u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "Existe apuração para esta empresa, porém no período \"Trimestral antecipado\".\rCaso dê continuidade ao "
            "processo, os registros de outros períodos serão perdidos.\rDeseja continuar?");
  // After "No" the company is skipped as a whole: its anticipated header stays and no quarterly
  // header is written for any month.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODEMP = 50 and BDCODPERIODO = 10"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODEMP = 50 and BDCODPERIODO = 8"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODEMP = 51 and BDCODPERIODO = 10"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREG where BDCODEMP = 51 and BDCODPERIODO = 10"), 0);
  // Without report sequencing each month from January to June has its own header, and below also
  // its own posting.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODEMP = 51 and BDCODPERIODO = 8"), 6);
  EXPECT_EQ(Lancamentos(51).size(), 6u);
  // "Sim p/ todos": asked once, for the first company.
  FResp.AddResposta(mrYesToAll);
  Planilha({50, 51}, 202401, 202402)->Execute(FDono.get());
  // The responder keeps the dialogs of earlier runs, so 3 means that this run showed just one.
  EXPECT_EQ(FResp.Dialogos().size(), 3u);
  EXPECT_EQ(FResp.RespostasPendentes(), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODPERIODO = 10"), 0);
  // One posting each for January and February. If the anticipated posting of February had survived
  // the deletion, there would be three.
  EXPECT_EQ(Lancamentos(50), (std::vector<std::string>{"3501/2501 1000", "3501/2501 1000"}));
}

TEST_F(PlanilhaIRLP, ALockedMonthRefusesTheDeleteAndTheCompanyIsSkippedWithTheReasonListed) {
  Campo(1, 1, "5");
  Planilha({50, 51}, 202402, 0, taTrimestral_antecipado)->Execute(FDono.get());
  // The lock names no user and no process, so it holds for this session. It covers February 2024,
  // the month of the anticipated assessment that would have to be deleted.
  SQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) values (1, 50, 3, "
      "'2024-02-01', '2024-02-29')");
  FResp.AddResposta(mrYesToAll);
  Planilha({50, 51}, 202401, 202403)->Execute(FDono.get());
  // The user agreed to the deletion, but the lock prevails. Header and rows both stay, so the
  // refusal leaves no half-deleted assessment.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODEMP = 50 and BDCODPERIODO = 10"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREG where BDCODEMP = 50 and BDCODPERIODO = 10"), 1);
  // January and March aren't locked, yet they are skipped too, because the two kinds may not stand
  // side by side for the company.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODEMP = 50 and BDCODPERIODO = 8"), 0);
  // The refusal for company 50 doesn't end the run; company 51 still gets its three months.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGER where BDCODEMP = 51 and BDCODPERIODO = 8"), 3);
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem,
            "Empresa 50: Período bloqueado: a apuração de outro período não pode ser excluída.");
}

// Unlike the deletion of the other kind, which lists a message and goes on with the next company,
// a rerun of a locked month raises an exception.
TEST_F(PlanilhaIRLP, ARerunOfALockedMonthIsRefusedAndKeepsItsRows) {
  Campo(1, 1, "5");
  Planilha({50}, 202402, 0)->Execute(FDono.get());
  SQL("insert into TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) values (1, 50, 3, "
      "'2024-02-01', '2024-02-29')");
  try {
    Planilha({50}, 202402, 0)->Execute(FDono.get());
    // Reached only if Execute doesn't throw; FAIL then ends the test, so the checks below don't
    // run on a wrong premise.
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.Message()), "Período bloqueado: a apuração de 02/2024 da empresa 50 não pode ser refeita.");
  }
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREG where BDCODEMP = 50 and BDREFERENCIA = 202402"), 1);
  // A lock of another user, or of another process, does not hold.
  SQL("update TBLOQUEIO_LANCAMENTO set BDCODUSU = 99");
  Planilha({50}, 202402, 0)->Execute(FDono.get());
  // The user is cleared first so that the process name alone decides whether the lock holds.
  SQL("update TBLOQUEIO_LANCAMENTO set BDCODUSU = null, BDPROCESSO = 'TfrOutraTela'");
  Planilha({50}, 202402, 0)->Execute(FDono.get());
  // The accepted reruns replaced the month's row and didn't add to it.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIRLPGERREG where BDCODEMP = 50 and BDREFERENCIA = 202402"), 1);
}

TEST_F(PlanilhaIRLP, AFormulaOfTheRetroactiveTaxAboveZeroSetsTheNoticeShownWithTheConsultation) {
  TRegistroFuncoesFormula::Registra("TTVALOIRLPRETROATIVO",
                                    [](const std::vector<Variant>&, const TContextoFormula&) {
                                      return Variant(ValoresIRLP()["retroativo"]);
                                    });
  // The blanks around the call are deliberate: the formula must be recognised with them.
  Campo(1, 1, " TTVALOIRLPRETROATIVO() ");
  auto* p = Planilha({50}, 202403, 0);
  p->Execute(FDono.get());
  // The map has no "retroativo" entry yet, so the function returns 0 and no notice is set. The
  // same manager then runs again with 12, which shows that the notice follows the latest value.
  EXPECT_TRUE(p->GetInconsistencia1332().empty());
  ValoresIRLP()["retroativo"] = 12;
  p->Execute(FDono.get());
  EXPECT_EQ(p->GetInconsistencia1332(),
            "Total da receita acumulada correspondente à presunção de 16% ultrapassou o limite de 120.000,00 e serão "
            "calculados com presunção de 32% a partir desta apuração, ao emitir o Darf será adicionado o valor do IR "
            "retroativo!");
  // Opening the consultation is what shows the notice; the responder records it as a list and not
  // as a dialog.
  p->GetObjCarregaForm();
  ASSERT_EQ(FResp.ListasMostradas().size(), 1u);
  EXPECT_NE(FResp.ListasMostradas()[0].find("ultrapassou o limite"), std::string::npos);
  // TearDown removes only VALORIRLP, so this function has to be removed by the test that
  // registered it.
  TRegistroFuncoesFormula::Remove("TTVALOIRLPRETROATIVO");
  // The companies with results, for the host's tree.
  const auto wEmpresas = Con().ConsultaSQL(p->GetDAOIRLPGERREG()->GetConsultaTreeViewGroupEmpresas(nullptr, 0, 0));
  // Company 51 exists but was never assessed here, so it doesn't appear.
  ASSERT_EQ(wEmpresas.size(), 1u);
  EXPECT_EQ(wEmpresas[0][1].AsStringDef(), "Serviços 50");
}

TEST_F(PlanilhaIRLP, TheCreditIsPostedWholeAndTheBalanceLimitedToTheDebitAndAMissingIRPJAccountStopsTheCSLL) {
  // Items 67, 68 and 70 feed the IRPJ debit, the IRPJ credit and the CSLL debit. The credit of
  // 1500 is larger than the debit of 1000 so that the limit on the balance shows.
  Campo(1, 1, "1000", 0, 67);
  Campo(1, 2, "1500", 0, 68);
  Campo(2, 11, "300", 0, 70);
  Conta(1, "IRSOBREVENDAS(1)", 3501, 2501);
  Conta(2, "IRCOMPENSADO(1)", 2501, 1501);
  Conta(3, "IRSALDOCREDOR(1)", 1502, 1501);
  Conta(4, "CSLLSOBREVENDAS(1)", 3502, 2502);
  Planilha({50}, 202403, 0)->Execute(FDono.get());
  // The credit is posted in full with 1500, while IRSALDOCREDOR is cut to the debit's 1000.
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1502/1501 1000", "2501/1501 1500", "3501/2501 1000",
                                                     "3502/2502 300"}))
      << Erros();
  // Takes away only the account of IRSALDOCREDOR. The CSLL account is still configured, yet the
  // rerun leaves no postings at all, neither new ones nor those of the first run, and lists one
  // accounting error.
  SQL("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 3");
  Planilha({50}, 202403, 0)->Execute(FDono.get());
  EXPECT_TRUE(Lancamentos().empty());
  EXPECT_EQ(FLista->CountErrosContabeis(), 1) << Erros();
  EXPECT_NE(Erros().find("IRSALDOCREDOR(1)"), std::string::npos);
}

TEST_F(PlanilhaIRLP, RepostingRunsOnlyUnderAPlanThatPostsFromTheAssessment) {
  Campo(1, 1, "1000", 0, 67);
  Conta(1, "IRSOBREVENDAS(1)", 3501, 2501);
  // Written without Conta because it belongs to plan 6. Its accounts 3509/2509 differ from plan
  // 2's 3501/2501, so a posting shows which plan produced it.
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
      "values (9, 6, 'IRSOBREVENDAS(1)', 3509, 2509)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTIR) values (6, 0)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTIR) values (7, 1)");
  Planilha({50}, 202403, 0)->Execute(FDono.get());
  // The order matters: plan 6 leaves a posting behind, and plan 7, with BDTIPOINTIR 1, then has
  // something to remove.
  for (int wPlano : {6, 7}) {
    auto* r = TOKA_EMP_TIRLPGERMGR::CreateMgr(FDono.get(), true);
    TProcessoRecontabilizacaoMGR wProcesso(FDono.get(), &Con());
    // The callback supplies the script that deletes the manager's intermediate rows for the
    // period. It receives the plan before the company, in the order dates, plan, company.
    wProcesso.AddDAO(r,
                     [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
    // Returns true under plan 7 as well: a plan without postings from the assessment isn't an
    // error.
    EXPECT_TRUE(wProcesso.Executa(50, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wPlano, FLista)) << Erros();
    if (wPlano == 6) {
      // A single posting on plan 6's accounts means that the one made under plan 2 was replaced
      // and not left beside it.
      EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"3509/2509 1000"}));
    }
  }
  // Under a plan that does not post from the assessment the period's postings are removed.
  EXPECT_TRUE(Lancamentos().empty());
}
