// Simples Nacional configurations by nature of operation and by municipal activity: a company's
// activities, the listing procedures, the item consultation, duplicate checks, default tax
// breakdowns and the server keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "core/uOKA_BASE_TCONFATVMSNDBMGR.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "core/uOKA_BASE_TPLANOCONFSNDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// The rows written in SetUp are counted by number in the tests, so adding a configuration there
// changes many expected values.
class PlanoSN_T102 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // Nature 5102 has three configurations in plan 2 and none in plan 1, which tells a right plan
  // from a wrong one. The single nature row of plan 1 belongs to 5405.
  void SetUp() override {
    auto& c = FBanco.Conexao();
    // Company 1: commerce, services of annex III before 2018 and of annex IV from 2018, plan 2.
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO, BDSERVICO, BDANEXOIII, "
              "BDANEXOIV_2018, BDCODPLANOCONFSN) VALUES (1, 'A', 1, 'TRUE', 'TRUE', 'TRUE', 'TRUE', 2)");
    // Company 2: industry; annex columns set but no services.
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDINDUSTRIA, BDSERVICO, BDANEXOIII, "
              "BDANEXOIII_2018) VALUES (2, 'B', 2, 'TRUE', 'FALSE', 'TRUE', 'TRUE')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCADTIPOIMPOSTO VALUES (1, 'Normal')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCADTIPOIMPOSTO VALUES (2, 'Substituição tributária')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) VALUES (1, 'Revenda', 1)");
    // Nature 5102: activity 1 configurations 3 (preponderant) and 5 in plan 2, activity 2 configuration 4.
    Conf(2, 5102, 1, 3, 1, "TRUE");
    Conf(2, 5102, 1, 5, 1, "FALSE");
    Conf(2, 5102, 2, 4, 1, "TRUE");
    Conf(1, 5405, 1, 6, 1, "FALSE");
    // Configuration 3 is the one nature configuration with a breakdown: tax 4 (ICMS) with type 2,
    // then tax 8 (ISS) with type 1. Tests that expect other taxes to be empty rely on this.
    c.ExecSQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
              "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (2, 5102, 1, 3, 1, 4, 2)");
    c.ExecSQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
              "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO, BDPERCISENCAOICMS) VALUES (2, 5102, 1, 3, 2, 8, 1, 12.5)");
    // Municipal activity 10 of city 4205407: annex III configuration 1 (preponderant) in plan 2.
    c.ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) VALUES (10, '01.05', 'Licenciamento')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, "
              "BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) VALUES (2, 4205407, 10, 3, 1, 9, 'TRUE')");
    // A second configuration for the same city and activity but under annex IV, so a query for
    // activity 3 must give one row and a query for 3 and 4 two.
    c.ExecSQL("INSERT INTO OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, "
              "BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) VALUES (2, 4205407, 10, 4, 2, 12, 'FALSE')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCONFATVMSN_TRIB (BDCODPLANOCONFSN, BDCODATIVSIMPNAC, BDCODCID, BDCODATVM, "
              "BDCODCONFATVMSN, BDORDEMATVTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO, BDPERCREDBASEISS) "
              "VALUES (2, 3, 4205407, 10, 1, 1, 8, 2, 40)");
  }

  // The flag is passed as the text 'TRUE' or 'FALSE', the form in which these tables keep their
  // booleans.
  void Conf(int prPlano, int prNat, int prAtv, int prConf, int prBase, const char* prPrep) {
    FBanco.Conexao().ExecSQL(
        "INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (" + std::to_string(prPlano) + ", " + std::to_string(prNat) + ", " +
        std::to_string(prAtv) + ", " + std::to_string(prConf) + ", " + std::to_string(prBase) + ", '" + prPrep + "')");
  }

  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }

  // Walks the rows from first to last and leaves the cursor past the end, so a test that reads a
  // field afterwards must call First again.
  static std::vector<int> Coluna(TDAOFactory* m, const char* prCampo) {
    std::vector<int> w;
    for (m->First(); !m->Eof(); m->Next()) w.push_back(m->FieldByName(prCampo).AsInteger());
    return w;
  }
};

