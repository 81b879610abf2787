// On-line accounting of the per-CFOP lines of readings: postings of a save, staged postings of an
// import with their re-keying, and the re-accounting of a period.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/DateTime.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace redz_varcfop_online_test {

// Fixture for saves and re-accounting. SetUp leaves company 1 on plan 5 with one reading, key 70,
// and accounts for the net value and ICMS of nature 5102000. A test adds its lines with Linha,
// obtains a manager from Gerente, runs Contabiliza and compares the rows of QNAB_EMPRESAS_TLAN.
// Lines have to be inserted before Gerente is called, because it runs its queries at once.
class RedZOnline_C38 : public ::testing::Test {
protected:
  // Declared before the owner, so the managers held by FDono are released before the database they
  // query.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Valor(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }
  // Flattens each row into one string, columns joined by "|", so a whole result compares in a
  // single assertion. A null becomes "-", which keeps a posting with no account on one side
  // distinct from one whose account is 0.
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(s)) {
      std::string t;
      for (size_t i = 0; i < r.size(); ++i) t += (i ? "|" : "") + (r[i].IsNull() ? std::string("-") : r[i].AsString());
      w.push_back(t);
    }
    return w;
  }
  // Configures a formula for plan 5 only; tests that need accounts in plan 6 insert them by hand.
  // An account of 0 means the side is not configured, as the REDZDESC cases rely on.
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred, int prPartD = 0) {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCONTAPARTD) values (" +
         std::to_string(prChave) + ", 5, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
         std::to_string(prCred) + ", " + std::to_string(prPartD) + ")");
  }
  // The amounts are text because they go into the SQL unchanged, which avoids any floating-point
  // rounding of cents. The COFINS value is fixed at 0, so no test built on this helper expects a
  // COFINS posting.
  void Linha(int prChave, int prOrdem, int prNat, int prCond, int prTer, int prSCP, const char* prContab,
             const char* prICMS = "0", const char* prST = "0", const char* prPIS = "0") {
    Exec("insert into OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, BDCODTER, "
         "BDCODSCP, BDVLRCONTAB, BDVLRICMS, BDVLRST, BDVLRPIS, BDVLRCOFINS) values (1, " +
         std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", " + std::to_string(prNat) + ", " +
         std::to_string(prCond) + ", " + std::to_string(prTer) + ", " + std::to_string(prSCP) + ", " + prContab +
         ", " + prICMS + ", " + prST + ", " + prPIS + ", 0)");
  }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Loja')");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (9, 'SCP da loja')");
    // Plan 5 starts at 202401, so it covers all the 2024 readings of these tests until one of them
    // adds a later reference.
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 5)");
    Exec("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
         "values (5, 0, 0, 0)");
    // Standard plan 3 and history 4 reappear in the postings, as the "20|100|3|4" row of the
    // discount test shows.
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4)");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) values (5102000, 'TRUE')");
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) values (5405000, 'TRUE')");
    // The one nature marked as not posting; the period re-accounting has to leave its line out.
    Exec("insert into OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) values (5949000, 'FALSE')");
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPINI, BDNUMCUPFIN, BDPOSCRZ) "
         "values (1, 70, '2024-03-05', 10, 20, 3)");
    Conta(1, "NATVLAN(5102000)", 101, 201);
    Conta(2, "NATVICMS(5102000)", 102, 202);
  }

  // A read-only manager of the reading's lines, its reading as parent.
  TOKA_EMP_TREDZVARCFOPMGR* Gerente(int prChave = 70) {
    auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpTable, false);
    auto* h = TDAOFactory::Create(FDono.get(), "dmYKEmpresaConsulta", "tbRedZ_C38", "OKA_EMP_TREDZ", 0, tpTable, "");
    h->CommandText("select * from OKA_EMP_TREDZ where BDCODEMP = 1 and BDCHAVE = " + std::to_string(prChave));
    // The reading is attached as parent before anything is posted: these tests set neither its
    // date nor its last coupon on the manager, yet the postings carry coupon 20 as document.
    m->SetDAOPai(h);
    m->GetConsultaVarCFOP(1, prChave);
    m->SetValoresCompHistorico();
    return m;
  }
  // Posts the lines and writes what the accounting object queued.
  void Contabiliza(TOKA_EMP_TREDZVARCFOPMGR* m, Currency prDesconto = Currency()) {
    // The discount belongs to the reading, not to a line, so it is handed over before the run. The
    // default argument is zero, meaning no discount.
    m->SetDescontoRedz(prDesconto);
    m->ExecutaContabilizacao(m, false);
    m->GetContabilizacao()->ExecutaInsert_Adicional();
  }
  // company|debit|credit|cents of each posting, in key order.
  std::vector<std::string> Lancamentos() {
    // Values are multiplied by 100 and cast to integer so that they compare as exact text: 1.65
    // reads as 165, whatever decimal format the database would use.
    return Linhas("select BDCODEMP, BDDEBITO, BDCREDITO, cast(BDVALOR * 100 as integer) from QNAB_EMPRESAS_TLAN "
                  "order by BDCHAVE");
  }
};

// ---- companions by mode ----------------------------------------------------------------------------

