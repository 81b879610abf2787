// A settlement generated directly for an installment already known to be paid: withholdings
// scaled to the amount paid, the plan written only when complete, the municipal service import's
// numbering and sub-kind, and an installment without value refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_geracao_pagamento_test {

Currency ValorGerPgto(TMovParPgtoMGR* prMgr, const char* prColuna) { return prMgr->FieldByName(prColuna).AsCurrency(); }

void GeraPgto(TMovParPgtoMGR* prMgr, double prPago, Currency prValorPar, int prPlano, int prNat, Currency prIrrf,
          Currency prPis) {
  prMgr->GerarPagamentoParcela(1, 70, 1, prPago, EncodeDate(2026, 3, 10), prPis, Currency(), Currency(), prIrrf,
                               Currency(), Currency(), Currency(), prValorPar, prPlano, prPlano > 0 ? 5 : 0, 1,
                               prNat, 0, 0);
}

}  // namespace baixa_geracao_pagamento_test

using namespace baixa_geracao_pagamento_test;

TEST(BaixaGeracaoPagamento, WithholdingsFollowTheShareOfTheAmountPaid) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSerMGR::CreateMgr(&wDono, true, true);
  struct TCaso_BGP {
    double Pago;
    Currency Irrf, Pis, EsperadoIrrf, EsperadoPis;
  };
  const std::vector<TCaso_BGP> wCasos = {
      {500.0, Currency::Parse("15"), Currency::Parse("6,5"), Currency::Parse("7,5"), Currency::Parse("3,25")},
      {1000.0, Currency::Parse("15"), Currency::Parse("6,5"), Currency::Parse("15"), Currency::Parse("6,5")},
      // a third of the installment: 10.00 / 3 at two places
      {333.33, Currency::Parse("10"), Currency::Parse("0,01"), Currency::Parse("3,33"), Currency::Parse("0")},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Pago);
    GeraPgto(w, c.Pago, Currency::Parse("1000"), 2, 5102, c.Irrf, c.Pis);
    ASSERT_EQ(w->RecordCount(), 1);  // an ordinary run starts from an empty dataset
    EXPECT_EQ(ValorGerPgto(w, "BDVALORPGTOPAR"), Currency(c.Pago));
    EXPECT_EQ(ValorGerPgto(w, "BDVALORRETIRRF"), c.EsperadoIrrf);
    EXPECT_EQ(ValorGerPgto(w, "BDVALORRETPIS"), c.EsperadoPis);
    EXPECT_TRUE(w->FieldByName("BDVALORRETCOFINS").IsNull());  // 0 given: not written
    EXPECT_EQ(w->FieldByName("BDCODPLANOONLINE").AsInteger(), 2);
    EXPECT_EQ(w->FieldByName("BDCHAVECONFONLINE").AsInteger(), 5);
    EXPECT_EQ(w->FieldByName("BDCODTIPOBAIXA").AsInteger(), 1);
    EXPECT_EQ(w->FieldByName("BDCODNAT").AsInteger(), 5102);
  }
}

TEST(BaixaGeracaoPagamento, NothingPaidNoPlanAndInstallmentWithoutValue) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSerMGR::CreateMgr(&wDono, true, true);
  GeraPgto(w, 0.0, Currency::Parse("1000"), 2, 5102, Currency::Parse("15"), Currency());
  EXPECT_EQ(w->RecordCount(), 0);

  GeraPgto(w, 100.0, Currency::Parse("1000"), 0, 5102, Currency(), Currency());
  ASSERT_EQ(w->RecordCount(), 1);
  for (const char* c : {"BDCODPLANOONLINE", "BDCHAVECONFONLINE", "BDCODTIPOBAIXA", "BDCODNAT"})
    EXPECT_TRUE(w->FieldByName(c).IsNull()) << c;

  // A paid installment of value 0 has no share to scale by: refused, the dataset left as it was.
  EXPECT_THROW(GeraPgto(w, 100.0, Currency(), 2, 5102, Currency::Parse("15"), Currency()), Exception);
  EXPECT_EQ(w->RecordCount(), 0);
  EXPECT_NE(w->GetState(), sdInsertDAO);
}

TEST(BaixaGeracaoPagamento, MunicipalServiceImportKeepsRowsAndTakesSubKindFromNature) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSerMGR::CreateMgr(&wDono, true, true);
  w->SetIsImportacaoServMun(true);
  GeraPgto(w, 100.0, Currency::Parse("100"), 0, 1933, Currency(), Currency());
  EXPECT_EQ(w->FieldByName("BDTIPLAN").AsInteger(), 1);
  EXPECT_EQ(w->FieldByName("BDCODTIPOBAIXA").AsInteger(), 1);  // the import's kind, even without a plan
  EXPECT_TRUE(w->FieldByName("BDCODPLANOONLINE").IsNull());
  w->GerarPagamentoParcela(1, 71, 1, 100.0, EncodeDate(2026, 3, 10), Currency(), Currency(), Currency(), Currency(),
                           Currency(), Currency(), Currency(), Currency::Parse("100"), 0, 0, 1, 5933, 0, 0);
  EXPECT_EQ(w->FieldByName("BDTIPLAN").AsInteger(), 0);
  EXPECT_EQ(w->RecordCount(), 2);  // the import adds to what it holds
}