TEST_F(PlanoSN_T102, ActivitiesFollowTheAnnexColumnsOfTheYear) {
  TEdit_Codigo_Search_KVT wEmp(nullptr);
  TEdit_Date_Padrao_KVT wData(nullptr);
  wEmp.SetValor(1);
  // Commerce gives activity 1 in every year. The service part depends on the date: annex III
  // before 2018 gives 3, annex IV from 2018 gives 4.
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(&wEmp, EncodeDate(2017, 6, 1)), "1,3");
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(&wEmp, EncodeDate(2018, 1, 1)), "1,4");
  // An empty date takes the columns used before 2018, and so does a null date control further
  // down.
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(&wEmp, TDateTime()), "1,3");
  wData.SetText("15/03/2018");
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(&wEmp, &wData), "1,4");
  EXPECT_EQ(TOKA_BASE_TCONFATVMSNMGR::GetAtividadeSN(&wEmp, &wData), "1,4");
  // The cast picks the overload for a date control, since a bare nullptr would not say which one
  // is meant.
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(&wEmp, static_cast<TEdit_Date_Padrao_KVT*>(nullptr)), "1,3");
  wEmp.SetValor(2);  // annex columns set, but no services
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(&wEmp, EncodeDate(2019, 1, 1)), "2");
  // With no company typed in, the list of activities is empty and no exception is raised.
  wEmp.SetText("");
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(&wEmp, EncodeDate(2019, 1, 1)), "");
  // The third argument is year and month together, 201801. The returned object belongs to the
  // caller, hence the unique_ptr.
  std::unique_ptr<TDAOFactory> wEmpresa(AbreEmpresaSN(nullptr, 1, 201801));
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(wEmpresa.get(), &wData), "1,4");
  EXPECT_EQ(PlanoSNDaEmpresa(*wEmpresa), 2);
}

TEST_F(PlanoSN_T102, ListingProceduresAcceptBothSpellingsOfTheActivityList) {
  const char* cListas[] = {"'1,2'", "'1, 2'", "' 1 ,2 '"};
  for (const char* l : cListas) {
    // Configurations 3, 5 and 4 of nature 5102 in plan 2. Blanks around the numbers or the comma
    // must not lose an activity.
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM OKA_SP_BASE_CONFBASESNNATOP(") + l + ", 5102, 1, 2)"), 3) << l;
    // Zero for nature and plan means no filter on them, so configuration 6 of nature 5405 in plan
    // 1 joins the other three.
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM OKA_SP_BASE_CONFBASESNNATOP(") + l + ", 0, 1, 0)"), 4) << l;
  }
  // '12' is one activity, not 1 and 2. A search by fragment of text would wrongly find rows here.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_SP_BASE_CONFBASESNNATOP('12', 0, 0, 0)"), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_SP_BASE_CONFBASESNATVM('3, 4', 0, 0, 2)"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_SP_BASE_CONFBASESNATVM('3', 4205407, 10, 2)"), 1);
  // Tax types come from the breakdown: ICMS type 2, ISS type 1, the others empty.
  auto w = FBanco.Conexao().ConsultaSQL(
      "SELECT BDCODTIPOIMPICMS, BDCODTIPOIMPISS, BDCODTIPOIMPPIS, BDCODCONFSNREAL FROM "
      "OKA_SP_BASE_CONFBASESNNATOP('1', 5102, 0, 2) WHERE BDCODCONFSN = 3");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0][0].AsInt64Def(), 2);
  EXPECT_EQ(w[0][1].AsInt64Def(), 1);
  // Configuration 3 has no PIS line in its breakdown, so the type must come back as NULL and not
  // as some default.
  EXPECT_TRUE(w[0][2].IsNull());
  EXPECT_EQ(w[0][3].AsInt64Def(), 3);
  EXPECT_EQ(Valor("SELECT BDCODTIPOIMPISS FROM OKA_SP_BASE_CONFBASESNATVM('3', 4205407, 10, 2)"), 2);
}