TEST_F(RedZOnline_C38, CompanionsOfEachModeAndTheImportsOnLineManagersInTheirPositions) {
  // The flags decide the companions. With the third argument true the manager works for the
  // import: it has the on-line managers by position and no apportionment companion. With only the
  // second true it has cost centres and apportionment but no on-line managers, and with both false
  // it has neither companion.
  auto* i = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, true, tpMemory, true);
  ASSERT_NE(i->GetDAOOnline(TOKA_EMP_TREDZVARCFOPMGR::cOnlineLancamentos), nullptr);
  EXPECT_TRUE(i->GetDAOOnline(0)->InheritsFrom("TLancamentoOnlineMGR"));
  EXPECT_EQ(i->GetDAOOnline(0)->GetDataSetName(), "TBLancamentoOnlineSAI");
  EXPECT_EQ(i->GetDAOOnline(0)->GetTableName(), "QNAB_EMPRESAS_TLAN");
  EXPECT_TRUE(i->GetDAOOnline(1)->InheritsFrom("TTOL_OKA_EMP_TREDZVARCFOPMGR"));
  EXPECT_EQ(i->GetDAOOnline(2)->GetTableName(), "TOL_UPDATE_CONTA");
  // The E115 values and their links to the lines.
  ASSERT_NE(i->GetDAOOnline(3), nullptr);
  EXPECT_TRUE(i->GetDAOOnline(3)->InheritsFrom("TOKA_EMP_TAJUICMSE115MGR"));
  ASSERT_NE(i->GetDAOOnline(4), nullptr);
  EXPECT_TRUE(i->GetDAOOnline(4)->InheritsFrom("TTOL_OKA_EMP_TREDZE115MGR"));
  // None of them is a child posted with the lines.
  for (TDAOFactory* a : i->GetAggregates()) EXPECT_EQ(a->GetTableName().find("TLAN"), std::string::npos);
  EXPECT_NE(i->GetOKA_EMP_TMOVCCPADRAO(), nullptr);
  EXPECT_EQ(i->GetOKA_EMP_TMOVRATPADRAO(), nullptr);

  auto* e = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, false, tpMemory, false);
  EXPECT_EQ(e->GetDAOOnline(0), nullptr);
  EXPECT_NE(e->GetOKA_EMP_TMOVCCPADRAO(), nullptr);
  EXPECT_NE(e->GetOKA_EMP_TMOVRATPADRAO(), nullptr);
  auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpMemory, false);
  EXPECT_EQ(m->GetOKA_EMP_TMOVCCPADRAO(), nullptr);
  EXPECT_EQ(m->GetOKA_EMP_TMOVRATPADRAO(), nullptr);
}

TEST_F(RedZOnline_C38, ThePisCofinsScreenTakesTheManagerItsValueEditAndCompanyEdit) {
  auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, false, tpMemory, false);
  TEdit_Codigo_Search_KVT wEmp(FDono.get());
  TCustomEdit wValor(FDono.get());
  m->SetCODEMP_MGR(&wEmp);
  m->SetVlrContab(&wValor);
  std::vector<TObjetoTela> wObjetos;
  // The registered function holds a reference to the local wObjetos, so it is removed again before
  // the test ends; a later call would otherwise write to a vector that no longer exists. The
  // screen receives its objects by position, hence the checks of order as well as identity.
  TPackagesUtil::RegistraTela("TfrPisCofinsLucroReal", [&](const TPedidoTela& p) { wObjetos = p.FObjetos; });
  m->ShowPisCofinsLR(FDono.get());
  TPackagesUtil::RemoveTela("TfrPisCofinsLucroReal");
  ASSERT_EQ(wObjetos.size(), 3u);
  EXPECT_EQ(wObjetos[0].FComponente, m);
  EXPECT_EQ(wObjetos[1].FComponente, &wValor);
  EXPECT_EQ(wObjetos[2].FComponente, &wEmp);
}

// ---- postings of a save -------------------------------------------------------------------------------

TEST_F(RedZOnline_C38, LinesOfOneNatureMakeOneGroupAndAnApportionedLineIsAGroupWithoutNetPosting) {
  // Two lines with equal nature, condition, participant and SCP fall into one group: net 100 + 50
  // = 150 and ICMS 18 + 9 = 27. Each total makes one posting, and its link carries order 1, the
  // first line of the group.
  Linha(70, 1, 5102000, 0, 0, 0, "100.00", "18.00");
  Linha(70, 2, 5102000, 0, 0, 0, "50.00", "9.00");
  auto* m = Gerente();
  m->SetLancamentoManual(true);  // the groups stay for the host
  Contabiliza(m);
  ASSERT_NE(m->GetListaCFOPAgrupada(), nullptr);
  ASSERT_EQ(m->GetListaCFOPAgrupada()->size(), 1u);
  EXPECT_EQ(m->GetListaCFOPAgrupada()->at(0).Chave, "5102000.0.0.0");
  EXPECT_EQ(m->GetListaCFOPAgrupada()->at(0).ValorLiquido, Currency::Parse("150"));
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1|101|201|15000", "1|102|202|2700"}));
  EXPECT_EQ(Linhas("select BDCHAVECFOP, BDORDEMVARCFOP, BDFORMULA from TOL_OKA_EMP_TREDZVARCFOP order by BDCHAVE"),
            (std::vector<std::string>{"70|1|NATVLAN(5102000)", "70|1|NATVICMS(5102000)"}));

  // The second line apportioned: a group of its own, posting its ICMS but no net value.
  Exec("delete from TOL_OKA_EMP_TREDZVARCFOP");
  Exec("insert into OKA_EMP_TMOVRATREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMRAT) values (1, 70, 2, 1)");
  auto* r = Gerente();
  r->SetLancamentoManual(true);
  Contabiliza(r);
  ASSERT_EQ(r->GetListaCFOPAgrupada()->size(), 2u);
  EXPECT_EQ(r->GetListaCFOPAgrupada()->at(1).Chave, "5102000.0.0.0.2");
  EXPECT_TRUE(r->GetListaCFOPAgrupada()->at(1).OnlinePorRateio);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1|101|201|10000", "1|102|202|1800", "1|102|202|900"}));
}

