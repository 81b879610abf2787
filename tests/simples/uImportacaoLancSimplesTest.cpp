// Simples Nacional rows of entry items: the parametrised test of the row managers over a
// company's enrolment, activities and plan, the reload across 2018, and the row the import writer
// derives for goods and service items.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "simples/uImportacaoLancSimples.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Holds the database, the owner of the managers and the consultation list they share. Managers are
// created with FDono as owner and live until the fixture ends, so a test may create several
// without deleting any.
class LinhasSN_T101 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TObjListaDAOConsulta* FLista = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    // The list is what gives the managers access to natures and configurations. It belongs to
    // FDono, like the managers that use it.
    FLista = new TObjListaDAOConsulta(FDono.get());
    // 1 commerce (plan 2); 2 commerce outside the Simples Nacional; 3 services of annex III before
    // 2018 and annex IV from 2018, no commerce; 4 services without an annex; 5 annex V only.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO, BDCODPLANOCONFSN) "
        "VALUES (1, 'A', 100, 1, 'TRUE', 2)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO) VALUES (2, 'B', 100, 3, 'TRUE')");
    // The two annex columns are for different periods: BDANEXOIII applies before 2018 and
    // BDANEXOIV_2018 from 2018 on. The same company therefore changes annex with the year of the
    // item.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDSERVICO, BDANEXOIII, BDANEXOIV_2018) "
        "VALUES (3, 'C', 100, 1, 'TRUE', 'TRUE', 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDSERVICO) VALUES (4, 'D', 100, 2, 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDSERVICO, BDANEXOV, BDANEXOV_2018) "
        "VALUES (5, 'E', 100, 1, 'TRUE', 'TRUE', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (5102, 'Venda')");
    // The nature is configured below like 5102, so BDNAOLEVARSN is the one thing that keeps its
    // items out.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, BDNAOLEVARSN) VALUES (5405, 'ST', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (5933, 'Serviço')");
    SQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) VALUES (10, '01.05', 'Licenciamento')");
    SQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM) VALUES (20, '07.02', 'Obras')");
    Nat(2, 5102, 1, 3, 1, "TRUE");
    Nat(2, 5405, 1, 1, 1, "TRUE");
    // Plan 1 gives the same nature one preponderant base per activity: 7 for activity 3, 8 for 4
    // and 17 for 5. The base found therefore shows which annex was in force. Base 45 is the
    // non-preponderant alternative of activity 5.
    Nat(1, 5933, 3, 1, 7, "TRUE");
    Nat(1, 5933, 4, 2, 8, "TRUE");
    Nat(1, 5933, 5, 2, 17, "TRUE");
    Nat(1, 5933, 5, 3, 45, "FALSE");
    // Tax type 2 belongs to plan 2, configuration 3. It is expected back as BDCODTIPOIMPICMS in
    // the rows of company 1.
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (2, 5102, 1, 3, 1, 4, 2)");
  }

  // Takes the plan as a parameter, because the companies of these tests use different plans.
  void Nat(int prPlano, int prNat, int prAtv, int prConf, int prBase, const char* prPrep) {
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (" + std::to_string(prPlano) + ", " + std::to_string(prNat) + ", " +
        std::to_string(prAtv) + ", " + std::to_string(prConf) + ", " + std::to_string(prBase) + ", '" + prPrep + "')");
  }
  // Adds a municipal activity configuration, with the plan fixed at 1. The city and the activity
  // together select it.
  void Atvm(int prCid, int prAtvm, int prAtv, int prConf, int prBase, const char* prPrep) {
    SQL("INSERT INTO OKA_BASE_TCONFATVMSN (BDCODPLANOCONFSN, BDCODCID, BDCODATVM, BDCODATIVSIMPNAC, "
        "BDCODCONFATVMSN, BDCODBASESN, BDPREPONDERANTE) VALUES (1, " + std::to_string(prCid) + ", " +
        std::to_string(prAtvm) + ", " + std::to_string(prAtv) + ", " + std::to_string(prConf) + ", " +
        std::to_string(prBase) + ", '" + prPrep + "')");
  }

  template <class TMgr>
  TMgr* Mgr(int prEmp, int prAno) {
    // Prepares a manager in the order the tests need: the list first, then Open, then the
    // company's data for the year.
    TMgr* m = TMgr::CreateMgr(FDono.get(), true, false);
    m->SetObjListaDaoConsulta(FLista);
    m->Open();
    m->AtualizaDaoSimplesNacionalExistentes(Variant(prEmp), TTextoSQL(), prAno);
    // A new manager already stands on the side before 2018, so updating it to such a year does not
    // count as a change of side. The company is therefore loaded explicitly.
    if (prAno < 2018) m->SetDAOSimplesNacionalExistentes(Variant(prEmp));
    return m;
  }

  // Collects the bases in the dataset's order and leaves the cursor at the end, so a caller that
  // reads fields afterwards must position it again.
  static std::vector<int> Bases(TDAOFactory* m) {
    std::vector<int> w;
    for (m->First(); !m->Eof(); m->Next()) w.push_back(m->FieldByName("BDCODBASESN").AsInteger());
    return w;
  }

  // The writer of a service item of company prEmp on 2017-05-10 in the company's city.
  void Servico(TImportacaoLancSimples& w, TOKA_EMP_TMOVPADRAOSNMGR* m, int prEmp, int prNat, int prAtvm,
               const std::string& prTexto, double prISS) {
    // Fills the writer but does not write. The caller can still set the city where the service was
    // provided before calling SetRegistro.
    w.SetDAOLancSimplesNacional(m);
    w.SetCodEmpLay(prEmp);
    w.SetChaveLay(7);
    w.SetOrdemLay(1);
    w.SetChaveSNLay(1);
    // Must not be zero, since a zero base value deletes the row instead of writing it.
    w.SetVlrBaseLay(250.5);
    w.SetCodNatLay(prNat);
    w.SetCodAtvMLay(prAtvm);
    w.SetCODMUNATVMLay(prTexto);
    w.SetCodCidLay(100);
    w.SetDataLan(EncodeDate(2017, 5, 10));
    // Zero means that no ISS is withheld. Any of the cases with 5 follows the path for withheld
    // services.
    w.VlrRetISS = Currency(prISS);
  }
};

