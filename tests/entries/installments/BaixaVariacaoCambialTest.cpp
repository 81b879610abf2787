// The variation record of a settlement in a foreign currency: rates of the entry and of the
// settlement day, the variation of the amount paid, one row per entry, and no record without a rate.

#include <gtest/gtest.h>

#include <string>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_variacao_cambial_test {

void Baixa(TMovParPgtoMGR* prMgr, int prChave, const char* prValor, TDateTime prData) {
  prMgr->Append();
  prMgr->SetCODEMP(1);
  prMgr->SetCHAVE(prChave);
  prMgr->SetORDEMPAR(1);
  prMgr->SetCODPGTOPAR(1);
  prMgr->SetVALORPGTOPAR(Currency::Parse(prValor));
  prMgr->SetDATAPGTOPAR(prData);
}

}  // namespace baixa_variacao_cambial_test

TEST(BaixaVariacaoCambial, SaleReceivedAtAHigherRateRecordsTheGain) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODMOEDAS, BDVLRMOEDA) VALUES (1, 40, 2, 5)");
  c.ExecSQL("INSERT INTO TMOEDAS_COTACAO (BDCODMOEDAS, BDDATA, BDVALOR) VALUES (2, '2024-03-01', 5.5)");
  c.ExecSQL("INSERT INTO TMOEDAS_COTACAO (BDCODMOEDAS, BDDATA, BDVALOR) VALUES (2, '2024-04-01', 9)");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, true, true);
  EXPECT_EQ(w->GetTabelaVarCambial(), "TVARCAM_OKA_EMP_TMOVSAI");
  baixa_variacao_cambial_test::Baixa(w, 40, "1000", EncodeDate(2024, 3, 20));
  w->AtualizaTabelaVarCambial(EncodeDate(2024, 1, 10));
  auto wLinhas = c.ConsultaSQL("SELECT BDVLRMOEDAORIG, BDVLRMOEDAOATU, BDVLRESTORNO, BDVLRORIGNF, BDDATAULTVARCAMB "
                               "FROM TVARCAM_OKA_EMP_TMOVSAI WHERE BDCODEMP = 1 AND BDCHAVE = 40");
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_EQ(Currency::Parse(wLinhas[0][0].AsString()), Currency(5));
  EXPECT_EQ(Currency::Parse(wLinhas[0][1].AsString()), Currency::Parse("5,5"));
  EXPECT_EQ(Currency::Parse(wLinhas[0][2].AsString()), Currency(100));
  EXPECT_EQ(Currency::Parse(wLinhas[0][3].AsString()), Currency(1000));
  // A later settlement replaces the entry's row.
  baixa_variacao_cambial_test::Baixa(w, 40, "300", EncodeDate(2024, 4, 2));
  w->AtualizaTabelaVarCambial(EncodeDate(2024, 1, 10));
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TVARCAM_OKA_EMP_TMOVSAI").AsInt64(), 1);
  EXPECT_EQ(Currency::Parse(c.ValorSQL("SELECT BDVLRESTORNO FROM TVARCAM_OKA_EMP_TMOVSAI").AsString()), Currency(240));
}

TEST(BaixaVariacaoCambial, MissingRateRecordsNothing) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // No rate on the entry and none registered for its currency: no division by zero.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODMOEDAS, BDVLRMOEDA) VALUES (1, 41, 3, 0)");
  c.ExecSQL("INSERT INTO TMOEDAS_COTACAO (BDCODMOEDAS, BDDATA, BDVALOR) VALUES (3, '2024-03-01', 4)");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSerMGR::CreateMgr(&wDono, true, true);
  baixa_variacao_cambial_test::Baixa(w, 41, "1000", EncodeDate(2024, 3, 20));
  EXPECT_THROW(w->AtualizaTabelaVarCambial(EncodeDate(2024, 1, 10)), Exception);
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TVARCAM_OKA_EMP_TMOVSER").AsInt64(), 0);
}