TEST_F(PlanoSN_T102, BreakdownProcedureServesOnlyItsTwoTables) {
  EXPECT_EQ(Valor("SELECT BDCODTIPOIMPICMS FROM SP_OKA_BASE_TCONFSN_TRIB('OKA_BASE_TNATOPCONFSN_TRIB', 2, 1, 5102, 3, 0, 0)"), 2);
  // The lower-case procedure name is accepted too. The two tables use different arguments: city
  // and municipal activity fill the last two places here, where the nature call passes zeros.
  EXPECT_EQ(Valor("SELECT BDPERCREDBASEISS FROM sp_oka_base_tconfsn_trib('OKA_BASE_TCONFATVMSN_TRIB', 2, 3, 0, 1, 4205407, 10)"), 40);
  // A configuration that does not exist still yields one row, so a caller cannot take the presence
  // of a row as proof that there is a breakdown.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM SP_OKA_BASE_TCONFSN_TRIB('OKA_BASE_TNATOPCONFSN_TRIB', 2, 1, 5102, 99, 0, 0)"), 1);
  try {
    // This table exists in the database, so the error comes from the procedure's own list of
    // tables and not from a missing one.
    Valor("SELECT * FROM SP_OKA_BASE_TCONFSN_TRIB('OKA_BASE_TCADBASESN', 2, 1, 5102, 3, 0, 0)");
    FAIL() << "an unknown table was accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("Tabela de tributação do Simples Nacional desconhecida."), std::string::npos);
  }
}

TEST_F(PlanoSN_T102, ItemConsultationFallsBackFromMunicipalActivityToNature) {
  auto* m = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(FDono.get(), false, false);
  // City 4205407 with activity 10 has a configuration for annex III, so the municipal table
  // answers and nature 5102 is not consulted.
  m->GetConsultaLan("3", 5102, 4205407, 10, 0, 2);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FieldByName("BDCODCONFATVMSN").AsInteger(), 1);
  m->GetConsultaLan("1", 5102, 4205407, 99, 0, 2);  // no municipal configuration: by nature
  EXPECT_EQ(Coluna(m, "BDCODCONFSN"), (std::vector<int>{3, 5}));
  // Without a city and a municipal activity the search goes by nature: 3 and 5 for activity 1, and
  // 4 for activity 2.
  m->GetConsultaLan("1,2", 5102, 0, 0, 0, 2);
  EXPECT_EQ(m->RecordCount(), 3);
  // The fifth argument narrows the result to one configuration, here number 5.
  m->GetConsultaLan("1, 2", 5102, 0, 0, 5, 2);
  EXPECT_EQ(Coluna(m, "BDCODCONFSNREAL"), (std::vector<int>{5}));
}

TEST_F(PlanoSN_T102, NatureConsultationAndLoadingByTheCompanysPlan) {
  auto* m = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(FDono.get(), true, false);
  // The first flag decides whether the manager gets a breakdown manager of its own. Code that
  // receives one made with false must expect a null pointer here.
  ASSERT_NE(m->GetOKA_BASE_TNATOPCONFSN_TRIB(), nullptr);
  EXPECT_EQ(TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(FDono.get(), false, false)->GetOKA_BASE_TNATOPCONFSN_TRIB(), nullptr);
  m->GetConsulta("1,2", 5102, 0, 0);
  EXPECT_EQ(m->RecordCount(), 3);
  m->GetConsulta("1", 5102, 3, 2);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FieldByName("BDDESC").AsString(), "Revenda");
  EXPECT_EQ(m->FieldByName("BDDESCATIV").AsString(), "Comércio");
  // An empty list of activities gives no rows. It does not mean all activities, unlike the zeros
  // for configuration and plan.
  m->GetConsulta("", 5102, 0, 0);
  EXPECT_EQ(m->RecordCount(), 0);

  TEdit_Codigo_Search_KVT wEmp(nullptr);
  wEmp.SetValor(1);  // plan 2
  std::unique_ptr<TSQLMGR> wDao(TSQLMGR::CreateMgr(nullptr));
  // The nature may carry its dot and the list its blanks. The plan is read from the company in the
  // control, so company 1 leads to the three rows of plan 2.
  TOKA_BASE_TNATOPCONFSNMGR::SetDaoFactorySN(wDao.get(), "5.102", "1, 2", &wEmp);
  EXPECT_EQ(wDao->RecordCount(), 3);
  wEmp.SetValor(2);  // no plan: plan 1
  TOKA_BASE_TNATOPCONFSNMGR::SetDaoFactorySN(wDao.get(), "5102", "1,2", &wEmp);
  EXPECT_EQ(wDao->RecordCount(), 0);
}

