// Queries of the settlement managers: paid amount, settlements of an installment, existing
// settlements, presumed-profit PIS and COFINS of a payment and the work table of a settlement run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace consultas_baixas_test {

void Prepara(TConexaoBanco& c) {
  for (const char* s : {
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 7, 1, 500)",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 7, 2, 500)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRPIS, BDVLRCOFINS) VALUES (1, 7, 1, 6.5, 30)",
           "INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRPIS, BDVLRCOFINS) VALUES (1, 7, 2, 3.5, 16)",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDCODTIPOBAIXA) VALUES (1, 7, 1, 1, 100, 1)",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDCODTIPOBAIXA) VALUES (1, 7, 1, 2, 2, 3)",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDCODTIPOBAIXA) VALUES (2, 9, 1, 1, 50, 1)",
       })
    c.ExecSQL(s);
}

}  // namespace consultas_baixas_test

TEST(ConsultasBaixas, PaidAmountSettlementsAndExistingOnes) {
  teste::TBancoTeste wBanco;
  consultas_baixas_test::Prepara(wBanco.Conexao());
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  // paid 100,00 and a fine of 2,00: only the payment counts
  EXPECT_EQ(w->GetTotalPagoParcela(1, 7, 1), Currency(100));
  EXPECT_EQ(w->GetTotalPagoParcela(1, 7, 2), Currency());
  EXPECT_TRUE(w->GetParcelaTemBaixa(1, 7, 1));
  EXPECT_FALSE(w->GetParcelaTemBaixa(1, 7, 2));
  w->SelectConsultaBaixaParcelas(1, 7, 1);
  ASSERT_EQ(w->RecordCount(), 2);
  w->First();
  EXPECT_EQ(w->GetCODPGTOPAR(), 1);
  EXPECT_EQ(TipoBaixaDoCodigo(w->GetCODTIPOBAIXA()), tbpPagamento_Recebimento);

  EXPECT_EQ(w->GetSqlProvPgtoExistentes(Variant(1), TTextoSQL()),
            "select bdcodemp, bdchave, bdordempar, bdcodpgtopar, bddatapgtopar from OKA_EMP_TMOVENTPARPGTO where "
            "bdcodemp = 1 order by bdcodemp, bdchave, bdordempar ");
  TTextoSQL wCond("bdchave = ");
  wCond << 9;
  w->SetDAOProvPgtoExistentes(Variant(), wCond);
  ASSERT_NE(w->GetDAOProvPgtoExistentes(), nullptr);
  EXPECT_EQ(w->GetDAOProvPgtoExistentes()->RecordCount(), 1);
  w->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
  EXPECT_EQ(w->GetDAOProvPgtoExistentes()->RecordCount(), 2);
  EXPECT_EQ(w->GetCODEMP_MGR().AsInt64(), 1);
}

TEST(ConsultasBaixas, PresumedProfitTaxesFollowThePaymentsShare) {
  teste::TBancoTeste wBanco;
  consultas_baixas_test::Prepara(wBanco.Conexao());
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  auto wMetade = w->GetValorPisCofinsLp(1, 7, Currency(500));  // half of the installments' 1.000,00
  EXPECT_EQ(wMetade->ValorPisLp, Currency(5));
  EXPECT_EQ(wMetade->ValorCofinsLp, Currency(23));
  auto wSemParcelas = w->GetValorPisCofinsLp(1, 8, Currency(500));  // no installments: zeros, no division
  EXPECT_EQ(wSemParcelas->ValorPisLp, Currency());
  EXPECT_EQ(wSemParcelas->ValorCofinsLp, Currency());
}

TEST(ConsultasBaixas, WorkTableFromTreeKeys) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSerMGR::CreateMgr(&wDono, false);
  w->SetDadosTMP_TBAIXAPARC({
      "1.2.x.y.40.1.0.z",        // company 1, code 2, key 40, order 1, sub-kind 0
      "1.2.x.y.40.1.0.z",        // the same once
      "1.2.x.y.40.2.0",          // six points: ignored
      "1.2.x.y.40;drop.3.0.z",   // a part that is no number: ignored
      "1.3.a.b.41.1.1.c",
  });
  auto wLinhas = wBanco.Conexao().ConsultaSQL(
      "select BDCODEMP, BDCHAVE, BDORDEMPAR, BDTIPOLAN, BDTIPOMOV from TMP_TBAIXAPARC order by BDCHAVE");
  ASSERT_EQ(wLinhas.size(), 2u);
  EXPECT_EQ(wLinhas[0][1].AsInt64(), 40);
  EXPECT_EQ(wLinhas[0][4].AsInt64(), 2);
  EXPECT_EQ(wLinhas[1][3].AsInt64(), 1);
  // a new run starts empty
  w->SetDadosTMP_TBAIXAPARC({"1.0.x.y.50.1.0.z"});
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from TMP_TBAIXAPARC").AsInt64(), 1);
}