TEST_F(LinhasSN_T101, EnrolmentActivitiesAndNatureDecideWhetherAnItemIsParametrised) {
  // One date on each side of 2018, because the annex columns that apply depend on the year.
  const TDateTime d2019 = EncodeDate(2019, 5, 10), d2017 = EncodeDate(2017, 5, 10);
  auto* sai = Mgr<TOKA_EMP_TMOVSAISNMGR>(1, 2019);
  // The reference case: company, nature and entry type all qualify. The checks that follow change
  // one of these and expect false.
  EXPECT_TRUE(sai->GetParametrizadoEnqFedSimplesNacional(1, 5102, tlSaida, 0, 0, "", d2019));
  EXPECT_FALSE(sai->GetParametrizadoEnqFedSimplesNacional(1, 5405, tlSaida, 0, 0, "", d2019));  // not carried
  EXPECT_FALSE(sai->GetParametrizadoEnqFedSimplesNacional(1, 5933, tlSaida, 0, 0, "", d2019));  // no configuration
  // Nature 0 stands for an item without a nature.
  EXPECT_FALSE(sai->GetParametrizadoEnqFedSimplesNacional(1, 0, tlSaida, 0, 0, "", d2019));
  EXPECT_FALSE(sai->GetParametrizadoEnqFedSimplesNacional(1, 5102, tlPagamento, 0, 0, "", d2019));
  // Company 2 has commerce like company 1 but enrolment 3, which is outside the Simples Nacional.
  auto* fora = Mgr<TOKA_EMP_TMOVSAISNMGR>(2, 2019);
  EXPECT_FALSE(fora->GetParametrizadoEnqFedSimplesNacional(2, 5102, tlSaida, 0, 0, "", d2019));

  // Services without an annex for the year are never parametrised, whatever the nature.
  auto* sem = Mgr<TOKA_EMP_TMOVSERSNMGR>(4, 2019);
  EXPECT_FALSE(sem->GetParametrizadoEnqFedSimplesNacional(4, 5933, tlServicoEmitido, 100, 10, "01.05", d2019));
  // Annex III without municipal configuration: the preponderant nature decides, with neither
  // commerce nor industry; goods of that company are not parametrised.
  auto* ser = Mgr<TOKA_EMP_TMOVSERSNMGR>(3, 2017);
  EXPECT_TRUE(ser->GetParametrizadoEnqFedSimplesNacional(3, 5933, tlServicoRecebido, 100, 10, "01.05", d2017));
  // The same company and nature as the line above, but with an entry of goods. The services annex
  // does not help there, since company 3 has neither commerce nor industry.
  EXPECT_FALSE(ser->GetParametrizadoEnqFedSimplesNacional(3, 5933, tlEntrada, 0, 0, "", d2017));
  // Without a consultation list there are no natures: the nature test answers false.
  auto* semLista = TOKA_EMP_TMOVSAISNMGR::CreateMgr(FDono.get(), true, false);
  // The company is loaded, so the false answer below comes from the missing list and not from
  // missing company data.
  semLista->SetDAOSimplesNacionalExistentes(Variant(1));
  EXPECT_FALSE(semLista->GetParametrizadoEnqFedSimplesNacional(1, 5102, tlSaida, 0, 0, "", d2019));
}

