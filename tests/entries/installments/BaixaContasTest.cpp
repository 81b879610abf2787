// Account lookups of settlements: the withholding formula with the entry's revenue code, the
// presumed-profit PIS/COFINS accounts with the nature's provision account as counterpart, the
// classification level of withholdings and whether withheld income tax is posted at settlement.

#include <gtest/gtest.h>

#include <string>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_contas_test {

class BaixaContas_Fixture : public testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202401)");
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 7)");
  }
  void Conta(int prChave, const std::string& prFormula, int prDebProv, int prCredProv, int prDebPgto, int prCredPgto) {
    SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPROV, "
        "BDCONTACREDPROV, BDCONTADEBPGTO, BDCONTACREDPGTO) VALUES (" +
        std::to_string(prChave) + ", 7, '" + prFormula + "', 'TRUE', " + std::to_string(prDebProv) + ", " +
        std::to_string(prCredProv) + ", " + std::to_string(prDebPgto) + ", " + std::to_string(prCredPgto) + ")");
  }
};

}  // namespace baixa_contas_test

using baixa_contas_test::BaixaContas_Fixture;

TEST_F(BaixaContas_Fixture, WithholdingFormulaTakesTheRevenueCodeOnlyWhenConfigured) {
  SQL("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDCODRECPIS) VALUES (1, 30, 5952)");
  auto* w = TMovParPgtoSerMGR::CreateMgr(&FDono, true, true);
  w->SetCODEMP_MGR(Variant(1));
  w->SetCHAVE_MGR(Variant(30));
  w->SetDAORetencoesBaixa("OKA_EMP_TMOVSERRET");
  const TDateTime wData = EncodeDate(2024, 3, 10);
  Conta(1, "SERRETPIS", 10, 20, 0, 0);
  EXPECT_EQ(w->GetContasRetencao(ttoRETPIS, "SERRETPIS", wData).wDebitoProv, 10);
  Conta(2, "SERRETPIS(5952)", 11, 21, 0, 0);
  EXPECT_EQ(w->GetContasRetencao(ttoRETPIS, "SERRETPIS", wData).wDebitoProv, 11);
  // COFINS has no code on the entry: the plain formula.
  Conta(3, "SERRETCOF", 12, 22, 0, 0);
  EXPECT_EQ(w->GetContasRetencao(ttoRETCOF, "SERRETCOF", wData).wCreditoProv, 22);
  // Nothing configured: zero accounts.
  EXPECT_EQ(w->GetContasRetencao(ttoRETCS, "SERRETCS", wData).wDebitoProv, 0);
  EXPECT_EQ(w->GetCampoRetencao(ttoRETCS), "BDCODRECCSOCIAL");
  EXPECT_EQ(w->GetCampoRetencao(ttoRETISS), "");
}

TEST_F(BaixaContas_Fixture, PresumedProfitCofinsTakesTheNaturesProvisionAsCounterpart) {
  Conta(1, "SAICOFINSLP", 0, 0, 40, 41);
  Conta(2, "NATPCOFINS(5102)", 76, 77, 0, 0);
  Conta(3, "ENTRADAPISLP", 0, 0, 50, 51);
  Conta(4, "NATPPIS(1102)", 86, 87, 0, 0);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&FDono, true, true);
  w->SetCODEMP_MGR(Variant(1));
  w->SetTIPOMOVIMENTO_MGR(tmSaidas);
  w->Append();
  w->SetCODNAT(5102);
  TConf_Online_Lista c = w->GetContasPisCofLP(ttoCOFINSLP, EncodeDate(2024, 3, 10));
  EXPECT_EQ(c.wCreditoPgto, 41);
  EXPECT_EQ(c.wDebitoPgto, 77);
  // Incoming: the credit side becomes the nature's provision debit account.
  auto* e = TMovParPgtoEntMGR::CreateMgr(&FDono, true, true);
  e->SetCODEMP_MGR(Variant(1));
  e->SetTIPOMOVIMENTO_MGR(tmEntradas);
  e->Append();
  e->SetCODNAT(1102);
  c = e->GetContasPisCofLP(ttoPISLP, EncodeDate(2024, 3, 10));
  EXPECT_EQ(c.wDebitoPgto, 50);
  EXPECT_EQ(c.wCreditoPgto, 86);
}

