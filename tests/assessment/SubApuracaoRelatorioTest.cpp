// Data of the report of sub-assessment adjustments (1921) on a copy of the template database: the
// adjustments saved through their managers, the filters of the screen, the documents with their
// participant and origin, the process information of sub-assessment 3 only and the totals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uSQLRelAjuste1921.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace subapuracaorelatorio_test {

class SubApuracaoRelatorio : public ::testing::Test {
 protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit FDataIni{nullptr}, FDataFim{nullptr}, FParticipante{nullptr}, FCodAjuste{nullptr};
  TCheckBox F1922{nullptr}, FTotais{nullptr}, FTotaisDesc{nullptr};
  int FOrdemDocumentada = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // One adjustment saved on the screen, with documents of the participants given and, for
  // sub-assessment 3, one process row.
  int Ajuste(int prEmp, int prSubApu, int prCodigo, int prRef, int prValor,
             std::initializer_list<int> prParticipantes) {
    auto* A = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(FDono.get(), true);
    const int wOrdem = A->GetChaveServidor(prEmp, 0, 1);
    A->Append();
    A->SetCODEMP(prEmp);
    A->SetORDEM1921(wOrdem);
    A->SetCODSUBAPU(prSubApu);
    A->SetCODAJUICMS(prCodigo);
    A->SetREFERENCIA(prRef);
    A->SetVALOR(Currency(prValor));
    A->SetDESCCOMP("desc " + std::to_string(prCodigo));
    A->Post();
    auto* D = A->GetDAO1923();
    for (int wTer : prParticipantes) {
      D->Append();
      D->SetCODEMP(prEmp);
      D->SetORDEM1921(wOrdem);
      D->SetORDEM1923(D->GetChaveServidor(prEmp, 0, 1, wOrdem));
      D->SetCODSUBAPU(prSubApu);
      D->SetCODTER(wTer);
      D->SetCODDOCFIS(501);
      D->SetNUMDOC(100 + wTer);
      D->SetVALOR(Currency(1));
      D->Post();
    }
    D->CommitRetanning();
    if (prSubApu == 3) {
      auto* P = A->GetDAO1922();
      P->Append();
      P->SetCODEMP(prEmp);
      P->SetORDEM1921(wOrdem);
      P->SetORDEM1922(P->GetChaveServidor(prEmp, 0, 1, wOrdem));
      P->SetCODSUBAPU(prSubApu);
      P->SetNUMPROC("PROC");
      P->Post();
      P->CommitRetanning();
    }
    return wOrdem;
  }

  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (901, 'A', 26)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (902, 'B', 26)");
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD) values (1, 26, 'SP000001')");
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD) values (5, 26, 'SP000005')");
    Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (501, '55', 'NF-e')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (3001, 'Um')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (3002, 'Dois')");
    Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) values (3001, 202301, 'Um antigo')");
    Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) values (3001, 202402, 'Um novo')");
    FOrdemDocumentada = Ajuste(901, 3, 1, 202403, 10, {3001, 3002});
    Ajuste(901, 5, 5, 202403, 20, {});
    Ajuste(901, 3, 1, 202406, 30, {3001});  // after the range
    Ajuste(902, 3, 1, 202403, 40, {});      // another company
    // The entry the first document came from.
    Exec(
        "insert into TOL_OKA_EMP_TMOVENTAJU1921 (BDCODEMP, BDORDEM1921, BDORDEM1923, BDCHAVE) select BDCODEMP, "
        "BDORDEM1921, BDORDEM1923, 555 from OKA_EMP_TMOVAJU1923 where BDCODTER = 3001 and BDORDEM1921 = " +
        std::to_string(FOrdemDocumentada));
    FDataIni.SetText("01/03/2024");
    FDataFim.SetText("05/2024");
  }

  std::unique_ptr<TSQLRelAjuste1921> Relatorio(int prSubApu) {
    auto w = std::make_unique<TSQLRelAjuste1921>(nullptr);
    w->SetCodEmp("901");
    w->SetDataIni(&FDataIni);
    w->SetDataFim(&FDataFim);
    w->SetCodSubApu(prSubApu);
    w->setCodAjuste(&FCodAjuste);
    w->setCodParticipante(&FParticipante);
    w->setApuracao1922(&F1922);
    w->setTotCodAjuste(&FTotais);
    w->setTotCodAjusteDesc(&FTotaisDesc);
    return w;
  }
};

