// Withholdings of other documents on their screen: revenue codes and natures of income, stored or
// proposed from the company's withholding parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/installments/uOKA_EMP_TMOVDEMRETDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class RetencoesDemaisDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FTela = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVDEMRETMGR* FMgr = nullptr;
  TEdit* FEmpresa = nullptr;
  TEdit* FData = nullptr;
  TEdit* FOper = nullptr;
  TEdit* FTer = nullptr;
  TEdit* FRecPIS = nullptr;
  TEdit* FRecIR = nullptr;
  TEdit* FNatPIS = nullptr;
  TEdit* FNatIR = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  TEdit* Edit(const char* prNome = "") {
    auto* e = new TEdit(FTela.get());
    if (*prNome) e->SetName(prNome);
    return e;
  }
  void SetUp() override {
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Fornecedor', '12.345.678/0001-95')");
    Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECPIS, BDCODRECIR, BDNATRENDPIS, "
         "BDNATRENDIRRF) values (1, 1, 202401, 5952, 1708, 17001, 17002)");
    Exec("insert into OKA_EMP_TMOVDEMRET (BDCODEMP, BDCHAVE, BDCODRECPIS, BDCODRECIR) values (1, 10, 0, 5979)");
    FEmpresa = Edit();
    FData = Edit();
    FOper = Edit("edIND_OPER");
    FTer = Edit("EdCodTER");
    FRecPIS = Edit();
    FRecIR = Edit();
    FNatPIS = Edit();
    FNatIR = Edit();
    FEmpresa->SetText("1");
    FData->SetText("10/03/2024");
    FTer->SetText("45");
    FMgr = TOKA_EMP_TMOVDEMRETMGR::CreateMgr(FTela.get(), true);
    FMgr->SetCODEMPMGR(FEmpresa);
    FMgr->SetEditDT_OPER(FData);
    FMgr->SetCODRECPISMGR(FRecPIS);
    FMgr->SetCODRECIRMGR(FRecIR);
    FMgr->SetNatRendPIS_MGR(FNatPIS);
    FMgr->SetNatRendIRRFMGR(FNatIR);
    FMgr->Open();
  }
};

}  // namespace

TEST_F(RetencoesDemaisDocumentos, AStoredZeroCodeShowsEmptyOnAnExistingRowAndTheParameterOnANewOne) {
  FOper->SetText("1");
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  FMgr->Edit();
  FRecPIS->SetText("999");
  FMgr->CarregarDados();
  EXPECT_EQ(FRecPIS->Text(), "");
  EXPECT_EQ(FRecIR->Text(), "5979");
  FMgr->Cancel();

  FMgr->Append();
  FMgr->SetCODEMP(1);
  FMgr->SetCHAVE(11);
  FMgr->SetCODRECPIS(Variant(0));
  FMgr->CarregarDados();
  EXPECT_EQ(FRecPIS->Text(), "5952");
  EXPECT_EQ(FRecIR->Text(), "1708");
  EXPECT_EQ(FNatPIS->Text(), "17001");  // acquisition from a legal person
  EXPECT_EQ(FNatIR->Text(), "17002");
  FMgr->Cancel();
}

TEST_F(RetencoesDemaisDocumentos, AnOperationOtherThanAcquisitionFillsOnlyTheIncomeTaxNature) {
  FOper->SetText("2");
  FMgr->Append();
  FMgr->SetCODEMP(1);
  FMgr->SetCHAVE(11);
  FMgr->CarregarDados();
  EXPECT_EQ(FNatPIS->Text(), "");
  EXPECT_EQ(FNatIR->Text(), "17002");
  FMgr->Cancel();
}

TEST_F(RetencoesDemaisDocumentos, EmptyCodeEditsAreStoredAsNull) {
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  FMgr->Edit();
  FRecPIS->SetText("");
  FRecIR->SetText("1708");
  FMgr->SetDados();
  EXPECT_TRUE(FMgr->FN("BDCODRECPIS").IsNull());
  EXPECT_EQ(FMgr->GetCODRECIR(), 1708);
  FMgr->Cancel();
}
