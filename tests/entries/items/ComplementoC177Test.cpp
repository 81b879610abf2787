// C177 complement of product lines: what confirming the screen stores (information code 1 without
// the incentive, seal quantity and percentage kept when not above 0), loading while inserting,
// and the NF-e writer's amounts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ComplementoC177Test_ {

// Checks the C177 managers of outgoing and incoming lines through their common base class, from
// the screen side and from the import side. Liga binds one set of edits and check boxes to a
// manager; Confirmar carries them to the row and CarregarDados brings the row back to them. The
// last test uses no screen: an import writer receives the values by setters and writes them to
// whichever manager it was given. Several rules turn on the difference between a value of 0 and a
// value not given.
class ComplementoFixture_C177 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FChave = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdem = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdemPro = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FSelo = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FQtdSelo = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FInfAd = new TEdit_Codigo_Search_KVT(FDono.get());
  TCheckBox_Padrao_KVT* FIncentivada = new TCheckBox_Padrao_KVT(FDono.get());
  TCheckBox_Padrao_KVT* FTransp = new TCheckBox_Padrao_KVT(FDono.get());
  TCheckBox_Padrao_KVT* FImportacao = new TCheckBox_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FPerc = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FVlr = new TEdit_Numerico_Padrao_KVT(FDono.get());
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  // Takes the base class, so the same controls serve both sides, but some of them stand for
  // different columns. FVlr is the presumed credit base on an outgoing line and the deferred
  // amount on an incoming one; FImportacao also maps to a column of its own on each side.
  void Liga(TOKA_EMP_TMOVPROPADRAOC177MGR* c) {
    c->setEditCODEMP(FEmp);
    c->setEditCHAVE(FChave);
    c->setEditORDEM(FOrdem);
    c->setEditORDEMPRO(FOrdemPro);
    c->SetCODSELOIPI_MGR(FSelo);
    c->SetQTDSELOIPI_MGR(FQtdSelo);
    c->SetCODINFAD_MGR(FInfAd);
    c->SetOpeIncentivada_MGR(FIncentivada);
    c->SetIncentivoTransp_MGR(FTransp);
    c->SetOpeImportacao_MGR(FImportacao);
    c->SetPercentual_MGR(FPerc);
    c->SetVlrCred_MGR(FVlr);
  }
};

}  // namespace ComplementoC177Test_

using namespace ComplementoC177Test_;

TEST_F(ComplementoFixture_C177, ConfirmingStoresCodeOneWithoutIncentiveAndKeepsValuesNotAboveZero) {
  auto* c = TOKA_EMP_TMOVPROSAIC177MGR::CreateMgr(FDono.get(), true, false);
  Liga(c);
  c->CommandText("select * from OKA_EMP_TMOVPROSAIC177 where bdCODEMP is null");
  FEmp->SetValor(1);
  FChave->SetValor(15);
  FOrdem->SetValor(1);
  FOrdemPro->SetValor(2);
  FSelo->SetValor(9);
  FQtdSelo->SetVale(Currency(4));
  // 33 stays in the edit through both confirmations. The first stores 1 because the incentive box
  // is unchecked, the second stores 33 because it is checked.
  FInfAd->SetValor(33);
  FIncentivada->SetChecked(false);
  FImportacao->SetChecked(true);
  FPerc->SetVale(Currency::Parse("2.5"));
  FVlr->SetVale(Currency::Parse("100"));
  c->Confirmar();
  EXPECT_EQ(c->GetCODINFAD(), 1);  // the incentive box unchecked: 1 whatever the edit holds
  EXPECT_EQ(c->GetQTDSELOIPI(), 4);
  EXPECT_DOUBLE_EQ(c->GetPERCREDPRESUMIDO(), 2.5);
  EXPECT_TRUE(c->GetSAIINCENTIVADAPORIMP());
  EXPECT_DOUBLE_EQ(c->GetVLRBASECREDPRESUMIDO(), 100.0);

  // Second confirmation: incentive checked, seal quantity and percentage 0 keep what was stored.
  FIncentivada->SetChecked(true);
  FQtdSelo->SetVale(Currency(0));
  FPerc->SetVale(Currency(0));
  // The emptied seal code follows the same rule as the two zeros: the stored 9 is expected to
  // remain.
  FSelo->SetText("");
  c->Confirmar();
  // The second confirmation has to change the existing row; a count of 2 would mean it had
  // appended another.
  EXPECT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetCODINFAD(), 33);
  EXPECT_EQ(c->GetCODSELOIPI(), 9);
  EXPECT_EQ(c->GetQTDSELOIPI(), 4);
  EXPECT_DOUBLE_EQ(c->GetPERCREDPRESUMIDO(), 2.5);
  EXPECT_TRUE(c->GetOPEINCENTIVADA());
  c->CommitRetanning();
  EXPECT_EQ(Valor("select BDCODINFAD from OKA_EMP_TMOVPROSAIC177 where BDCHAVE = 15").AsInteger(), 33);
  EXPECT_EQ(Valor("select BDQTDSELOIPI from OKA_EMP_TMOVPROSAIC177 where BDCHAVE = 15").AsInteger(), 4);
}