TEST_F(PlanoSN_T102, ParametrisedNatureAndDuplicateChecks) {
  auto* m = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(FDono.get(), false, false);
  // "5.102" is accepted with its dot, and activity 2 is covered by configuration 4.
  EXPECT_TRUE(TOKA_BASE_TNATOPCONFSNMGR::GetParametrizadoSimplesNacional(FDono.get(), "5.102", "2", 0, 0));
  EXPECT_FALSE(TOKA_BASE_TNATOPCONFSNMGR::GetParametrizadoSimplesNacional(FDono.get(), "5102", "", 0, 0));
  EXPECT_FALSE(TOKA_BASE_TNATOPCONFSNMGR::GetParametrizadoSimplesNacional(FDono.get(), "5949", "3", 0, 0));
  // Nature 5949 has no configuration, but activity 10 of the city has one for annex III, and that
  // is enough.
  EXPECT_TRUE(TOKA_BASE_TNATOPCONFSNMGR::GetParametrizadoSimplesNacional(FDono.get(), "5949", "3", 10, 4205407));
  EXPECT_TRUE(m->ExistePreponderante(1, 5102, 0, 2));
  // Passing the number of the configuration being edited leaves it out of the search.
  // Configuration 5 is not preponderant, so nothing remains.
  EXPECT_FALSE(m->ExistePreponderante(1, 5102, 3, 2));  // the one being edited
  // Activity 0 searches all activities, so configuration 4 is found even with 3 left out.
  EXPECT_TRUE(m->ExistePreponderante(0, 5102, 3, 2));   // activity 2's
  EXPECT_FALSE(m->ExistePreponderante(1, 5102, 0, 1));
  // A null first argument stands for a new record. Configurations 3 and 5 already hold activity 1,
  // nature 5102 and base 1.
  EXPECT_TRUE(m->GetjaLancado(Variant(), Variant(1), Variant(5102), Variant(1), Variant(), Variant()));
  // Editing 3 still finds a duplicate, because 5 has the same activity, nature and base. In the
  // next check 4 is alone in activity 2, so leaving it out finds none.
  EXPECT_TRUE(m->GetjaLancado(Variant(3), Variant(1), Variant(5102), Variant(1), Variant(), Variant()));
  EXPECT_FALSE(m->GetjaLancado(Variant(4), Variant(2), Variant(5102), Variant(1), Variant(), Variant()));
  auto* a = TOKA_BASE_TCONFATVMSNMGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(a->ExistePreponderante(3, 4205407, 10, 0, 2));
  EXPECT_FALSE(a->ExistePreponderante(3, 4205407, 10, 1, 2));
  EXPECT_TRUE(a->GetJaLancado(Variant(3), Variant(4205407), Variant(10), Variant(), Variant(9), Variant(), Variant()));
  EXPECT_FALSE(a->GetJaLancado(Variant(3), Variant(4205407), Variant(10), Variant(1), Variant(9), Variant(), Variant()));
}