TEST_F(BaixaContas_Fixture, RetentionLevelByMovementKind) {
  auto* w = TMovParPgtoSerMGR::CreateMgr(&FDono, true, true);
  w->SetTIPOMOVIMENTO_MGR(tmServicoRecebidos);
  EXPECT_EQ(w->GetNivelRetencoes(), "03.001.000000001.000000003.000000002.T00000001.%");
  w->SetTIPOMOVIMENTO_MGR(tmTodos);
  EXPECT_EQ(w->GetNivelRetencoes(), ".%");
  // The company's income-tax column by kind: tax taken, or tax withheld on revenue.
  EXPECT_EQ(w->GetFieldTipoApuracaoIR(), "BDTIPOAPURACAORETIRTOM");
  w->SetTIPOMOVIMENTO_MGR(tmServicoEmitidos);
  EXPECT_EQ(w->GetFieldTipoApuracaoIR(), "BDTIPOAPURACAORETIR");
  EXPECT_EQ(TMovParPgtoEntMGR::CreateMgr(&FDono, true, true)->GetFieldTipoApuracaoIR(), "BDTIPOAPURACAORETIRTOM");
  EXPECT_EQ(TMovParPgtoSaiMGR::CreateMgr(&FDono, true, true)->GetFieldTipoApuracaoIR(), "BDTIPOAPURACAORETIR");
  auto* d = TMovParPgtoDemDocMGR::CreateMgr(&FDono, true, true);
  d->SetTIPOMOVIMENTO_MGR(tmDemDocOpAqui);
  EXPECT_EQ(d->GetFieldTipoApuracaoIR(), "BDTIPOAPURACAORETIRTOM");
  d->SetTIPOMOVIMENTO_MGR(tmDemDocOpRec);
  EXPECT_EQ(d->GetFieldTipoApuracaoIR(), "BDTIPOAPURACAORETIR");
}

TEST_F(BaixaContas_Fixture, IncomeTaxOfAPublicBodyIsPostedWhateverTheCompanysSetting) {
  SQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDREFLAN, BDCODTER) VALUES (1, 30, 202403, 8)");
  SQL("INSERT INTO OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDTIPOAPURACAORETIR, BDTIPOAPURACAORETIRTOM) "
      "VALUES (1, 202401, 0, 1)");
  SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDORGAOPUBLICO) VALUES (8, 202401, 'TRUE')");
  auto* w = TMovParPgtoSerMGR::CreateMgr(&FDono, true, true);
  w->SetCODEMP_MGR(Variant(1));
  w->SetCHAVE_MGR(Variant(30));
  w->SetTIPOMOVIMENTO_MGR(tmServicoEmitidos);
  const TDateTime wData = EncodeDate(2024, 3, 10);
  // The option off: the company's column decides.
  EXPECT_FALSE(w->isContabilizarRetencao("SER", "BDTIPOAPURACAORETIR", wData));
  EXPECT_TRUE(w->isContabilizarRetencao("SER", "BDTIPOAPURACAORETIRTOM", wData));
  SQL("INSERT INTO TPARGER (BDCODIGO, BDIRRFORGAOPUBLICO) VALUES (1, 'TRUE')");
  EXPECT_TRUE(w->isContabilizarRetencao("SER", "BDTIPOAPURACAORETIR", wData));
  // A participant that is not a public body follows the company again.
  SQL("UPDATE TTERCEIRO_REF SET BDORGAOPUBLICO = 'FALSE'");
  EXPECT_FALSE(w->isContabilizarRetencao("SER", "BDTIPOAPURACAORETIR", wData));
  // Names outside the fixed sets never reach the statement.
  EXPECT_THROW(w->isContabilizarRetencao("SER; DROP", "BDTIPOAPURACAORETIR", wData), Exception);
  EXPECT_THROW(w->isContabilizarRetencao("SER", "BDCODEMP", wData), Exception);
}
