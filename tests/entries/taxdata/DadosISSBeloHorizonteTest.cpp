// Belo Horizonte ISS data of service entries: starting values of the screen for issued and
// received services, screen to row (nulls), and the texts of the import review grid.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxdata/iss/uOKA_EMP_TMOVSERBHISS.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace dadosissbh_test {

// Exercises the manager of the Belo Horizonte ISS row from two sides: bound to screen controls,
// and as the source of texts for a grid. SetUp creates one bound manager and hands it the
// controls; from then on CarregarDados fills the controls from the row or from starting values,
// and SetDados copies the controls into the row, which must already be in an edit state. The grid
// test leaves that manager aside and creates its own with other flags, because
// OnGridItensMostraDado needs registry rows instead of controls. The controls keep their state
// between loads, so the tests set them beforehand to show what a load changes.
class DadosISSBH : public ::testing::Test {
protected:
  void SetUp() override {
    FDao = TOKA_EMP_TMOVSERBHISSMGR::CreateMgr(FDono.get(), true, false);
    for (auto* c : {&FTpne, &FMod, &FExig, &FReg, &FMotCan, &FSitEx, &FMotNRet}) {
      // Keys are ten times the one-based position, so a key cannot be mistaken for an item index:
      // index 4 carries key 50.
      for (int i = 1; i <= 6; ++i) c->AddItemChave("item " + std::to_string(i), Variant(10 * i));
    }
    FTipoRec.Items()->Add("1 - ISSQN retido por terceiros");
    FTipoRec.Items()->Add("2 - ISSQN próprio");
    FDao->SetCODTPNE_MGR(&FTpne);
    FDao->SetCODMOD_MGR(&FMod);
    FDao->SetCODEXISSQN_MGR(&FExig);
    FDao->SetCODREGESPT_MGR(&FReg);
    FDao->SetCODMOTCAN_MGR(&FMotCan);
    FDao->SetCODSITEX_MGR(&FSitEx);
    FDao->SetCODMOTNRET_MGR(&FMotNRet);
    FDao->SetTIPORECISSQN_MGR(&FTipoRec);
    FDao->SetDATAEVENTO_MGR(&FData);
  }

  // Declared first, so the database exists before the owner and the controls, and is destroyed
  // after them.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVSERBHISSMGR* FDao = nullptr;
  TComboBox_Loockup_Padrao_KVT FTpne{FDono.get()}, FMod{FDono.get()}, FExig{FDono.get()}, FReg{FDono.get()},
      FMotCan{FDono.get()}, FSitEx{FDono.get()}, FMotNRet{FDono.get()};
  TComboBox FTipoRec{FDono.get()};
  TEdit_Date_Padrao_KVT FData{FDono.get()};
};

TEST_F(DadosISSBH, StartingValuesOfNewAndExistingEntries) {
  struct Caso {
    bool Editando;
    int TipLan;
    int Tpne, Exig, Mod, SitEx, MotNRet, TipoRec;
  };
  // The expected numbers are item indexes, not keys, and -1 means nothing selected. The controls
  // are not reset between cases, so a -1 also proves clearing: FMod is left at 4 by the second
  // case and must be -1 after the third.
  const Caso cCasos[] = {
      {false, 0, 1, 1, 4, -1, -1, 1},   // new issued service
      {false, 1, -1, -1, 4, 0, 0, 0},   // new received service
      {true, 0, -1, -1, -1, -1, -1, 1},  // existing issued entry without row
      {true, 1, -1, -1, -1, 0, 0, 0},   // existing received entry without row
  };
  for (const Caso& c : cCasos) {
    FDao->SetEditandoLan(c.Editando);
    FDao->SetTipLan(c.TipLan);
    // Enabled again in each round, so that the disabled state checked below comes from this load
    // and not from the previous one.
    FMotCan.SetEnabled(true);
    FDao->CarregarDados();
    SCOPED_TRACE(std::to_string(c.Editando) + "/" + std::to_string(c.TipLan));
    EXPECT_EQ(FTpne.ItemIndex(), c.Tpne);
    EXPECT_EQ(FExig.ItemIndex(), c.Exig);
    EXPECT_EQ(FMod.ItemIndex(), c.Mod);
    EXPECT_EQ(FSitEx.ItemIndex(), c.SitEx);
    EXPECT_EQ(FMotNRet.ItemIndex(), c.MotNRet);
    EXPECT_EQ(FTipoRec.ItemIndex(), c.TipoRec);
    EXPECT_EQ(FMotCan.ItemIndex(), -1);
    EXPECT_FALSE(FMotCan.Enabled());
    EXPECT_EQ(FReg.ItemIndex(), -1);
  }
  EXPECT_EQ(FTipoRec.Text(), "1 - ISSQN retido por terceiros");
}