TEST_F(PlanoSN_T102, CopyIsOfferedOnlyForANatureWithConfigurations) {
  auto* m = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(FDono.get(), true, false);
  TRespondedorRoteiro wRoteiro;
  {
    TInstalaRespondedor wInstala(wRoteiro);
    // No nature typed in, so there is nothing to copy from. Activity 3 below is refused for
    // another cause: nature 5102 has no configuration for it.
    EXPECT_FALSE(m->GetPodeFazerCopia(FDono.get(), 1, ""));
    EXPECT_TRUE(m->GetPodeFazerCopia(FDono.get(), 1, "5.102"));
    EXPECT_FALSE(m->GetPodeFazerCopia(FDono.get(), 3, "5.102"));
  }
  // The three questions together raise just one dialog, so one of the two refusals is silent.
  ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há registro a ser copiado!");
  std::vector<TObjetoTela> wObjetos;
  TPackagesUtil::RegistraTela("TfrCopiaCFOP_SN", [&](const TPedidoTela& p) { wObjetos = p.FObjetos; });
  m->ShowCopiaCFOP(FDono.get(), 1, "5.102");
  TPackagesUtil::RemoveTela("TfrCopiaCFOP_SN");
  ASSERT_EQ(wObjetos.size(), 3u);
  // The order is part of the contract with the screen: the manager, then the activity, then the
  // nature as it was typed, dot included.
  EXPECT_EQ(wObjetos[0].FComponente, m);
  auto* wAtv = dynamic_cast<TValorTelaSN*>(wObjetos[1].FObjeto);
  auto* wNat = dynamic_cast<TValorTelaSN*>(wObjetos[2].FObjeto);
  ASSERT_TRUE(wAtv && wNat);
  EXPECT_EQ(wAtv->Valor().AsInteger(), 1);
  EXPECT_EQ(wNat->Valor().AsString(), "5.102");
}