TEST_F(RedZOnline_C38, TheDiscountGoesToTheFirstGroupOnlyAndWithoutADebitAccountIsNotPosted) {
  Conta(3, "NATVLAN(5405000)", 111, 211);
  Conta(4, "REDZDESC", 301, 0);
  Linha(70, 1, 5102000, 0, 0, 0, "100.00");
  Linha(70, 2, 5405000, 0, 0, 0, "40.00");
  // The first group becomes a compound entry: credit 110 to account 201 against debits of 100 to
  // 101 and 10 to 301, so both sides still agree. The second group keeps its plain 40, since
  // taking the discount there too would count it twice.
  Contabiliza(Gerente(), Currency::Parse("10"));
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1|-|201|11000", "1|101|-|10000", "1|301|-|1000",
                                                     "1|111|211|4000"}));
  // One transaction for the reading, the last coupon as document, kind 100.
  EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN"), 1);
  EXPECT_EQ(Linhas("select distinct BDDCTO, BDTIPOLAN, BDCODPLAPADRAO, BDCODHIST from QNAB_EMPRESAS_TLAN"),
            (std::vector<std::string>{"20|100|3|4"}));

  Exec("delete from TOL_OKA_EMP_TREDZVARCFOP");
  // Without a debit account the discount disappears altogether: the first group goes back to a
  // single entry of 100. Crediting 110 while leaving out the debit of 10 would unbalance the
  // transaction.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTADEBPROV = 0 where BDFORMULA = 'REDZDESC'");
  Contabiliza(Gerente(), Currency::Parse("10"));
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1|101|201|10000", "1|111|211|4000"}));
}

// Type 1 in plan 5 takes ICMS out of the entry, so its posting depends on the guide test. The
// ICMS-ST of 5.00 stays unposted even though accounts 103 and 203 are configured for it and the
// guide test passes.
TEST_F(RedZOnline_C38, IcmsOutsideTheEntryIsPostedOnlyByTheGuideTestAndIcmsStNever) {
  Conta(5, "NATVICMSST(5102000)", 103, 203);
  Exec("update TPLANO_CONF_ONLINE set BDTIPOINTICMS = 1 where BDCODPLANOONLINE = 5");
  // The guide test reads the plan of the company registry (6, ICMS at the entry) and the company's
  // federal data.
  Exec("update TEMPRESAS_REF set BDCODPLANOONLINE = 6");
  Exec("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (6, 0)");
  Exec("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDCONTABGUIAMUN) values (1, 202401, 'TRUE')");
  Exec("insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (1, 202401, 1)");
  Linha(70, 1, 5102000, 0, 0, 0, "100.00", "18.00", "5.00");
  auto* m = Gerente();
  // The guide test is lazy: creating the manager does not query, the first posting does.
  EXPECT_EQ(m->GetQtdConsultasGuia(), 0);
  Contabiliza(m);
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1|101|201|10000", "1|102|202|1800"}));
  // The same company and month do not query again; another month does.
  EXPECT_EQ(m->GetQtdConsultasGuia(), 1);
  // 202403 is the month of the reading, already answered while posting, so the counter stays at 1.
  // Asking for 202404 raises it to 2.
  EXPECT_TRUE(m->ContabilizaGuiaSN(1, 202403));
  EXPECT_EQ(m->GetQtdConsultasGuia(), 1);
  m->ContabilizaGuiaSN(1, 202404);
  EXPECT_EQ(m->GetQtdConsultasGuia(), 2);

  struct TCaso {
    const char* Ajuste;
  };
  // Both settings are first put back to their passing values and then one is broken, which shows
  // that either condition alone stops the ICMS. Each case takes a new manager, because the one
  // above would answer 202403 from what it already knows and miss the update.
  for (const TCaso& c : {TCaso{"update OKA_BASE_TEMPPARFED set BDCONTABGUIAMUN = 'FALSE'"},
                         TCaso{"update TENQFED set BDCODENQFED = 3"}}) {
    SCOPED_TRACE(c.Ajuste);
    Exec("delete from TOL_OKA_EMP_TREDZVARCFOP");
    Exec("update OKA_BASE_TEMPPARFED set BDCONTABGUIAMUN = 'TRUE'");
    Exec("update TENQFED set BDCODENQFED = 1");
    Exec(c.Ajuste);
    Contabiliza(Gerente());
    EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1|101|201|10000"}));
  }
}