TEST_F(LinhasSN_T101, ItemsOfBothSidesOf2018ReloadTheAnnexesOnlyWhenTheSideChanges) {
  auto* m = TOKA_EMP_TMOVSERSNMGR::CreateMgr(FDono.get(), true, false);
  m->SetObjListaDaoConsulta(FLista);
  // Loads the company without giving a year. The annexes are then those before 2018 and the loaded
  // year is 0.
  m->SetDAOSimplesNacionalExistentes(Variant(3));
  // AnoCarregado is the year of the last reload, not the year asked for. The cases run in order on
  // one manager, so each starts from the state the previous one left.
  struct Caso {
    int Ano, AnoCarregado;
    bool III, IV;
  } casos[] = {{2017, 0, true, false}, {2018, 2018, false, true}, {2019, 2018, false, true}, {2017, 2017, true, false}};
  for (const auto& c : casos) {
    // 2017 finds the right side already loaded and leaves the year at 0. 2018 changes side and
    // reloads. 2019 is on the same side, so the year stays 2018. The last 2017 changes side again
    // and reloads annex III.
    m->AtualizaDaoSimplesNacionalExistentes(Variant(3), TTextoSQL(), c.Ano);
    EXPECT_EQ(m->GetAno(), c.AnoCarregado) << c.Ano;
    EXPECT_EQ(m->GetAnexoIII(), c.III) << c.Ano;
    EXPECT_EQ(m->GetAnexoIV(), c.IV) << c.Ano;
  }
}

