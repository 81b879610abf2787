// CFPS/CST/indicator rows of service entries and DSF rows of service items: the collection-type
// rule of the exigibility, codes 0 left off the screen, and nulls for empty references.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxdata/iss/uOKA_EMP_TMOVSERINDISS_DSF.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosisscfpsdsf_test {

// Exercises two managers that move service tax data between edits or combos and rows: the DSF one,
// whose exigibility can force and lock the collection type, and the indicator one, whose
// references may be null. Each test creates its own manager and binds local controls to it; the
// fixture shares just the database and the owner. Saving runs Append, SetDados, Post, while
// CarregarDados goes the other way. The two managers treat a missing code differently on load: a
// DSF code 0 leaves its edit untouched, whereas a null indicator reference empties it.
class DadosISSCfpsDsf : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(DadosISSCfpsDsf, ExigibilityRuleOfTheCollectionType) {
  auto* wDao = TOKA_EMP_TMOVSERDSFMGR::CreateMgr(FDono.get(), true, false);
  TEdit wMotivo(FDono.get()), wTipo(FDono.get()), wExig(FDono.get());
  wDao->SetMotivoRet_MGR(&wMotivo);
  wDao->SetTipoRecolhimento_MGR(&wTipo);
  wDao->SetExigibilidade_MGR(&wExig);
  for (int wExigibilidade : {1, 2, 3, 4, 5, 6, 7, 8}) {
    // Exigibilities 3, 5, 6 and 7 force type "3" and lock the edit; 1, 2, 4 and 8 keep the typed
    // "1" and leave it enabled.
    const bool wForca = wExigibilidade == 3 || (wExigibilidade >= 5 && wExigibilidade <= 7);
    wTipo.SetText("1");
    // Disabled before each call, so a free exigibility has to enable the edit again, not merely
    // leave it alone.
    wTipo.SetEnabled(false);
    wExig.SetText(std::to_string(wExigibilidade));
    wDao->ValidaRecolhimento();
    EXPECT_EQ(wTipo.Text(), wForca ? "3" : "1") << wExigibilidade;
    EXPECT_EQ(wTipo.Enabled(), !wForca) << wExigibilidade;
  }
}

TEST_F(DadosISSCfpsDsf, DsfRowsToAndFromTheScreen) {
  auto* wDao = TOKA_EMP_TMOVSERDSFMGR::CreateMgr(FDono.get(), true, false);
  TEdit wEmp(FDono.get()), wChave(FDono.get()), wOrdem(FDono.get());
  TEdit wMotivo(FDono.get()), wTipo(FDono.get()), wExig(FDono.get());
  wDao->SetEditCODEMP(&wEmp);
  wDao->SetEditCHAVE(&wChave);
  wDao->SetEditORDEM(&wOrdem);
  wDao->SetMotivoRet_MGR(&wMotivo);
  wDao->SetTipoRecolhimento_MGR(&wTipo);
  wDao->SetExigibilidade_MGR(&wExig);
  // Company, key and order reach the row from these edits during SetDados; no key setter is called
  // on the manager.
  wEmp.SetText("1");
  wChave.SetText("9");
  wOrdem.SetText("2");
  // The blanks around the code are trimmed on saving, so the row holds "4".
  wMotivo.SetText(" 4 ");
  wExig.SetText("6");
  wTipo.SetText("2");
  wDao->Append();
  wDao->SetDados();
  wDao->Post();
  EXPECT_EQ(wDao->GetORDEM(), 2);
  EXPECT_EQ(wDao->FieldByName("BDCODMOTNAORET").AsString(), "4");
  EXPECT_EQ(wDao->FieldByName("BDCODEXIGIBILIDADE").AsInteger(), 6);

  // Codes 0 leave their edits as they were; exigibility 4 leaves the collection type free.
  wDao->Edit();
  wDao->FieldByName("BDCODMOTNAORET").SetAsString("0");
  wDao->FieldByName("BDCODEXIGIBILIDADE").SetAsInteger(4);
  wDao->FieldByName("BDCODTIPORECOIMP").SetAsString("0");
  // A value that is not in the row: if code 0 were loaded, this 77 would be lost.
  wMotivo.SetText("77");
  wTipo.SetText("2");
  wDao->CarregarDados();
  EXPECT_EQ(wMotivo.Text(), "77");
  EXPECT_EQ(wExig.Text(), "4");
  EXPECT_EQ(wTipo.Text(), "2");
  EXPECT_TRUE(wTipo.Enabled());
  wDao->Cancel();
}

TEST_F(DadosISSCfpsDsf, IndicatorRowNullReferences) {
  auto* wDao = TOKA_EMP_TMOVSERINDISSMGR::CreateMgr(FDono.get(), true, false);
  TComboBox wInd(FDono.get());
  for (const char* c : {"1 - PJ", "2 - ST", "3 - Ajustes"}) wInd.Items()->Add(c);
  TEdit wCfps(FDono.get()), wCst(FDono.get());
  wDao->SetINDICADORISSMGR(&wInd);
  wDao->SetIDCFPSMGR(&wCfps);
  wDao->SetIDCSTMGR(&wCst);
  wDao->Append();
  wDao->SetCODEMP(1);
  wDao->SetCHAVE(3);
  wInd.SetItemIndex(2);
  wCfps.SetText("15");
  // Blanks alone count as empty and are stored as null, while "15" above becomes the number 15.
  wCst.SetText("  ");
  wDao->SetDados();
  EXPECT_EQ(wDao->GetINDICADORISS(), 2);
  EXPECT_EQ(wDao->GetIDCFPS().AsInteger(), 15);
  EXPECT_TRUE(wDao->GetIDCST().IsNull());
  wDao->Post();

  // Both controls now differ from the posted row, so the load has to empty the edit for the null
  // reference and bring the combo back from index 0 to 2.
  wCst.SetText("99");
  wInd.SetItemIndex(0);
  wDao->CarregarDados();
  EXPECT_EQ(wCst.Text(), "");
  EXPECT_EQ(wCfps.Text(), "15");
  EXPECT_EQ(wInd.ItemIndex(), 2);
}

}  // namespace dadosisscfpsdsf_test