TEST_F(RedZOnline_C38, NatureFormulasFollowTheConditionOfTheGroup) {
  Linha(70, 1, 5405000, 1, 0, 0, "0", "0", "7.00");
  Linha(70, 2, 5102000, 3, 0, 0, "10.00");
  auto* m = Gerente();
  TInconsistencias_KVT wLista(nullptr);
  m->SetInconsistencias(&wLista);
  Contabiliza(m);
  std::string wTexto;
  for (const auto& l : wLista.LinhasExibicao()) wTexto += l + "\n";
  // A term sale with ST asks the term formula of ST of its nature; condition 3 has no prefix.
  EXPECT_NE(wTexto.find("NATPICMSST(5405000)"), std::string::npos) << wTexto;
  EXPECT_NE(wTexto.find("fórmula (5102000)"), std::string::npos) << wTexto;
  EXPECT_EQ(wLista.CountErrosContabeis(), 2);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
}

TEST_F(RedZOnline_C38, AnScpLinePostsItsShareInTheScpCompanyAndItsIcmsInTheCompanyAndASaveAgainReplacesThem) {
  Conta(6, "NATVPIS(5102000)", 104, 204);
  // Links SCP 2 of company 1 to company 9, where the net value and PIS of its lines are posted;
  // ICMS remains in company 1.
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 2, 202401, 'SCP', 9)");
  Linha(70, 1, 5102000, 0, 0, 2, "100.00", "18.00", "0", "1.65");
  // The second pass saves the same line again with a new manager. The expected list is the same
  // three postings, not six, so the save has to remove the earlier ones before writing.
  for (int i = 0; i < 2; ++i) {
    auto* m = Gerente();
    // ContabilizaLancamento works on the bound grid, and the save releases it, so the binding has
    // to be made again before each save. Here the manager serves as its own grid source.
    m->SetDaoFactoryGridCadMemory(m);
    ASSERT_TRUE(m->OnLine());
    EXPECT_FALSE(m->ContabilizaLancamento());  // the grid is unbound after the save
    m->GetContabilizacao()->ExecutaInsert_Adicional();
    EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"9|101|201|10000", "1|102|202|1800", "9|104|204|165"}));
  }
  // In a link BDCODEMP stays the company of the line, while BDCODEMPNAB names the company that
  // received the posting. The two differ for the SCP share, and both are needed to find the
  // posting again.
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODEMPNAB, BDFORMULA from TOL_OKA_EMP_TREDZVARCFOP order by BDCHAVE"),
            (std::vector<std::string>{"1|9|NATVLAN(5102000)", "1|1|NATVICMS(5102000)", "1|9|NATVPIS(5102000)"}));
  // One transaction: the SCP's company and the reading.
  EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN"), 1);
}

TEST_F(RedZOnline_C38, ACostCentreShareSplitsTheNetValueAndItsPercentageOfTheTaxes) {
  Linha(70, 1, 5102000, 0, 0, 0, "100.00", "25.00");
  // The share has a value and a percentage, and both are used: the net posting takes the stored
  // 40.00, while the ICMS takes 40% of 25.00, which is 10.00. Each share appears once for the
  // debit and once for the credit side. The remaining 60% has no centre and produces no rows.
  Exec("insert into OKA_EMP_TMOVCCREDZ (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, BDCODCENTRO, BDCODTPCC, "
       "BDPERCENTUAL, BDVALOR) values (1, 70, 1, 1, 7, 1, 40, 40.00)");
  auto* m = Gerente();
  // The cost centres are loaded into the companion by hand before posting, standing in for the
  // shares that the entry screen would hold.
  m->GetOKA_EMP_TMOVCCPADRAO()->CarregaLinhasBanco(FBanco.Conexao(), 1, 70);
  Contabiliza(m);
  EXPECT_EQ(Linhas("select cast(l.BDVALOR * 100 as integer), c.BDCODCENTRO, c.BDDEBCRED, "
                   "cast(c.BDVALOR * 100 as integer) from QNAB_EMPRESAS_TLANCC c join QNAB_EMPRESAS_TLAN l on "
                   "(l.BDCODEMP = c.BDCODEMP and l.BDCHAVE = c.BDCHAVE) order by l.BDCHAVE, c.BDDEBCRED desc"),
            (std::vector<std::string>{"10000|7|D|4000", "10000|7|C|4000", "2500|7|D|1000", "2500|7|C|1000"}));
}

TEST_F(RedZOnline_C38, ACompanyWithoutAnOnLinePlanGetsNoPostingsNorMessages) {
  // No plan means the company does not use on-line accounting, so the run is silent. This differs
  // from a plan that lacks a formula, which is reported as an accounting error.
  Exec("delete from OKA_EMP_TPARLANCAMENTOS");
  Linha(70, 1, 5102000, 0, 0, 0, "100.00", "18.00");
  auto* m = Gerente();
  TInconsistencias_KVT wLista(nullptr);
  m->SetInconsistencias(&wLista);
  Contabiliza(m);
  EXPECT_EQ(wLista.Count(), 0);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
}

// ---- import ---------------------------------------------------------------------------------------

class RedZOnlineImp_C38 : public RedZOnline_C38 {
protected:
  // The import's manager keeps its lines in memory, and its postings and links are staged in its
  // on-line managers: position 0 the postings, 1 the links to the lines, 2 the links to the
  // account configuration. Nothing reaches the server until those are committed.
  TOKA_EMP_TREDZVARCFOPMGR* FImp = nullptr;
  // The readings, parent of the staged lines. Its cursor must stand on the reading of the line
  // being checked.
  TDAOFactory* FCab = nullptr;
  TObjListaDAOConsulta FConsulta{nullptr};

