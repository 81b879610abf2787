// Withheld ISS and INSS settled in full with the first settlement of an entry: the settled
// installment takes the open ISS and its share of the other withholdings, the other unsettled
// installments keep their own share, settled ones are untouched, and the settlement row takes its
// share of the entry's withholdings.

#include <gtest/gtest.h>

#include <string>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_ret_integral_test {

Currency CRetInt(const char* prTexto) { return Currency::Parse(prTexto); }
Currency ValorRetInt(const Variant& v) { return v.IsNull() ? Currency() : Currency::Parse(v.AsString()); }

void Parcela(TConexaoBanco& prCon, int prOrdem, const char* prValor, const char* prIss, const char* prPis) {
  prCon.ExecSQL(std::string("INSERT INTO OKA_EMP_TMOVSAIPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR, "
                            "BDVALORRETISSQN, BDVALORRETPIS) VALUES (1, 20, ") +
                std::to_string(prOrdem) + ", " + prValor + ", " + prIss + ", " + prPis + ")");
}

Currency Coluna(TConexaoBanco& prCon, int prOrdem, const char* prColuna) {
  return ValorRetInt(prCon.ValorSQL(std::string("SELECT ") + prColuna +
                              " FROM OKA_EMP_TMOVSAIPAR WHERE BDCODEMP = 1 AND BDCHAVE = 20 AND BDORDEMPAR = " +
                              std::to_string(prOrdem)));
}

// Appends the settlement being written (number 1 of installment prOrdem) on the writer.
void NovaBaixa(TMovParPgtoMGR* prMgr, int prOrdem, const char* prValor) {
  prMgr->Append();
  prMgr->SetCODEMP(1);
  prMgr->SetCHAVE(20);
  prMgr->SetORDEMPAR(prOrdem);
  prMgr->SetCODPGTOPAR(1);
  prMgr->SetVALORPGTOPAR(CRetInt(prValor));
}

}  // namespace baixa_ret_integral_test

using namespace baixa_ret_integral_test;

TEST(BaixaRetencaoIntegral, IssMovesToTheSettledInstallmentAndPisIsSharedAgain) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Parcela(c, 1, "500", "50", "6.5");
  Parcela(c, 2, "500", "0", "6.5");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, true, true);
  auto* wPar = TDAOFactory::Create(&wDono, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAIPAR", 0,
                                   tpTable, "");
  wPar->CommandText("SELECT * FROM OKA_EMP_TMOVSAIPAR WHERE BDCODEMP = 1 AND BDCHAVE = 20 AND BDORDEMPAR = 1");
  NovaBaixa(w, 1, "500");
  w->SetBaixaRetIntegral(1, 20, 1, wPar, CRetInt("500"));
  // share (50 + 500) / (50 + 1000) of PIS 13.00
  EXPECT_EQ(Coluna(c, 1, "BDVALORRETPIS"), CRetInt("6,81"));
  EXPECT_EQ(Coluna(c, 1, "BDVALORRETISSQN"), CRetInt("50"));
  EXPECT_EQ(Coluna(c, 2, "BDVALORRETPIS"), CRetInt("6,19"));
  EXPECT_EQ(Coluna(c, 2, "BDVALORRETISSQN"), CRetInt("0"));
  EXPECT_EQ(wPar->FieldByName("BDVALORRETPIS").AsCurrency(), CRetInt("6,81"));
  EXPECT_EQ(w->GetVALORRETISSQN(), CRetInt("50"));
  EXPECT_EQ(w->GetVALORRETINSS(), CRetInt("0"));
  EXPECT_EQ(w->GetVALORRETPIS(), CRetInt("6,81"));
  EXPECT_TRUE(w->FieldByName("BDVALORRETCOFINS").IsNull());  // no COFINS on the entry: none written
}

TEST(BaixaRetencaoIntegral, SettledInstallmentsKeepTheirsAndNoOpenIssLeavesOnlyTheShare) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Parcela(c, 1, "500", "0", "6.5");
  Parcela(c, 2, "500", "50", "6.5");
  Parcela(c, 3, "500", "0", "6.5");
  // Installment 2 already partly settled: it keeps its ISS and PIS.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
            "BDCODTIPOBAIXA) VALUES (1, 20, 2, 1, 100, 1)");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, true, true);
  NovaBaixa(w, 1, "500");
  w->SetBaixaRetIntegral(1, 20, 1, nullptr, CRetInt("500"));
  for (int i : {1, 2, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Coluna(c, i, "BDVALORRETPIS"), CRetInt("6,5"));  // no ISS open: installments untouched
  }
  EXPECT_EQ(Coluna(c, 2, "BDVALORRETISSQN"), CRetInt("50"));
  EXPECT_EQ(w->GetVALORRETISSQN(), CRetInt("0"));
  EXPECT_EQ(w->GetVALORRETINSS(), CRetInt("0"));
  // (0 + 500 + 0) / (1500 + 50 + 0) of PIS 19.50 = 6.29
  EXPECT_EQ(w->GetVALORRETPIS(), CRetInt("6,29"));
}