TEST_F(LinhasSN_T101, TheWriterTakesTheConfigurationOfTheItem) {
  // Goods: the preponderant configuration by nature with its tax types; value 0 deletes and writes nothing.
  auto* sai = Mgr<TOKA_EMP_TMOVSAISNMGR>(1, 2019);
  // The setters leave their values in the writer, so the later steps of this test change just what
  // differs and write the same item again.
  TImportacaoLancSimples w;
  w.SetDAOLancSimplesNacional(sai);
  w.SetCodEmpLay(1);
  w.SetChaveLay(7);
  w.SetOrdemLay(2);
  w.SetChaveSNLay(1);
  w.SetVlrBaseLay(99.99);
  w.SetCodNatLay(5102);
  w.SetDataLan(EncodeDate(2019, 5, 10));
  // Writes the row from the values set so far. The second argument marks a grid edit, which is the
  // case where the previous nature is compared.
  w.SetRegistro(true, false);
  ASSERT_EQ(sai->RecordCount(), 1);
  EXPECT_EQ(sai->FieldByName("BDCODBASESN").AsInteger(), 1);
  EXPECT_EQ(sai->FieldByName("BDCODCONFSN").AsInteger(), 3);
  // Plan 2 is the one in the company's own record, and configuration 3 with base 1 is what that
  // plan has for 5102.
  EXPECT_EQ(sai->FieldByName("BDCODPLANOCONFSN").AsInteger(), 2);
  EXPECT_EQ(sai->FieldByName("BDCODTIPOIMPICMS").AsInteger(), 2);
  EXPECT_EQ(sai->FieldByName("BDVLRBASE").AsCurrency(), Currency(99.99));
  // A row taken from the nature has no city. That column is filled for rows taken from a municipal
  // configuration.
  EXPECT_TRUE(sai->FieldByName("BDCODCID").IsNull());
  // A grid edit that leaves the nature unchanged touches nothing.
  w.SetBeforeCodNat(5102);
  // With value 0 the write would delete the row. It survives here because the nature before the
  // edit, 5102, equals the current one and SetRegistro leaves early.
  w.SetVlrBaseLay(0);
  w.SetRegistro(true, true);
  EXPECT_EQ(sai->RecordCount(), 1);
  w.SetBeforeCodNat(0);
  // Outside a grid edit and with the previous nature cleared, the value 0 takes effect: the
  // existing row is deleted and none is written.
  w.SetRegistro(true, false);
  EXPECT_EQ(sai->RecordCount(), 0);
}