  void SetUp() override {
    RedZOnline_C38::SetUp();
    Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPINI, BDNUMCUPFIN, BDVALDESCICMS) "
         "values (1, 71, '2024-03-06', 21, 30, 0)");
    FImp = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, true, tpMemory, false);
    // "first 0" brings the columns without any row, so the import starts empty but with the full
    // structure. BDINCONSISTENTE is added as an extra column because the table has to offer a
    // place to mark a rejected line.
    FImp->CommandText("select first 0 v.*, cast(null as varchar(1)) as BDINCONSISTENTE from OKA_EMP_TREDZVARCFOP v");
    FCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaConsulta", "tbRedZImp_C38", "OKA_EMP_TREDZ", 0, tpTable, "");
    FCab->CommandText("select * from OKA_EMP_TREDZ order by BDCHAVE");
    FImp->SetDAOPai(FCab);
  }
  // Stages one line the way an import does, appended and posted in memory. Condition is 0 and no
  // SCP is set, so two lines of the same nature differ only by participant and values.
  void Staged(int prChave, int prOrdem, int prNat, int prTer, const char* prContab, const char* prICMS = "0") {
    FImp->Append();
    FImp->SetCODEMP(1);
    FImp->SetCHAVE(prChave);
    FImp->SetORDEMVARCFOP(prOrdem);
    FImp->SetCODNAT(prNat);
    FImp->SetCONDPGTO(0);
    FImp->SetCODTER(prTer);
    FImp->SetVLRCONTAB(Currency::Parse(prContab).ToDouble());
    FImp->SetVLRICMS(Currency::Parse(prICMS).ToDouble());
    FImp->Post();
  }
  // The import's checks of every staged line, its reading current.
  void Checa(TInconsistencias_KVT& prLista) {
    // Run once before the loop, as the start of the whole check rather than of one line.
    FImp->GetInicioProcessoInconsistencia(&prLista);
    for (int i = 1; i <= FImp->RecordCount(); ++i) {
      FImp->SetRecNo(i);
      // Moves the parent to the reading of this line first, since date, coupon and discount come
      // from there. A failed search leaves Checa only; the calling test goes on with whatever was
      // staged so far.
      ASSERT_TRUE(FCab->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(FImp->GetCHAVE())}));
      // Clears the mark left by the line before, so each line is judged from a clean state.
      FImp->SetLancOnLineInconsistente(false);
      FImp->GetInconsistenciaRegistroDAO(&prLista);
    }
  }
  // Reads a staged table as text, with the fields separated by ";" in prCampos and nulls shown as
  // "-". The loop takes the last name too: for "BDCHAVE;BDVALOR", 15 characters long, wIni goes 0,
  // 8, 16 and stops after two fields. It leaves the cursor at the end, so code that needs the
  // first row must call First again.
  std::vector<std::string> Staged(int prPosicao, const std::string& prCampos) {
    std::vector<std::string> w;
    TDAOFactory* d = FImp->GetDAOOnline(prPosicao);
    for (d->First(); !d->Eof(); d->Next()) {
      std::string t;
      size_t i = 0, wIni = 0;
      while (wIni <= prCampos.size()) {
        size_t wFim = prCampos.find(';', wIni);
        if (wFim == std::string::npos) wFim = prCampos.size();
        TField& f = d->FieldByName(prCampos.substr(wIni, wFim - wIni));
        t += (i++ ? "|" : "") + (f.IsNull() ? std::string("-") : f.AsString());
        wIni = wFim + 1;
      }
      w.push_back(t);
    }
    return w;
  }
};

TEST_F(RedZOnlineImp_C38, AReadingWhoseFirstLineIsInconsistentIsAccountedAtItsSecondWithAllItsLines) {
  FImp->SetObjListaDaoConsulta(&FConsulta);
  FImp->SetDAONaturezaExistentes(TTextoSQL());
  Staged(70, 1, 0, 0, "5.00");
  Staged(70, 2, 5102000, 0, "100.00", "18.00");
  Staged(70, 3, 5102000, 0, "20.00");
  TInconsistencias_KVT wLista(nullptr);
  Checa(wLista);
  // The line of nature 0 is reported; its group has no configuration (an accounting error).
  EXPECT_EQ(wLista.CountAtencao(), 1);
  // Staged postings have provisional numbers: keys count from 0, transactions from 1, and the
  // transaction stays open (FALSE) until the server keys are assigned.
  EXPECT_EQ(Staged(0, "BDCHAVE;BDDEBITO;BDCREDITO;BDVALOR;BDTRANSACAO;BDTRANFECHADA;BDTIPOLAN;BDDCTO"),
            (std::vector<std::string>{"0|101|201|120|1|FALSE|100|20", "1|102|202|18|1|FALSE|100|20"}));
  EXPECT_EQ(Staged(1, "BDCHAVE;BDCHAVECFOP;BDORDEMVARCFOP;BDFORMULA"),
            (std::vector<std::string>{"0|70|2|NATVLAN(5102000)", "1|70|2|NATVICMS(5102000)"}));
  EXPECT_EQ(Staged(2, "BDCHAVELAN;BDCODPLANOONLINE;BDCHAVE"), (std::vector<std::string>{"0|5|1", "1|5|2"}));
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
}