TEST_F(PlanoSN_T102, DefaultBreakdownsFollowTheTaxesOfTheBase) {
  auto& c = FBanco.Conexao();
  // Each of the four bases gets all eight taxes, so a tax absent from a result below was left out
  // by the generation and not by this table.
  for (int b : {19, 21, 27, 30})
    for (int i = 1; i <= 8; ++i)
      c.ExecSQL("INSERT INTO OKA_BASE_TSNIMPOSTO VALUES (" + std::to_string(b) + ", " + std::to_string(i) + ")");
  auto* t = TOKA_BASE_TNATOPCONFSN_TRIBMGR::CreateMgr(FDono.get(), true);
  auto* wGrade = TOKA_BASE_TNATOPCONFSN_TRIBMGR::CreateMgr(FDono.get(), false);
  // Loads the two stored lines of configuration 3 first, so each generation below must replace
  // what the grid shows.
  wGrade->SelectGridCadastroFaixas("5102", 1, 3, 2);
  EXPECT_EQ(wGrade->RecordCount(), 2);
  struct {
    int Base;
    std::vector<int> Impostos;
  } cCasos[] = {{27, {1, 2, 3, 4, 5, 6, 7}}, {19, {1, 2, 4, 5, 6, 7, 8}}, {21, {1, 2, 4, 5, 6, 7, 8}},
                {30, {1, 2, 3, 4, 5, 6, 7, 8}}};
  for (const auto& k : cCasos) {
    // Fills both managers at once. They are reused from case to case, so rows left over from the
    // previous base would break the comparisons.
    t->SetGeraTributos(2, 5102, 1, k.Base, wGrade);
    EXPECT_EQ(Coluna(t, "BDCODIMPOSTO"), k.Impostos) << k.Base;
    EXPECT_EQ(Coluna(wGrade, "BDCODIMPOSTODESC"), k.Impostos) << k.Base;
    // The order numbers run on without a gap even when a tax is left out: seven taxes end in 7,
    // not 8.
    EXPECT_EQ(Coluna(t, "BDORDEMTRIB").back(), static_cast<int>(k.Impostos.size()));
    // Coluna has left the cursor past the last row.
    t->First();
    EXPECT_EQ(t->GetCODTIPOIMPOSTO(), 1);
    // The lines are generated before their configuration has a number, so it stays 0 in them.
    EXPECT_EQ(t->GetCODCONFSN(), 0);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TNATOPCONFSN_TRIB"), 2);  // nothing written
  auto* a = TOKA_BASE_TCONFATVMSN_TRIBMGR::CreateMgr(FDono.get(), true);
  // The grid is optional: with a null pointer just the manager's own rows are generated.
  a->SetGeraTributos(2, 3, 4205407, 10, 27, nullptr);
  EXPECT_EQ(Coluna(a, "BDCODIMPOSTO"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Seven times the value 10: each generated line carries the municipal activity.
  EXPECT_EQ(Coluna(a, "BDCODATVM"), std::vector<int>(7, 10));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCONFATVMSN_TRIB"), 1);
}

TEST_F(PlanoSN_T102, BreakdownGridDescribesTheTaxTypeAndItsPercentages) {
  auto* t = TOKA_BASE_TNATOPCONFSN_TRIBMGR::CreateMgr(FDono.get(), false);
  t->GetSelectRefreshGridAux(2, 1, 5102, 3);
  ASSERT_EQ(t->RecordCount(), 2);
  t->First();
  EXPECT_EQ(t->FieldByName("BDDESCIMP").AsString(), "ICMS");
  // No percentage is stored for this line, so the type stands alone. The next line has 12.5 and
  // gets it appended with a decimal comma.
  EXPECT_EQ(t->FieldByName("BDDESCTIPOIMP").AsString(), "Substituição tributária");
  t->Next();
  EXPECT_EQ(t->FieldByName("BDDESCTIPOIMP").AsString(), "Normal - 12,5% isenção ICMS");
  auto* a = TOKA_BASE_TCONFATVMSN_TRIBMGR::CreateMgr(FDono.get(), false);
  a->GetSelectRefreshGridAux(2, 3, 4205407, 10, 1);
  ASSERT_EQ(a->RecordCount(), 1);
  // The blank at the end belongs to the text produced and must stay in the expected value.
  EXPECT_EQ(a->FieldByName("BDDESCTIPOIMP").AsString(), "Substituição tributária - 40% redução base ISS ");
  // With a null order the line counts as new, and tax 4 with type 2 is already there. Passing
  // order 1 below leaves out that same line, so no duplicate remains.
  EXPECT_TRUE(t->GetImpostoTributacaoJaExistente(Variant(3), Variant(1), Variant(5102), Variant(), Variant(4), Variant(2)));
  EXPECT_FALSE(t->GetImpostoTributacaoJaExistente(Variant(3), Variant(1), Variant(5102), Variant(1), Variant(4), Variant(2)));
  EXPECT_TRUE(a->GetImpostoTributacaoJaExistente(Variant(1), Variant(3), Variant(4205407), Variant(10), Variant(),
                                                 Variant(8), Variant(2)));
}

TEST_F(PlanoSN_T102, TaxTypeLookupsAndMunicipalConsultation) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TSNTIPOIMPOSTO VALUES (1, 4, 1)");
  c.ExecSQL("INSERT INTO OKA_BASE_TSNTIPOIMPOSTO VALUES (1, 4, 2)");
  c.ExecSQL("INSERT INTO OKA_BASE_TSNTIPOIMPOSTO VALUES (2, 8, 1)");
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(TOKA_BASE_TNATOPCONFSNMGR::GetSqlComboBoxLoockup(Variant(1), Variant(4)));
  EXPECT_EQ(w->RecordCount(), 2);
  // With the first value null the search goes by tax 8 alone and finds its single row.
  w->CommandText(TOKA_BASE_TNATOPCONFSNMGR::GetSqlComboBoxLoockup(Variant(), Variant(8)));
  EXPECT_EQ(w->RecordCount(), 1);
  // A valid statement that returns nothing, for a combo box that must be open but empty.
  w->CommandText(TOKA_BASE_TNATOPCONFSNMGR::GetSqlComboBoxLoockupVazio());
  EXPECT_EQ(w->RecordCount(), 0);
  auto* a = TOKA_BASE_TCONFATVMSNMGR::CreateMgr(FDono.get(), false);
  a->GetConsulta("3,4", 4205407, 10, 0, 0, 0);
  EXPECT_EQ(a->RecordCount(), 2);
  a->First();
  EXPECT_EQ(a->FieldByName("BDCODMUNATVM").AsString(), "01.05");
  // The last argument is the base: 12 belongs to configuration 2 alone, while configuration 1 has
  // base 9.
  a->GetConsulta("3,4", 4205407, 10, 0, 2, 12);
  EXPECT_EQ(Coluna(a, "BDCODCONFATVMSN"), (std::vector<int>{2}));
  std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
  TOKA_BASE_TCONFATVMSNMGR::SetDaoFactorySN(d.get(), 4205407, 10, "3, 4", 2);
  EXPECT_EQ(d->RecordCount(), 2);
}

TEST_F(PlanoSN_T102, ThePlanOfACompanyAndItsOtherCityFlag) {
  // Just plan 2 is inserted here. Plan 1, which the second half of the test reads, is already in
  // the test database.
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TPLANOCONFSN (BDCODPLANOCONFSN, BDDESCPLANO, BDVRFBASESOUTMUN) "
                           "VALUES (2, 'Serviços', 'TRUE')");
  auto* p = TOKA_BASE_TPLANOCONFSNMGR::CreateMgr(FDono.get(), false);
  std::unique_ptr<TDAOFactory> wEmpresa(AbreEmpresaSN(nullptr, 1, 201801));
  p->CommandText("SELECT * FROM OKA_BASE_TPLANOCONFSN WHERE BDCODPLANOCONFSN = " +
                 std::to_string(PlanoSNDaEmpresa(*wEmpresa)));
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_TRUE(p->GetVRFBASESOUTMUN());
  wEmpresa.reset(AbreEmpresaSN(nullptr, 2, 201801));
  p->CommandText("SELECT * FROM OKA_BASE_TPLANOCONFSN WHERE BDCODPLANOCONFSN = " +
                 std::to_string(PlanoSNDaEmpresa(*wEmpresa)));
  ASSERT_EQ(p->RecordCount(), 1);  // the company names no plan: plan 1
  EXPECT_FALSE(p->GetVRFBASESOUTMUN());
  EXPECT_TRUE(p->GetPLANOPADRAO());
  // Company 99 does not exist, yet the object can still be asked for its plan and answers with
  // plan 1, as for a company that names none.
  wEmpresa.reset(AbreEmpresaSN(nullptr, 99, 201801));
  EXPECT_EQ(PlanoSNDaEmpresa(*wEmpresa), 1);
}

TEST_F(PlanoSN_T102, ConfigurationNumbersComeFromTheServerAboveTheStoredOnes) {
  auto* m = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(FDono.get(), true, false);
  const int n1 = m->GetChaveServidor(2, 5102, 1, 0, 1);
  EXPECT_GT(n1, 6);  // above every stored configuration number
  // The last argument is how many numbers to reserve, and the result is the last of them: after
  // n1, asking for 3 gives n1 + 3, so the caller owns n1 + 1 to n1 + 3.
  EXPECT_EQ(m->GetChaveServidor(2, 5102, 1, 0, 3), n1 + 3);
  auto* t = m->GetOKA_BASE_TNATOPCONFSN_TRIB();
  EXPECT_GT(t->GetChaveServidor(2, 5102, 1, 3, 0, 1), 2);
  auto* a = TOKA_BASE_TCONFATVMSNMGR::CreateMgr(FDono.get(), true);
  // Here the municipal activity comes before the city, while the breakdown manager below takes the
  // city first. Both are integers, so the compiler would not notice a swap.
  const int a1 = a->GetChaveServidor(2, 3, 10, 4205407, 0, 1);
  EXPECT_GT(a1, 2);
  EXPECT_EQ(a->GetChaveServidor(2, 3, 10, 4205407, 0, 1), a1 + 1);
  EXPECT_GT(a->GetOKA_BASE_TCONFATVMSN_TRIB()->GetChaveServidor(2, 3, 4205407, 10, 1, 0, 1), 1);
}

}  // namespace