TEST_F(DadosISSBH, ScreenToRowWritesNulls) {
  FDao->Append();
  FDao->SetCODEMP(1);
  FDao->SetCHAVE(7);
  FTpne.SetItemIndex(2);
  FTpne.SetEnabled(false);  // a disabled business type stores null whatever it shows
  FMod.SetItemIndex(4);
  FMotCan.SetItemIndex(-1);
  FTipoRec.SetItemIndex(1);
  // A default date counts as no date and must reach the row as null.
  FData.SetData(TDateTime());
  FDao->SetDados();
  EXPECT_TRUE(FDao->GetCODTPNE().IsNull());
  EXPECT_EQ(FDao->GetCODMOD().AsInteger(), 50);
  EXPECT_TRUE(FDao->GetCODMOTCAN().IsNull());
  // The plain combo stores its item index, not the number in its caption: index 1 shows "2 - ISSQN
  // próprio" and is saved as 1.
  EXPECT_EQ(FDao->GetTIPORECISSQN(), 1);
  EXPECT_TRUE(FDao->FieldByName("BDDATAEVENTO").IsNull());
  FDao->Post();

  // Back to the screen: a business type on the first entry leaves the cancellation reason as it was.
  FDao->Edit();
  FDao->SetCODTPNE(Variant(10));
  FDao->SetCODMOTCAN(Variant(30));
  // Index 5 is not what key 30 would select (index 2), so finding 5 after the load shows that the
  // stored reason was not applied.
  FMotCan.SetItemIndex(5);
  FDao->CarregarDados();
  EXPECT_EQ(FTpne.ItemIndex(), 0);
  EXPECT_EQ(FMotCan.ItemIndex(), 5);
  // Key 20 is the second business type; with it the stored reason 30 is loaded and the combo moves
  // from index 5 to 2.
  FDao->SetCODTPNE(Variant(20));
  FDao->CarregarDados();
  EXPECT_EQ(FMotCan.ItemIndex(), 2);
  EXPECT_TRUE(FData.Text().find_first_of("0123456789") == std::string::npos);
  FDao->Cancel();
}

TEST_F(DadosISSBH, ReviewGridTexts) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTABTPNE (BDCODTPNE, BDCODEXP, BDDESCRICAO) values (3, '3', 'Isenção')");
  FBanco.Conexao().ExecSQL(
      "insert into OKA_BASE_TTABMODSER (BDCODMOD, BDMODELO, BDDESCRICAO, BDTIPOMOD) values (2, 'NFS', 'Nota', 1)");
  auto* wImp = TOKA_EMP_TMOVSERBHISSMGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(wImp->GetNameFieldsContainerDadosISS(), "fcMOVSERBHISS");
  ASSERT_NE(wImp->GetDAOTABTPNE(), nullptr);
  struct Caso {
    const char* Campo;
    const char* Guardado;
    const char* Mostrado;
  };
  // Covers a number without a caption, an empty value read as the first caption, a column name in
  // mixed case, codes absent from the registry (shown as an empty text) and an ordinary column,
  // whose text passes unchanged.
  const Caso cCasos[] = {
      {"BDTIPORECISSQN", "5", "Não informado"},
      {"BDTIPORECISSQN", "", "1 - ISSQN retido por terceiros"},
      {"bdTipoRecISSQN", "1", "2 - ISSQN próprio"},
      {"BDCODTPNE", "3", "3 - Isenção"},
      {"BDCODTPNE", "4", ""},
      {"BDCODTPNE", "0", ""},
      {"BDCODMOD", "2", "NFS - Nota"},
      {"BDDESCEVENTO", "texto", "texto"},
  };
  for (const Caso& c : cCasos) {
    // The hook replaces the text in place, so each case works on its own copy of the stored value.
    std::string w = c.Guardado;
    wImp->OnGridItensMostraDado(c.Campo, false, w);
    EXPECT_EQ(w, c.Mostrado) << c.Campo << " " << c.Guardado;
  }
}

}  // namespace dadosissbh_test