TEST_F(RedZOnlineImp_C38, ParticipantsOfALineSplitTheNetPostingAndADiscountWithoutDebitAccountIsNotPosted) {
  // With this setting the debit account is kept by participant, so the group's net of 130 is
  // posted as 100 for participant 12 and 30 for participant 0. The credit account has no such
  // setting and its participant stays null.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTAPARTD = 1 where BDFORMULA = 'NATVLAN(5102000)'");
  Conta(4, "REDZDESC", 0, 0);
  // At import the discount is read from the reading itself. REDZDESC has no debit account, so the
  // 10 is left out and the first posting remains 100 instead of 110.
  Exec("update OKA_EMP_TREDZ set BDVALDESCICMS = 10 where BDCHAVE = 70");
  Staged(70, 1, 5102000, 12, "100.00");
  Staged(70, 2, 5102000, 0, "30.00");
  TInconsistencias_KVT wLista(nullptr);
  Checa(wLista);
  EXPECT_EQ(Staged(0, "BDVALOR;BDCODTERCEIROD;BDCODTERCEIROC"),
            (std::vector<std::string>{"100|12|-", "30|0|-"}));
}

TEST_F(RedZOnlineImp_C38, NoIcmsOutsideTheEntryAndTwoReadingsTakeConsecutiveTransactionsAndKeysAfterTheServerKeys) {
  // Each reading opens one transaction for its net and ICMS postings, giving transactions 1, 1, 2,
  // 2 over keys 0 to 3.
  Staged(70, 1, 5102000, 0, "100.00", "18.00");
  Staged(71, 1, 5102000, 0, "50.00", "9.00");
  TInconsistencias_KVT wLista(nullptr);
  Checa(wLista);
  EXPECT_EQ(Staged(0, "BDCHAVE;BDVALOR;BDTRANSACAO"),
            (std::vector<std::string>{"0|100|1", "1|18|1", "2|50|2", "3|9|2"}));
  EXPECT_EQ(FImp->GetQtdTransacoes(), 2);

  // The server keys: readings 70 and 71 become 5070 and 5071.
  FCab->SetName("MRC");
  // Maps each key of the imported file to the key the server gave the reading. The links to the
  // lines must follow this map, or they would point to readings 70 and 71 instead of 5070 and
  // 5071.
  FCab->AddChaveImportacao("70", 5070);
  FCab->AddChaveImportacao("71", 5071);
  // SetDAOPai told the lines who their parent is; this makes them reachable from the parent as
  // well, since the re-keying below is given only FCab.
  FCab->AddAggregateDAO(FImp);
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (2, 'Matriz')");
  Exec("update TEMPRESAS set BDCODMATRIZ = 2 where BDCODEMP = 1");
  TOKA_EMP_TREDZVARCFOPMGR::SetChaveVarCFOPOnLineImportacao(FDono.get(), {FCab});
  const auto wLan = Staged(0, "BDCHAVE;BDTRANSACAO;BDTRANFECHADA");
  ASSERT_EQ(wLan.size(), 4u);
  TDAOFactory* L = FImp->GetDAOOnline(0);
  L->First();
  // The server's next keys are not known beforehand, so the first row supplies the base and the
  // rest are checked as offsets: keys +0 to +3, transactions +0, +0, +1, +1. The grouping by
  // reading survives the change and the transactions are now closed.
  const int wChave0 = L->FieldByName("BDCHAVE").AsInteger();
  const int wTrans0 = L->FieldByName("BDTRANSACAO").AsInteger();
  EXPECT_GT(wChave0, 0);
  EXPECT_EQ(wLan, (std::vector<std::string>{
                      std::to_string(wChave0) + "|" + std::to_string(wTrans0) + "|TRUE",
                      std::to_string(wChave0 + 1) + "|" + std::to_string(wTrans0) + "|TRUE",
                      std::to_string(wChave0 + 2) + "|" + std::to_string(wTrans0 + 1) + "|TRUE",
                      std::to_string(wChave0 + 3) + "|" + std::to_string(wTrans0 + 1) + "|TRUE"}));
  EXPECT_EQ(Staged(1, "BDCHAVE;BDCHAVECFOP"),
            (std::vector<std::string>{std::to_string(wChave0) + "|5070", std::to_string(wChave0 + 1) + "|5070",
                                      std::to_string(wChave0 + 2) + "|5071", std::to_string(wChave0 + 3) + "|5071"}));
  // The configuration links shift by the same offset as the postings, otherwise they would keep
  // the provisional keys 0 to 3.
  EXPECT_EQ(Staged(2, "BDCHAVELAN"),
            (std::vector<std::string>{std::to_string(wChave0), std::to_string(wChave0 + 1),
                                      std::to_string(wChave0 + 2), std::to_string(wChave0 + 3)}));
  // Written by the import's confirmation, the postings keep their links.
  for (int p : {0, 1, 2}) FImp->GetDAOOnline(p)->CommitRetanning();
  // Joins the three tables by the new keys. All four postings are found only if every one has both
  // its links, so a single missed re-keying would lower the count.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TREDZVARCFOP t on (t.BDCODEMP = "
                  "l.BDCODEMP and t.BDCHAVE = l.BDCHAVE) join TOL_UPDATE_CONTA u on (u.BDCODEMP = l.BDCODEMP and "
                  "u.BDCHAVELAN = l.BDCHAVE) where l.BDTRANFECHADA = 'TRUE'"),
            4);

  // A company posting ICMS outside its entries gets no ICMS posting at import, whatever its guide.
  Exec("update TPLANO_CONF_ONLINE set BDTIPOINTICMS = 1");
  auto* n = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, true, tpMemory, false);
  // The helpers work on FImp, so the new manager takes its place, with the same structure and
  // parent set again. The earlier one remains with its owner and its staged rows do not mix with
  // the new run.
  std::swap(n, FImp);
  FImp->CommandText("select first 0 v.*, cast(null as varchar(1)) as BDINCONSISTENTE from OKA_EMP_TREDZVARCFOP v");
  FImp->SetDAOPai(FCab);
  Staged(70, 1, 5102000, 0, "100.00", "18.00");
  TInconsistencias_KVT wLista2(nullptr);
  Checa(wLista2);
  EXPECT_EQ(Staged(0, "BDVALOR"), (std::vector<std::string>{"100"}));
}