TEST_F(LinhasSN_T101, ServiceItemsFollowWithholdingOtherCityAndPreponderantConfigurations) {
  // Activity 10 gets four configurations in city 100, with the withholding base 24 before 11 and a
  // single preponderant one, base 16. Activity 20 has base 24 alone. The distinct bases show which
  // rule chose the row.
  Atvm(100, 10, 3, 1, 24, "FALSE");
  Atvm(100, 10, 3, 2, 11, "FALSE");
  Atvm(100, 10, 3, 3, 16, "TRUE");
  Atvm(100, 10, 3, 4, 9, "FALSE");
  Atvm(100, 20, 3, 5, 24, "FALSE");
  // CidPres is the city where the service was provided, with 0 for none given. Bases lists the
  // rows expected in the manager after one write.
  struct Caso {
    const char* Nome;
    int Emp, Nat, Atvm;
    const char* Texto;
    double ISS;
    int CidPres;
    std::vector<int> Bases;
  } casos[] = {
      {"ISS retido: 11 antes de 24", 3, 5933, 10, "01.05", 5, 0, {11}},
      {"código 7.02 achado como 07.02", 3, 5933, 20, "7.02", 5, 0, {24}},
      {"sem retenção: a atividade preponderante", 3, 5933, 10, "01.05", 0, 0, {16}},
      {"outro município sem a verificação do plano", 3, 5933, 10, "01.05", 0, 200, {16}},
      {"sem configuração municipal: a natureza", 3, 5933, 99, "99.99", 0, 0, {7}},
      {"anexo V com retenção: a base 45 da natureza", 5, 5933, 99, "99.99", 5, 0, {45}},
      {"anexo V sem retenção: a natureza preponderante", 5, 5933, 99, "99.99", 0, 0, {17}},
  };
  // With ISS withheld, activity 10 gives 11 although 24 has the lower configuration number.
  // Activity 20 has no 11 and falls to 24. Without withholding the preponderant 16 is taken.
  // Activity 99 has no municipal configuration, so the nature decides: 7 for company 3 in annex
  // III, and 45 or 17 for company 5 in annex V, with and without withholding.
  for (const auto& c : casos) {
    // Each case has its own manager, so Bases never returns rows of an earlier case.
    auto* m = Mgr<TOKA_EMP_TMOVSERSNMGR>(c.Emp, 2017);
    TImportacaoLancSimples w;
    Servico(w, m, c.Emp, c.Nat, c.Atvm, c.Texto, c.ISS);
    // City 200 differs from the 100 of the item. While plan 1 does not ask for the verification of
    // other cities, this changes nothing and base 16 remains.
    w.SetCodCidPresLay(c.CidPres);
    w.SetRegistro(true, false);
    EXPECT_EQ(Bases(m), c.Bases) << c.Nome;
  }
  // The row from the municipal configuration carries city and activity, not the nature.
  auto* m = Mgr<TOKA_EMP_TMOVSERSNMGR>(3, 2017);
  TImportacaoLancSimples w;
  Servico(w, m, 3, 5933, 10, "01.05", 0);
  w.SetRegistro(true, false);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FieldByName("BDCODCID").AsInteger(), 100);
  EXPECT_EQ(m->FieldByName("BDCODATVM").AsInteger(), 10);
  // Configuration 3 is the preponderant one, base 16. The null nature further down shows that the
  // row refers to one source of configuration and not to both.
  EXPECT_EQ(m->FieldByName("BDCODCONFATVMSN").AsInteger(), 3);
  EXPECT_TRUE(m->FieldByName("BDCODNAT").IsNull());
  // With the plan's verification of other cities, the other-city base comes first.
  SQL("UPDATE OKA_BASE_TPLANOCONFSN SET BDVRFBASESOUTMUN = 'TRUE' WHERE BDCODPLANOCONFSN = 1");
  // The manager is created and loaded after the plan was changed, so it cannot be working with the
  // earlier setting.
  auto* m2 = Mgr<TOKA_EMP_TMOVSERSNMGR>(3, 2017);
  TImportacaoLancSimples w2;
  Servico(w2, m2, 3, 5933, 10, "01.05", 0);
  w2.SetCodCidPresLay(200);
  w2.SetRegistro(true, false);
  // The item is the same as before except for the city where it was provided. Base 9 now comes
  // ahead of the preponderant 16.
  EXPECT_EQ(Bases(m2), std::vector<int>{9});
}

TEST_F(LinhasSN_T101, ImportedExitItemsStageTheirRowsInTheSessionAndTheReviewShowsTheItemsOwn) {
  auto* wItens = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true, true);
  // The item manager creates the row manager as an aggregate and finds it by class name. The cast
  // is needed to reach the members of the row manager, and the assertion after it stops the test
  // if the aggregate is absent or of another class.
  auto* sn = dynamic_cast<TOKA_EMP_TMOVSAISNMGR*>(wItens->GetDaoAgregado("TOKA_EMP_TMOVSAISNMGR"));
  ASSERT_NE(sn, nullptr);
  EXPECT_EQ(sn->GetTableName(), "TMP_OKA_EMP_TMOVSAISN_TEMP");
  // The index identifies a row within one import and does not contain the session. Restricting the
  // rows to the session is therefore a separate step, set with SetSessaoImp.
  EXPECT_EQ(sn->GetIndiceEspecialImportacao(), "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN");
  EXPECT_TRUE(sn->GravaTemporarioNaBase());
  const int s = 41;
  sn->SetSessaoImp(s);
  // Every row gets a different base by order * 10 + session - s: 10 for item 1 and 20 for item 2
  // of this session, and 11 for item 1 of the next one. A wrong row can then be recognised by its
  // base.
  for (const auto& [sessao, ordem] : std::vector<std::pair<int, int>>{{s, 1}, {s, 2}, {s + 1, 1}})
    SQL("INSERT INTO TMP_OKA_EMP_TMOVSAISN_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODBASESN) VALUES (" +
        std::to_string(sessao) + ", 1, 7, " + std::to_string(ordem) + ", 1, " + std::to_string(ordem * 10 + sessao - s) +
        ")");
  // Stands in for the grid's current item. The query returns one row holding just the three key
  // columns that identify the item.
  auto* wItem = TSQLMGR::CreateMgr(FDono.get());
  wItem->CommandText("select 1 as BDCODEMP, 7 as BDCHAVE, 1 as BDORDEM from rdb$database");
  sn->SelectRegGrid(wItem);
  // 20 would mean that the order was ignored, and 11 that the session was.
  EXPECT_EQ(Bases(sn), std::vector<int>{10});
}

