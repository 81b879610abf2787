// The ISS data of an imported note (OKA_EMP_TMOVSERISS through TOKA_EMP_TMOVSERISSMGR): the grid's
// caption of the taxation code, the screen's load and save of the tax substitution and the code,
// and the grid editor of the code over OKA_BASE_TISSTRIB.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxdata/iss/uOKA_EMP_TMOVSERISS.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosissnota_test {

class DadosISSNota : public ::testing::Test {
protected:
  TOKA_EMP_TMOVSERISSMGR* Abre(int prChave) {
    auto* d = TOKA_EMP_TMOVSERISSMGR::CreateMgr(FDono.get(), true, false);
    d->CommandText("select * from OKA_EMP_TMOVSERISS where BDCODEMP = 1 and BDCHAVE = " + std::to_string(prChave), eaOpen);
    return d;
  }
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(DadosISSNota, GridCaptionOfTheTaxationCode) {
  auto* d = TOKA_EMP_TMOVSERISSMGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(d->GetNameFieldsContainerDadosISS(), "fcMOVSERCAMBORIUISS");
  const std::pair<const char*, const char*> cCasos[] = {
      {"2", "S - Simples nacional"}, {"3", "I - Isento"}, {"4", "R - ISS retido"},
      {"5", "P - Pago em outro município"}, {"6", "T - Substituição tributaria"}, {"1", "N - Normal"},
      {"", "N - Normal"}, {"7", "N - Normal"}, {"x", "N - Normal"}};
  for (const auto& [wValor, wTexto] : cCasos) {
    std::string w = wValor;
    d->OnGridItensMostraDado("bdcodtrib", false, w);
    EXPECT_EQ(w, wTexto) << wValor;
  }
  std::string wOutra = "TRUE";
  d->OnGridItensMostraDado("BDST", false, wOutra);
  EXPECT_EQ(wOutra, "TRUE");
  // The registry holds the six codes the captions name.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_BASE_TISSTRIB").AsInt64Def(), 6);
}

// "true" in lower case is not "TRUE": the box loads unchecked and saving writes "FALSE"; the code
// goes to and comes back from the combo; an empty dataset leaves the controls as they are.
TEST_F(DadosISSNota, ScreenLoadAndSave) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_EMP_TMOVSERISS (BDCODEMP, BDCHAVE, BDCODTRIB, BDST, BDORDEMREGESP) values (1, 5, 2, 'true', 7)");
  TCheckBox_Padrao_KVT wST(FDono.get());
  TComboBox_Loockup_Padrao_KVT wCodigo(FDono.get());
  for (int k = 1; k <= 6; ++k) wCodigo.AddItemChave("código " + std::to_string(k), Variant(k));

  auto* wVazio = Abre(99);
  wVazio->SetSubsTrib_MGR(&wST);
  wVazio->SetCodTrib_MGR(&wCodigo);
  wST.SetChecked(true);
  wCodigo.SetKeyValue(Variant(4));
  wVazio->CarregarDados();
  EXPECT_TRUE(wST.Checked());
  EXPECT_EQ(wCodigo.GetKeyValue().AsInt64Def(), 4);

  auto* d = Abre(5);
  d->SetSubsTrib_MGR(&wST);
  d->SetCodTrib_MGR(&wCodigo);
  d->CarregarDados();
  EXPECT_FALSE(wST.Checked());
  EXPECT_EQ(wCodigo.GetKeyValue().AsInt64Def(), 2);
  d->Edit();
  d->SetDados();
  d->Post();
  EXPECT_EQ(c.ValorSQL("select BDST || '|' || BDCODTRIB || '|' || BDORDEMREGESP from OKA_EMP_TMOVSERISS where BDCHAVE = 5")
                .AsString(),
            "FALSE|2|7");

  c.ExecSQL("update OKA_EMP_TMOVSERISS set BDST = 'TRUE' where BDCHAVE = 5");
  auto* e = Abre(5);
  e->SetSubsTrib_MGR(&wST);
  e->SetCodTrib_MGR(&wCodigo);
  e->CarregarDados();
  EXPECT_TRUE(wST.Checked());
  wCodigo.SetKeyValue(Variant(6));
  e->Edit();
  e->SetDados();
  e->Post();
  EXPECT_EQ(c.ValorSQL("select BDST || '|' || BDCODTRIB from OKA_EMP_TMOVSERISS where BDCHAVE = 5").AsString(), "TRUE|6");
}

TEST_F(DadosISSNota, GridEditorOfTheCodeListsTheRegistry) {
  auto* d = TOKA_EMP_TMOVSERISSMGR::CreateMgr(FDono.get(), false, true);
  TWinControl wGrade(FDono.get());
  TDadosAlteracaoGrid wPedido;
  TColumnKVT wColuna;
  wPedido.FieldName = "bdCodTrib";
  TWinControl* wEditor = nullptr;
  bool wPode = false;
  d->OnBeforeEditField(&wGrade, &wPedido, wEditor, &wColuna, wPode);
  EXPECT_TRUE(wPode);
  auto* wCombo = dynamic_cast<TComboBox_Loockup_Padrao_KVT*>(wEditor);
  ASSERT_NE(wCombo, nullptr);
  EXPECT_EQ(wCombo->Name(), "cbCODTRIB");
  EXPECT_FALSE(wCombo->AceitaVazio());
  wCombo->CarregaLista();
  ASSERT_EQ(wCombo->Items()->Count(), 6);
  EXPECT_EQ(wCombo->Items()->Strings(1), "S - Simples nacional");
  wCombo->SetItemIndex(1);
  EXPECT_EQ(wCombo->GetKeyValue().AsInt64Def(), 2);

  // Another column keeps the grid's editor and may be edited.
  wPedido.FieldName = "BDST";
  TWinControl* wOutro = nullptr;
  wPode = false;
  d->OnBeforeEditField(&wGrade, &wPedido, wOutro, &wColuna, wPode);
  EXPECT_TRUE(wPode);
  EXPECT_EQ(wOutro, nullptr);
}

}  // namespace dadosissnota_test
