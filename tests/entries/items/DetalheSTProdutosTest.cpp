// ST detail of product lines (incoming and outgoing): confirming the screen writes the key edits
// (0 for an empty one) and the amounts, and loading a line without a row keeps the edits.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAOGRF.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace DetalheSTProdutosTest_ {

// Checks the ST detail managers of outgoing and incoming product lines, which share a base class
// and differ in their table. Liga binds four key edits and four amount edits to a manager. One
// test goes from the edits through Confirmar and Post to the table, once per side; the other goes
// from the table through CarregarDados to the edits, first without a row and then with one.
class DetalheSTFixture_GRF : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FChave = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdem = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Codigo_Search_KVT* FOrdemPro = new TEdit_Codigo_Search_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FRepDed = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FComp = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FBase = new TEdit_Numerico_Padrao_KVT(FDono.get());
  TEdit_Numerico_Padrao_KVT* FParte = new TEdit_Numerico_Padrao_KVT(FDono.get());
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  // Works on the base class, so either manager can be bound to the same edits. The amounts differ
  // in every test row, which lets a swapped binding show up as a wrong value.
  void Liga(TOKA_EMP_TMOVPROPADRAOGRFMGR* g) {
    g->setEditCODEMP(FEmp);
    g->setEditCHAVE(FChave);
    g->SetORDEMMGR(FOrdem);
    g->SetORDEMPROMGR(FOrdemPro);
    g->SetICMSSTREPDEDMGR(FRepDed);
    g->SetICMSSTCOMPMGR(FComp);
    g->SetBASECALCRETMGR(FBase);
    g->SetPARIMPRETMGR(FParte);
  }
};

}  // namespace DetalheSTProdutosTest_

using namespace DetalheSTProdutosTest_;

TEST_F(DetalheSTFixture_GRF, ConfirmingWritesTheKeyEditsWithZeroForAnEmptyOneAndTheAmounts) {
  // Both passes use the same edits, so every field is set again in each one and nothing depends on
  // what the first pass left behind.
  for (bool wSaida : {false, true}) {
    SCOPED_TRACE(wSaida ? "saída" : "entrada");
    TOKA_EMP_TMOVPROPADRAOGRFMGR* g =
        wSaida ? static_cast<TOKA_EMP_TMOVPROPADRAOGRFMGR*>(TOKA_EMP_TMOVPROSAIGRFMGR::CreateMgr(FDono.get(), true, false, false))
               : TOKA_EMP_TMOVPROENTGRFMGR::CreateMgr(FDono.get(), true, false, false);
    const std::string wTabela = wSaida ? "OKA_EMP_TMOVPROSAIGRF" : "OKA_EMP_TMOVPROENTGRF";
    EXPECT_EQ(g->GetTableName(), wTabela);
    g->CommandText("select * from " + wTabela + " where BDCODEMP is null");
    Liga(g);
    FEmp->SetValor(1);
    FChave->SetValor(15);
    // The empty key edit under test: BDORDEM must be stored as 0, which the first select below
    // checks.
    FOrdem->SetText("");
    FOrdemPro->SetValor(3);
    FRepDed->SetVale(Currency::Parse("12.34"));
    FComp->SetVale(Currency::Parse("1.5"));
    FBase->SetVale(Currency::Parse("100"));
    FParte->SetVale(Currency(0));
    g->Confirmar();
    // The selects read the table itself, so the row is posted first; Confirmar alone is not relied
    // on to store it.
    g->Post();
    // BDORDEM is left out of the condition because it is the value being checked. Company, key and
    // product line are enough to find the row.
    const std::string w = " from " + wTabela + " where BDCODEMP = 1 and BDCHAVE = 15 and BDORDEMPRO = 3";
    EXPECT_EQ(Valor("select BDORDEM" + w).AsInteger(), 0);
    EXPECT_DOUBLE_EQ(Valor("select BDICMSSTREPDED" + w).AsFloat(), 12.34);
    EXPECT_DOUBLE_EQ(Valor("select BDICMSSTCOMP" + w).AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(Valor("select BDBASECALCRET" + w).AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(Valor("select BDPARIMPRET" + w).AsFloat(), 0.0);
  }
}

TEST_F(DetalheSTFixture_GRF, LoadingALineWithoutARowKeepsTheEditsAndARowFillsThem) {
  auto* g = TOKA_EMP_TMOVPROENTGRFMGR::CreateMgr(FDono.get(), true, false, true);
  Liga(g);
  g->CommandText("select * from OKA_EMP_TMOVPROENTGRF where BDCODEMP is null");
  // A value other than 0, so that an edit cleared by the load would be noticed.
  FRepDed->SetVale(Currency(7));
  g->CarregarDados();
  EXPECT_DOUBLE_EQ(FRepDed->GetValor(), 7.0);
  FBanco.Conexao().ExecSQL(
      "insert into OKA_EMP_TMOVPROENTGRF (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDICMSSTREPDED, BDICMSSTCOMP, "
      "BDBASECALCRET, BDPARIMPRET) values (1, 15, 1, 1, 2.5, 3, 40, 4)");
  // The query has to be replaced, not just reopened: the first one asks for rows without a
  // company, which the inserted row does not match.
  g->CommandText("select * from OKA_EMP_TMOVPROENTGRF where BDCODEMP = 1");
  g->CarregarDados();
  EXPECT_DOUBLE_EQ(FRepDed->GetValor(), 2.5);
  EXPECT_DOUBLE_EQ(FComp->GetValor(), 3.0);
  EXPECT_DOUBLE_EQ(FBase->GetValor(), 40.0);
  EXPECT_DOUBLE_EQ(FParte->GetValor(), 4.0);
}