TEST_F(LinhasSN_T101, TheServiceManagerHoldsTheCompanysExistingRowsOfItsSelection) {
  // The three rows vary company and key, so that both the company and the extra filter are needed
  // to be left with one. BDCODBASESN is not filled.
  for (const auto& [emp, chave] : std::vector<std::pair<int, int>>{{3, 7}, {3, 8}, {4, 7}})
    SQL("INSERT INTO OKA_EMP_TMOVSERSN (BDCODEMP, BDCHAVE, BDORDEM, BDCHAVESN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN) "
        "VALUES (" + std::to_string(emp) + ", " + std::to_string(chave) + ", 1, 1, 5933, 3, 1)");
  auto* m = TOKA_EMP_TMOVSERSNMGR::CreateMgr(FDono.get(), true, false);
  m->SetObjListaDaoConsulta(FLista);
  // The filter is added to the manager's query, where sn is the alias of the rows table.
  TTextoSQL wFiltro("sn.bdchave = ");
  wFiltro << 7;
  m->SetDAOSimplesNacionalExistentes(Variant(3), wFiltro);
  auto* e = m->GetDAOSimplesNacionalExistentes();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->RecordCount(), 1);
  // The stored row has no base of its own. The 7 is found through its nature 5933, activity 3 and
  // configuration 1 in plan 1.
  EXPECT_EQ(e->FieldByName("BDCODBASESN").AsInteger(), 7);  // the configuration's base
  // The manager is registered in the shared list under its class name, so others that use the list
  // can find this same instance.
  EXPECT_EQ(FLista->GetDAOClasse("TOKA_EMP_TMOVSERSNMGR"), m);
}

// "1.05" and "7." have one digit before the point and get a zero. "0.5" already starts with a zero
// and stays, as do "12.05", "105" without a point, and the empty text.
TEST(ZeroEsquerdaAtvm_T104, OneDigitBeforeThePointGetsAZero) {
  const std::pair<const char*, const char*> casos[] = {
      {"1.05", "01.05"}, {"12.05", "12.05"}, {"0.5", "0.5"}, {"105", "105"}, {"", ""}, {"7.", "07."}};
  for (const auto& [de, para] : casos) EXPECT_EQ(TImportacaoLancSimples::ZeroEsquerdaAtvm(de), para) << de;
}

}  // namespace

