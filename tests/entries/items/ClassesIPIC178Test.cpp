// IPI class quantities (C178) of outgoing product lines: confirming the screen with empty order
// edits, loading a row back, and the review of a line without rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/items/uOKA_EMP_TMOVPROSAIC178.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ClassesIPIC178Test_ {

// Runs the C178 manager against a test database, with seven edits in place of the screen's fields.
// C178() binds a new manager to those edits, so the first test confirms values through one
// manager, commits them, and loads the row back into the same edits through another. The second
// test calls ClickC178 on a master with nothing to review and reads the dialogs a scripted
// responder recorded. Components and managers are created with FDono as owner.
class ClassesIPIFixture_C178 : public ::testing::Test {
protected:
  // Declared before FDono and therefore destroyed after it: the components FDono owns go while the
  // database object still exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FChave = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdem = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdemPro = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FClasse = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FVlr = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FQtd = new TEdit_Numerico_Padrao_KVT(FDono.get());
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  // Each call creates another manager over the same edits. No query is set here, so the caller has
  // to give CommandText before it confirms or loads.
  TOKA_EMP_TMOVPROSAIC178MGR* C178() {
    auto* c = TOKA_EMP_TMOVPROSAIC178MGR::CreateMgr(FDono.get(), true, false);
    c->setEditCODEMP(FEmp);
    c->setEditCHAVE(FChave);
    c->setEditORDEM(FOrdem);
    c->setEditORDEMPRO(FOrdemPro);
    c->SetORDEMCLAIPI_MGR(FClasse);
    c->SetVLRUNIDADE_MGR(FVlr);
    c->SetQTDUNIDADE_MGR(FQtd);
    return c;
  }
};

}  // namespace ClassesIPIC178Test_

using namespace ClassesIPIC178Test_;

TEST_F(ClassesIPIFixture_C178, ConfirmingWithEmptyOrderEditsStoresZeroAndARowLoadsBack) {
  auto* c = C178();
  c->CommandText("select * from OKA_EMP_TMOVPROSAIC178 where bdCODEMP is null");
  // FOrdem and FOrdemPro get no value at all. That is the case tested: both key columns must come
  // out as 0, not null or an error.
  FEmp->SetValor(1);
  FChave->SetValor(15);
  FClasse->SetValor(7);
  FVlr->SetVale(Currency::Parse("1.25"));
  FQtd->SetVale(Currency::Parse("3"));
  c->Confirmar();
  EXPECT_EQ(c->GetORDEM(), 0);
  EXPECT_EQ(c->GetORDEMPRO(), 0);
  // The order columns are checked twice, on the manager's current row before the commit and in the
  // table after it.
  c->CommitRetanning();
  const std::string w = " from OKA_EMP_TMOVPROSAIC178 where BDCODEMP = 1 and BDCHAVE = 15";
  EXPECT_EQ(Valor("select BDORDEM" + w).AsInteger(), 0);
  EXPECT_EQ(Valor("select BDORDEMPRO" + w).AsInteger(), 0);
  EXPECT_EQ(Valor("select BDORDEMCLAIPI" + w).AsInteger(), 7);
  EXPECT_DOUBLE_EQ(Valor("select BDVLRUNIDADE" + w).AsFloat(), 1.25);

  auto* d = C178();
  d->CommandText("select *" + w);
  // Class and unit value are emptied first, so the 7 and 1.25 expected below can only come from
  // the stored row.
  FClasse->SetText("");
  FVlr->SetVale(Currency(0));
  d->CarregarDados();
  EXPECT_EQ(FClasse->GetCodigo(), 7);
  EXPECT_DOUBLE_EQ(FVlr->GetValor(), 1.25);
  EXPECT_DOUBLE_EQ(FQtd->GetValor(), 3.0);
}

TEST_F(ClassesIPIFixture_C178, ReviewingALineWithoutRowsSaysThereIsNothing) {
  TRespondedorRoteiro wRoteiro;
  // wRoteiro is declared before the installer that takes it, so it is still alive when wInstala is
  // destroyed.
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wPai = C178();  // any master with a row: the line reviewed
  wPai->CommandText("select * from OKA_EMP_TMOVPROSAIC178 where bdCODEMP is null");
  TOKA_EMP_TMOVPROSAIC178MGR::ClickC178(nullptr, wPai);  // no C178 manager under it
  auto* wFilho = TOKA_EMP_TMOVPROSAIC178MGR::CreateMgr(FDono.get(), true, false);
  wFilho->CommandText("select * from OKA_EMP_TMOVPROSAIC178 where bdCODEMP is null");
  wPai->AddAggregateDAO(wFilho);
  TOKA_EMP_TMOVPROSAIC178MGR::ClickC178(nullptr, wPai);  // the master has no rows
  ASSERT_EQ(wRoteiro.Dialogos().size(), 2u);
  // Two calls, two dialogs: a missing C178 manager and a master without rows end in the same
  // message.
  for (const auto& d : wRoteiro.Dialogos()) EXPECT_EQ(d.FMensagem, "Não há dados a serem importados!");
}