TEST_F(RedZOnlineImp_C38, AnInconsistentLineLosesItsPostingsAndLinks) {
  // Staged keys are 0 and 1 for reading 70 (net and ICMS) and 2 for reading 71.
  Staged(70, 1, 5102000, 0, "100.00", "18.00");
  Staged(71, 1, 5102000, 0, "50.00");
  TInconsistencias_KVT wLista(nullptr);
  Checa(wLista);
  ASSERT_EQ(FImp->GetDAOOnline(0)->RecordCount(), 3);
  FImp->SetRecNo(1);
  EXPECT_FALSE(FImp->ExcluiLancOnLineInconsistente());  // not marked: nothing removed
  // The mark is a field of the staged line, so it is written through Edit and Post. The removal
  // then acts on the current line: postings 0 and 1 go with their links, while the posting of
  // reading 71 keeps key 2 instead of being renumbered.
  FImp->Edit();
  FImp->FieldByName("BDINCONSISTENTE").SetAsString("1");
  FImp->Post();
  EXPECT_TRUE(FImp->ExcluiLancOnLineInconsistente());
  EXPECT_EQ(Staged(0, "BDVALOR"), (std::vector<std::string>{"50"}));
  EXPECT_EQ(Staged(1, "BDCHAVECFOP"), (std::vector<std::string>{"71"}));
  EXPECT_EQ(Staged(2, "BDCHAVELAN"), (std::vector<std::string>{"2"}));
}

// ---- re-accounting of a period ------------------------------------------------------------------------

TEST_F(RedZOnline_C38, ThePeriodDeleteAndQueriesHaveNoUpperBoundForFinalDateZero) {
  auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpTable, false);
  // A zero final date means an open period, so no upper limit may appear in the text; comparing
  // with date zero would select nothing.
  const auto wDel = m->GetScriptDeleteIntermediarios(EncodeDate(2024, 3, 1), TDateTime(), 5, 1, nullptr);
  ASSERT_EQ(wDel.size(), 2u);  // the lines' links and the apportionment's
  EXPECT_NE(wDel[0].find("redz.bddataredz >= '03/01/2024'"), std::string::npos);
  EXPECT_EQ(wDel[0].find("<="), std::string::npos);
  // With a final date the limit is inclusive, so readings of 31 March belong to the period. The
  // dates are written month first.
  const auto wFim = m->GetScriptDeleteIntermediarios(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 5, 1, nullptr);
  EXPECT_NE(wFim[0].find("redz.bddataredz <= '03/31/2024'"), std::string::npos);
  // The checks above only look at text; executing the statements shows that the database accepts
  // them.
  for (const auto& s : wDel) FBanco.Conexao().ExecSQL(s);  // they run
  m->ReContabiliza(EncodeDate(2024, 3, 1), TDateTime(), 5, 1, nullptr);
  for (const auto& s : m->GetSQLRecontabilizacao()) EXPECT_EQ(s.find("<="), std::string::npos) << s;
  EXPECT_EQ(m->GetJoinFiltroPlanoTrocaGlobal("z"),
            "join TMP_OKA_EMP_TMOVTROCA_ONLINE troca on (troca.BDCODEMP = z.BDCODEMP and troca.BDCHAVE = z.BDCHAVE) ");
}