TEST_F(ComplementoFixture_C177, LoadingWhileInsertingLeavesTheScreenAndARowFillsIt) {
  // Seal quantity and percentage are stored as 0 here, the values that loading must not bring to
  // the screen. The flags are stored as the text 'TRUE'.
  FBanco.Conexao().ExecSQL(
      "insert into OKA_EMP_TMOVPROENTC177 (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINFAD, BDQTDSELOIPI, "
      "BDOPEINCENTIVADA, BDOPEDIFIMPORTACAO, BDVLRDIFERIDO, BDPERCREDPRESUMIDO) "
      "values (1, 15, 1, 1, 33, 0, 'TRUE', 'TRUE', 12.5, 0)");
  auto* c = TOKA_EMP_TMOVPROENTC177MGR::CreateMgr(FDono.get(), true, false);
  Liga(c);
  c->CommandText("select * from OKA_EMP_TMOVPROENTC177 where BDCODEMP = 1");
  // Append leaves the manager inserting, with a new record as the current one. Loading in that
  // state must not replace what the user has typed, here the 5.
  c->Append();
  FInfAd->SetValor(5);
  c->CarregarDados();
  EXPECT_EQ(FInfAd->GetCodigo(), 5);
  // Leaves the insert state and drops the new record, so the next load reads the stored row.
  c->Cancel();
  // 7 and 3 are neither 0 nor the stored values, so the checks below can tell an edit left alone
  // from one overwritten with the stored 0.
  FQtdSelo->SetVale(Currency(7));
  FPerc->SetVale(Currency(3));
  // Disabled on purpose: loading a row with the incentive set is expected to enable the box again
  // as well as check it.
  FImportacao->SetEnabled(false);
  c->CarregarDados();
  EXPECT_EQ(FInfAd->GetCodigo(), 33);
  EXPECT_DOUBLE_EQ(FQtdSelo->GetValor(), 7.0);  // a stored 0 is not shown
  EXPECT_DOUBLE_EQ(FPerc->GetValor(), 3.0);
  EXPECT_TRUE(FIncentivada->Checked());
  EXPECT_TRUE(FImportacao->Checked());
  EXPECT_TRUE(FImportacao->Enabled());
  EXPECT_DOUBLE_EQ(FVlr->GetValor(), 12.5);
}

TEST_F(ComplementoFixture_C177, TheWriterWritesTheGivenAmountOfItsSide) {
  TImportacaoLancamentoC177 wEscritor;
  for (bool wSaida : {false, true}) {
    SCOPED_TRACE(wSaida ? "saída" : "entrada");
    // The two CreateMgr calls return different pointer types. Casting one branch to the base gives
    // the conditional a common type, and the other branch converts to it.
    TOKA_EMP_TMOVPROPADRAOC177MGR* c =
        wSaida ? static_cast<TOKA_EMP_TMOVPROPADRAOC177MGR*>(TOKA_EMP_TMOVPROSAIC177MGR::CreateMgr(FDono.get(), false, true))
               : TOKA_EMP_TMOVPROENTC177MGR::CreateMgr(FDono.get(), false, true);
    wEscritor.setDaoC177(c);
    // Has to precede the setters of each row, since the same writer goes from row to row and from
    // one manager to the other.
    wEscritor.InicializaVariaveis();
    wEscritor.setCodEmpLay(1);
    wEscritor.setChaveLay(15);
    wEscritor.setOrdemLay(1);
    wEscritor.setOrdemProLay(2);
    wEscritor.SetVlrDiferidoLay(Currency::Parse("1.5"));
    // Both amounts are given on both passes, and the manager decides which one is checked. The 0
    // counts as given: the outgoing column must hold 0 and not null.
    wEscritor.SetVlrBaseCredPresumido(Currency(0));
    wEscritor.SetRegistro();
    EXPECT_EQ(c->GetORDEMPRO(), 2);
    if (wSaida) {
      EXPECT_DOUBLE_EQ(c->GetVLRBASECREDPRESUMIDO(), 0.0);
      EXPECT_FALSE(c->FieldByName("BDVLRBASECREDPRESUMIDO").IsNull());
    } else {
      EXPECT_DOUBLE_EQ(c->GetVLRDIFERIDO(), 1.5);
    }
    // Not given: not written.
    wEscritor.InicializaVariaveis();
    // Only company and key are given after the reset. The amounts of entry 15 must not carry over
    // to entry 16, and the order must stay null instead of becoming 0.
    wEscritor.setCodEmpLay(1);
    wEscritor.setChaveLay(16);
    wEscritor.SetRegistro();
    EXPECT_TRUE(c->FieldByName(wSaida ? "BDVLRBASECREDPRESUMIDO" : "BDVLRDIFERIDO").IsNull());
    EXPECT_TRUE(c->FieldByName("BDORDEM").IsNull());
  }
}