TEST_F(SubApuracaoRelatorio, AjustesDocumentosProcessosETotaisDoPeriodoEDasEmpresas) {
  F1922.SetChecked(true);
  FTotais.SetChecked(true);
  FTotaisDesc.SetChecked(true);
  auto R = Relatorio(0);
  R->Execute();
  TSQLMGR* A = R->GetSQLDados1921();
  EXPECT_EQ(A->RecordCount(), 2);
  A->First();
  EXPECT_EQ(A->FieldByName("BDDESCSUBAPU").AsString(), "3-Sub-apuração 1");
  TSQLMGR* D = R->GetSQLDados1921_1923();
  ASSERT_EQ(D->RecordCount(), 3);  // two documents of the first adjustment, none of the second
  int wEntradas = 0;
  for (D->First(); !D->Eof(); D->Next())
    if (D->FieldByName("BDMOVIMENTO").AsString() == "ENT") {
      ++wEntradas;
      EXPECT_EQ(D->FieldByName("BDCHAVELAN").AsInteger(), 555);
      EXPECT_EQ(D->FieldByName("BDNOMETER").AsString(), "Um novo");
      EXPECT_EQ(D->FieldByName("BDCODDOCFIS").AsString(), "55");
      EXPECT_EQ(D->FieldByName("BDSUBSERIE").AsString(), "");
    }
  EXPECT_EQ(wEntradas, 1);
  TSQLMGR* P = R->GetSQLDados1922();
  ASSERT_EQ(P->RecordCount(), 1);
  EXPECT_EQ(P->FieldByName("BDNUMPROC").AsString(), "PROC");
  EXPECT_EQ(P->FieldByName("BDDESCSUBAPU").AsString(), "3 - Sub-apuração 1");
  TSQLMGR* T = R->GetSQLTotais();
  ASSERT_EQ(T->RecordCount(), 2);
  T->First();
  EXPECT_EQ(T->FieldByName("BDCODAJUPAD").AsString(), "SP000001");
  EXPECT_EQ(T->FieldByName("BDVLRTOTAL").AsCurrency(), Currency(10));
  EXPECT_EQ(R->GetSQLTotaisDesc()->RecordCount(), 2);
  EXPECT_EQ(A->GetIndexFieldNamesProperty(), "BDCODEMP;BDORDEM1921");
}

TEST_F(SubApuracaoRelatorio, FiltrosDeSubApuracaoParticipanteECodigo) {
  F1922.SetChecked(true);
  auto R = Relatorio(5);
  R->Execute();
  EXPECT_EQ(R->GetSQLDados1921()->RecordCount(), 1);
  EXPECT_EQ(R->GetSQLDados1922()->RecordCount(), 0);  // process information is of sub-assessment 3 only

  // A participant filter leaves out the adjustments without a document of that participant.
  FParticipante.SetText("3002");
  auto R2 = Relatorio(0);
  R2->Execute();
  ASSERT_EQ(R2->GetSQLDados1921_1923()->RecordCount(), 1);
  EXPECT_EQ(R2->GetSQLDados1921_1923()->FieldByName("BDCODTER").AsInteger(), 3002);
  EXPECT_TRUE(R2->GetSQLDados1921_1923()->FieldByName("BDMOVIMENTO").IsNull());

  // Codes of a multi-selection, and text that is no code, which never reaches the statement.
  FParticipante.SetText("");
  FCodAjuste.SetText("5, x'); delete from OKA_EMP_TMOVAJU1921; --");
  auto R3 = Relatorio(0);
  R3->Execute();
  EXPECT_EQ(R3->GetSQLDados1921()->RecordCount(), 1);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVAJU1921").AsInt64(), 4);

  auto R4 = std::make_unique<TSQLRelAjuste1921>(nullptr);
  R4->SetCodEmp("");
  EXPECT_THROW(R4->Execute(), Exception);
}

}  // namespace subapuracaorelatorio_test
