// Municipal ISS bases and the GISS Online layout: the importer chosen by the city's ISS link, the
// place of service decided by the entry's city, the screen binding and the check of imported rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosissgissonline_test {

// Exercises the import and the screen side of the GISS Online row. A factory looks up the city's
// ISS link and returns either the GISS importer, which carries a data-access object, or a plain
// one without it. The GISS importer compares the entry's city with the company's city to choose
// the place of service, so SetCIDEMP has to come before SetDados. On the screen side the same
// manager class is bound to edits, falls back to a default place, and opens its own screen only
// while its master is being edited. SetUp supplies the link and the two places these paths read.
class DadosISSGissOnline : public ::testing::Test {
protected:
  void SetUp() override {
    auto& c = FBanco.Conexao();
    // The link starts at reference 202001, so 202401 finds it and 201912 does not.
    c.ExecSQL("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) "
              "values (3550, 202001, 1, 1)");
    c.ExecSQL("insert into OKA_BASE_TTABLOCPRESER (BDCODLOCPRESER, BDCODLOCEXP, BDDESLOCPRESER) "
              "values (1, '1', 'No município')");
    c.ExecSQL("insert into OKA_BASE_TTABLOCPRESER (BDCODLOCPRESER, BDCODLOCEXP, BDDESLOCPRESER) "
              "values (2, '2', 'Fora do município')");
  }

  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(DadosISSGissOnline, FactoryFollowsTheCityLink) {
  // The importer is held by a local pointer and so is destroyed before FDono, which it received as
  // owner.
  std::unique_ptr<TImportacaoLancamentoISSPadrao> wGiss(
      TImportacaoLancamentoISSPadrao::GetImportacaoLancamentoISS(FDono.get(), 3550, 202401));
  ASSERT_NE(dynamic_cast<TImportacaoLancamentoGissOnline*>(wGiss.get()), nullptr);
  EXPECT_EQ(wGiss->GetTipoISSCreate(), 1);
  auto* wDao = dynamic_cast<TOKA_EMP_TMOVSERGISSONLINEMGR*>(wGiss->GetDAOMovSerISS());
  ASSERT_NE(wDao, nullptr);
  EXPECT_EQ(wDao->GetTypePost(), tpIntegracao);
  // The place's description travels with the imported row as an extra field, so it can be shown
  // beside the code.
  EXPECT_NE(wDao->FindField("BDDESLOCPRESER"), nullptr);

  // Before the link's reference, and for a city without link: no data-access object, nothing written.
  for (auto [wCidade, wRef] : {std::pair{3550, 201912}, std::pair{9999, 202401}}) {
    std::unique_ptr<TImportacaoLancamentoISSPadrao> w(
        TImportacaoLancamentoISSPadrao::GetImportacaoLancamentoISS(FDono.get(), wCidade, wRef));
    EXPECT_EQ(dynamic_cast<TImportacaoLancamentoGissOnline*>(w.get()), nullptr);
    EXPECT_EQ(w->GetTipoISSCreate(), 0);
    EXPECT_EQ(w->GetDAOMovSerISS(), nullptr);
    // Without a data-access object both calls must simply return; the test passes here if they do
    // not fail.
    w->SetDados(1, 10, wCidade);
    w->SetRegistro();
  }

  // Items: always an item importer without data-access object, so no second entry-level row.
  for (int wCidade : {3550, 9999}) {
    std::unique_ptr<TImportacaoLancamentoItensISSPadrao> w(
        TImportacaoLancamentoItensISSPadrao::GetImportacaoLancamentoItensISS(FDono.get(), wCidade, 202401));
    EXPECT_EQ(w->GetDAOMovSerISS(), nullptr);
    // The type still follows the city's link, 1 for 3550 and 0 for 9999, although neither item
    // importer has a data-access object.
    EXPECT_EQ(w->GetTipoISSCreate(), wCidade == 3550 ? 1 : 0);
    w->SetDadosItens(1, 10, 2);
    EXPECT_EQ(w->GetOrdemLay(), 2);
    EXPECT_EQ(w->GetChaveLay(), 10);
  }
}

TEST_F(DadosISSGissOnline, ImportedPlaceFollowsTheEntryCity) {
  std::unique_ptr<TImportacaoLancamentoISSPadrao> w(
      TImportacaoLancamentoISSPadrao::GetImportacaoLancamentoISS(FDono.get(), 3550, 202401));
  // The static casts rely on this city and reference yielding the GISS importer, as the factory
  // test checks with dynamic casts; another pair could make them invalid.
  auto* wGiss = static_cast<TImportacaoLancamentoGissOnline*>(w.get());
  auto* wDao = static_cast<TOKA_EMP_TMOVSERGISSONLINEMGR*>(w->GetDAOMovSerISS());
  // The company's city must be known before the entries arrive: 3550 against 3550 gives place 1,
  // and 4106 against 3550 gives place 2.
  wGiss->SetCIDEMP(3550);
  wGiss->SetDados(1, 10, 3550);
  wGiss->SetDados(1, 11, 4106);
  ASSERT_EQ(wDao->RecordCount(), 2);

  // Adding the entries moved the cursor, so the reading starts explicitly from the first row.
  wDao->First();
  EXPECT_EQ(wDao->GetCHAVE(), 10);
  EXPECT_EQ(wDao->GetCODLOCPRESER(), 1);
  EXPECT_EQ(wDao->FieldByName("BDDESLOCPRESER").AsString(), "No município");
  EXPECT_EQ(wDao->GetCODOBRA(), "");  // no complementary data: an empty works code
  EXPECT_TRUE(wDao->FieldByName("BDCONSTCIVIL").IsNull());
  wDao->Next();
  EXPECT_EQ(wDao->GetCHAVE(), 11);
  EXPECT_EQ(wDao->GetCODLOCPRESER(), 2);
  EXPECT_EQ(wDao->FieldByName("BDDESLOCPRESER").AsString(), "Fora do município");

  // The review check: a place the registry lacks is an attention; 0 is not checked.
  TInconsistencias_KVT wLista(nullptr);
  // The cursor is still on the row with key 11, whose place 2 is in the registry, so nothing is
  // reported.
  wDao->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(wLista.CountAtencao(), 0);
  // Both values go through the same list without clearing it, so the single entry counted below
  // comes from 9, and 0 adds nothing.
  for (int wLocal : {9, 0}) {
    wDao->Edit();
    wDao->SetCODLOCPRESER(wLocal);
    wDao->Post();
    wDao->GetInconsistenciaRegistroDAO(&wLista);
  }
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Item de lançamento - chave '11': Código da localidade (GissOnline) não existente na base ou "
            "inconsistente!");
}