namespace {

// One writer and one row manager serve the items of a run, whatever company each item is of: the
// rows of two Simples Nacional companies with their own plans, their items interleaved in one run,
// are those each company gets when run alone, on both sides of 2018.
TEST_F(LinhasSN_T101, ItemsOfSeveralCompaniesInOneRunTakeEachCompanysOwnPlan) {
  // Company 6: commerce, plan 3, its own configuration of the same nature with other tax types.
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODENQFED, BDCOMERCIO, BDCODPLANOCONFSN) "
      "VALUES (6, 'F', 100, 2, 'TRUE', 3)");
  SQL("INSERT INTO OKA_BASE_TPLANOCONFSN (BDCODPLANOCONFSN, BDDESCPLANO) VALUES (3, 'Plano 3')");
  // The nature and activity are those of company 1, but the plan, configuration 5 and base 2 are
  // not. If the writer kept the plan of the previous company, the base would show it.
  Nat(3, 5102, 1, 5, 2, "TRUE");
  // Tax type 3 here against 2 in plan 2, so tax types carried over from the other company would
  // also be visible.
  SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
      "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (3, 5102, 1, 5, 1, 4, 3)");
  struct TItem {
    int Emp, Chave;
    double Valor;
  };
  // The companies alternate, so the writer has to change company at every item. Both use key 7,
  // which checks that the rows are also kept apart by company.
  const std::vector<TItem> cItens = {{1, 7, 10.01}, {6, 7, 20.02}, {1, 8, 30.03}, {6, 9, 40.04}};
  // Each row as company|key|order|base|configuration|plan|ICMS tax type|base value.
  auto Grava = [&](TOKA_EMP_TMOVPADRAOSNMGR* m, int prAno, int prSoEmp) {
    // One writer serves all items of a call, as in an import run. Every field that varies is set
    // again for each item.
    TImportacaoLancSimples w;
    w.SetDAOLancSimplesNacional(m);
    for (const auto& i : cItens) {
      // prSoEmp 0 writes the items of both companies, and any other value those of that company
      // alone.
      if (prSoEmp && i.Emp != prSoEmp) continue;
      w.SetCodEmpLay(i.Emp);
      w.SetChaveLay(i.Chave);
      w.SetOrdemLay(1);
      w.SetChaveSNLay(1);
      w.SetVlrBaseLay(i.Valor);
      w.SetCodNatLay(5102);
      w.SetDataLan(EncodeDate(prAno, 5, 10));
      w.SetRegistro(true, false);
    }
    std::vector<std::string> r;
    for (m->First(); !m->Eof(); m->Next()) {
      std::string l;
      for (const char* c : {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDCODBASESN", "BDCODCONFSN", "BDCODPLANOCONFSN",
                            "BDCODTIPOIMPICMS"})
        l += m->FieldByName(c).AsString() + "|";
      r.push_back(l + m->FieldByName("BDVLRBASE").AsCurrency().ToFixed(2));
    }
    // Sorting makes the comparison independent of the order in which the manager holds the rows.
    std::sort(r.begin(), r.end());
    return r;
  };
  // A manager as an import creates it: opened on the run's consultation list, nothing loaded yet.
  auto Novo = [&] {
    // Unlike Mgr, this loads no company. The writer has to do that itself from the company and
    // date of each item.
    auto* m = TOKA_EMP_TMOVSAISNMGR::CreateMgr(FDono.get(), true, false);
    m->SetObjListaDaoConsulta(FLista);
    m->Open();
    return m;
  };
  // Neither plan depends on the year, so the expected rows are the same for both. What differs is
  // the side of 2018 on which the manager has to load the companies.
  for (int wAno : {2019, 2017}) {
    // Each company first runs alone on a manager of its own. These rows are the reference for the
    // mixed run.
    const auto wSo1 = Grava(Novo(), wAno, 1), wSo6 = Grava(Novo(), wAno, 6);
    // In the first row, company 1, key 7 and order 1 take base 1, configuration 3, plan 2 and tax
    // type 2. The value of 10.01 is printed with a comma.
    EXPECT_EQ(wSo1, (std::vector<std::string>{"1|7|1|1|3|2|2|10,01", "1|8|1|1|3|2|2|30,03"})) << wAno;
    EXPECT_EQ(wSo6, (std::vector<std::string>{"6|7|1|2|5|3|3|20,02", "6|9|1|2|5|3|3|40,04"})) << wAno;
    std::vector<std::string> wSozinhas = wSo1;
    // The rows of company 6 are appended after those of company 1. That is already sorted order,
    // so the list can be compared directly with the sorted result of the mixed run.
    wSozinhas.insert(wSozinhas.end(), wSo6.begin(), wSo6.end());
    EXPECT_EQ(Grava(Novo(), wAno, 0), wSozinhas) << wAno;
  }
}

}  // namespace