TEST_F(RedZOnline_C38, ReAccountingPostsEachReadingAtItsMonthsPlanSkippingApportionedAndNonPostingLines) {
  Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPFIN) values (1, 80, '2024-04-02', 40)");
  Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPFIN) values (1, 81, '2024-04-03', 50)");
  // From April company 1 uses plan 6, with its own accounts 601 and 701 for the same formula.
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202404, 6)");
  Exec("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
       "values (6, 0, 0, 0)");
  Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
       "values (20, 6, 'NATVLAN(5102000)', 601, 701)");
  Linha(70, 1, 5102000, 0, 0, 0, "100.00");
  Linha(70, 2, 5102000, 0, 0, 0, "7.00");  // apportioned
  Linha(70, 3, 5949000, 0, 0, 0, "9.00");  // a nature that does not post
  Linha(80, 1, 5102000, 0, 0, 0, "30.00");
  Exec("insert into OKA_EMP_TMOVRATREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMRAT) values (1, 70, 2, 1)");
  auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpTable, false);
  TInconsistencias_KVT wLista(nullptr);
  // Three readings; 81 without lines counts once.
  EXPECT_EQ(m->GetTotLancamentos(EncodeDate(2024, 3, 1), TDateTime(), 1), 5);
  // Plan 5 is passed for the whole period, yet reading 80 is posted to 601 and 701, the accounts
  // of its own month's plan. Reading 70 posts 100, not 116: the apportioned 7.00 and the 9.00 of
  // the non-posting nature stay out. The documents 20 and 40 are each reading's last coupon.
  ASSERT_TRUE(m->ReContabiliza(EncodeDate(2024, 3, 1), TDateTime(), 5, 1, &wLista));
  EXPECT_EQ(wLista.CountErros(), 0);
  m->GetContabilizacao()->ExecutaInsert_Adicional();
  EXPECT_EQ(Linhas("select BDDEBITO, BDCREDITO, cast(BDVALOR * 100 as integer), BDDCTO from QNAB_EMPRESAS_TLAN order "
                   "by BDCHAVE"),
            (std::vector<std::string>{"101|201|10000|20", "601|701|3000|40"}));
}

TEST_F(RedZOnline_C38, ReAccountingSplitsEachReadingsNetValueOverItsLinesCostCentres) {
  Exec("insert into OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDDATAREDZ, BDNUMCUPFIN) values (1, 80, '2024-04-02', 40)");
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202404, 6)");
  Exec("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
       "values (6, 0, 0, 0)");
  Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
       "values (20, 6, 'NATVLAN(5102000)', 601, 701)");
  Linha(70, 1, 5102000, 0, 0, 0, "100.00");
  Linha(80, 1, 5102000, 0, 0, 0, "30.00");
  // Reading 80's line splits over two centres; reading 70's line has none.
  for (const char* c : {"(1, 80, 1, 1, 7, 1, 60, 18.00)", "(1, 80, 1, 2, 8, 2, 40, 12.00)"})
    Exec(std::string("insert into OKA_EMP_TMOVCCREDZ (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMCC, BDCODCENTRO, "
                     "BDCODTPCC, BDPERCENTUAL, BDVALOR) values ") + c);
  auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpTable, false);
  TInconsistencias_KVT wLista(nullptr);
  // Unlike the posting of a save, no cost centres are loaded beforehand; the re-accounting reads
  // those of its period itself.
  ASSERT_TRUE(m->ReContabiliza(EncodeDate(2024, 3, 1), TDateTime(), 5, 1, &wLista));
  EXPECT_EQ(wLista.CountErros(), 0);
  m->GetContabilizacao()->ExecutaInsert_Adicional();
  EXPECT_EQ(Linhas("select cast(l.BDVALOR * 100 as integer), c.BDCODCENTRO, c.BDDEBCRED, cast(c.BDVALOR * 100 as "
                   "integer) from QNAB_EMPRESAS_TLANCC c join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = c.BDCODEMP and "
                   "l.BDCHAVE = c.BDCHAVE) order by c.BDCODCENTRO, c.BDDEBCRED desc"),
            (std::vector<std::string>{"3000|7|D|1800", "3000|7|C|1800", "3000|8|D|1200", "3000|8|C|1200"}));
}

TEST_F(RedZOnline_C38, RowByRowReAccountingPostsTheLineWithoutGroupingOrScp) {
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 2, 202401, 'SCP', 9)");
  Conta(4, "REDZDESC", 301, 0);
  Linha(70, 1, 5102000, 0, 0, 2, "100.00", "18.00");
  auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpMemory, false);
  m->GetConsultaVarCFOP(1, 70);
  // No parent reading is attached here, so the plan, date, last coupon and discount have to be set
  // by the caller before the line is accounted. Reference 0 takes the latest parameters, which
  // give plan 5.
  m->SetParametrosOnlineEmpresa(1, 0);
  m->SetDataRedZ(EncodeDate(2024, 3, 5));
  m->SetCFFIM(20);
  m->SetDescontoRedz(Currency::Parse("5"));
  TInconsistencias_KVT wLista(nullptr);
  m->SetInconsistencias(&wLista);
  // While validating, the run looks up the accounts and may report errors but queues no posting,
  // so the same line can be accounted for real afterwards without duplicates.
  m->SetValidandoLancamento(true);
  m->GetInsertsOnlineRecontabilizacao();
  EXPECT_EQ(wLista.CountErros(), 0);
  EXPECT_TRUE(m->GetContabilizacao()->GetInsert_Adicional().empty());
  m->SetValidandoLancamento(false);
  m->GetInsertsOnlineRecontabilizacao();
  m->GetContabilizacao()->ExecutaInsert_Adicional();
  // The discount enters as in a save: credit 105 against debits of 100 and 5. Although SCP 2 leads
  // to company 9, every posting is in company 1, and the count below confirms that no link names
  // another company.
  EXPECT_EQ(Lancamentos(),
            (std::vector<std::string>{"1|-|201|10500", "1|101|-|10000", "1|301|-|500", "1|102|202|1800"}));
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TREDZVARCFOP where BDCODEMPNAB <> 1"), 0);
}

}  // namespace redz_varcfop_online_test
}  // namespace escrita