TEST_F(DadosISSGissOnline, ScreenBindingAndDefaultPlace) {
  auto* wDao = TOKA_EMP_TMOVSERGISSONLINEMGR::CreateMGR(FDono.get(), true, false);
  TEdit_Codigo_Search_KVT wEmp(FDono.get()), wChave(FDono.get()), wLocal(FDono.get());
  TEdit wObra(FDono.get());
  TCheckBox wConst(FDono.get());
  wDao->SetEditCODEMP(&wEmp);
  wDao->SetEditCHAVE(&wChave);
  wDao->SetCODLOCPRESER_MGR(&wLocal);
  wDao->SetCODOBRA_MGR(&wObra);
  wDao->SetCONSTCIVIL_MGR(&wConst);
  // The default place, used on loading when there is no row or when the row's place is 0.
  wDao->SetLocalidade(2);

  // A new entry: no row, the default place is shown.
  wDao->CarregarDados();
  EXPECT_EQ(wLocal.Text(), "2");
  EXPECT_FALSE(wConst.Checked());

  wEmp.SetText("1");
  // Clears the default that the load has just shown, so that SetDados meets an empty place.
  wLocal.SetText("");
  wObra.SetText("OB-7");
  wConst.SetChecked(true);
  wDao->Append();
  wDao->SetDados();  // empty key edit: key 0; empty place: 0
  EXPECT_EQ(wDao->GetCODEMP(), 1);
  EXPECT_EQ(wDao->GetCHAVE(), 0);
  EXPECT_EQ(wDao->GetCODLOCPRESER(), 0);
  EXPECT_EQ(wDao->GetCODOBRA(), "OB-7");
  // The flag is stored as text in exactly this spelling.
  EXPECT_EQ(wDao->GetCONSTCIVIL(), "True");

  // A row with place 0 takes the default; "False" and an empty flag leave the box unchecked.
  for (const char* wFlag : {"False", ""}) {
    // The row is still being inserted since Append, so it takes new values without a call to Edit.
    // The box is ticked and the place emptied before each load to show that the load resets both.
    wDao->SetCONSTCIVIL(wFlag);
    wConst.SetChecked(true);
    wLocal.SetText("");
    wDao->CarregarDados();
    EXPECT_EQ(wLocal.Text(), "2");
    EXPECT_FALSE(wConst.Checked()) << wFlag;
  }
  wDao->SetCONSTCIVIL("True");
  wDao->CarregarDados();
  EXPECT_TRUE(wConst.Checked());
  wDao->Cancel();
}

TEST_F(DadosISSGissOnline, ShowOnlyUnderAnEditedMaster) {
  std::vector<std::string> wTelas;
  // The callback holds a reference to the local vector, while the registration outlives the test;
  // it is therefore removed in the last statement.
  TPackagesUtil::RegistraTela("TfrDadosMovSerGissonline",
                              [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  auto* wDao = TOKA_EMP_TMOVSERGISSONLINEMGR::CreateMGR(FDono.get(), true, false);
  wDao->Show(nullptr);  // no master
  EXPECT_TRUE(wTelas.empty());

  auto* wMestre = TOKA_EMP_TMOVSERGISSONLINEMGR::CreateMGR(FDono.get(), true, false);
  wMestre->AddAggregateDAO({wDao});
  // The condition is there to open the master without needing rows; the test just requires the
  // browsing state, which the assertion confirms.
  wMestre->CommandText("select * from OKA_EMP_TMOVSERGISSONLINE where BDCODEMP is null", eaOpen);
  ASSERT_EQ(wMestre->GetState(), sdBrowserDAO);
  wDao->Show(nullptr);  // master browsing
  EXPECT_TRUE(wTelas.empty());
  // Appending puts the master into an edit state, the condition for the aggregate's Show to open
  // its screen.
  wMestre->Append();
  wDao->Show(nullptr);
  // Comparing the whole vector also proves that the two earlier calls added nothing and that this
  // one opened a single screen.
  EXPECT_EQ(wTelas, std::vector<std::string>{"TfrDadosMovSerGissonline"});
  wMestre->Cancel();
  TPackagesUtil::RegistraTela("TfrDadosMovSerGissonline", nullptr);
}

}  // namespace dadosissgissonline_test
