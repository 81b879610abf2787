// PIS/COFINS adjustments (M220/M620): unlinking an incoming entry (the adjustment leaves with its
// last link, and is refused while another entry still links to it), the check of the details'
// sums in fixed point, the listing and the details' screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ajustesm220m620_test {

class AjustesM220M620 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Conta(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    // Adjustment 50 of company 1 was generated from entries 10 and 11; adjustment 60 from entry 12.
    Exec("INSERT INTO OKA_EMP_TAJUAPUPCM220620 (BDCODEMP, BDCHAVE, BDREFERENCIA, BDVLRAJUPIS) VALUES (1, 50, 202403, 1.65)");
    Exec("INSERT INTO OKA_EMP_TAJUAPUPCM220620 (BDCODEMP, BDCHAVE, BDREFERENCIA) VALUES (1, 60, 202403)");
    Exec("INSERT INTO OKA_EMP_TDETAJUM225625 (BDCODEMP, BDCHAVE, BDORDEM, BDVALORPIS) VALUES (1, 50, 1, 1.65)");
    Exec("INSERT INTO OKA_EMP_TDETAJUM225625 (BDCODEMP, BDCHAVE, BDORDEM, BDVALORPIS) VALUES (1, 60, 1, 2)");
    for (const char* v : {"(1, 10, 50, 202403)", "(1, 11, 50, 202403)", "(1, 12, 60, 202403)"})
      Exec(std::string("INSERT INTO TOL_OKA_EMP_TAJUENTAPUPCM220620 (BDCODEMP, BDCHAVE, BDCHAVEM220620, BDREFERENCIA) "
                       "VALUES ") + v);
  }
};

TEST_F(AjustesM220M620, UnlinkingRemovesTheAdjustmentOnlyWithItsLastEntry) {
  auto* M = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), true);
  // Nothing to do: no statement runs, nothing changes.
  EXPECT_EQ(M->DeleteAjusteExistente(0, 10), "");
  EXPECT_EQ(M->DeleteAjusteExistente(1, -1), "");
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAJUENTAPUPCM220620"), 3);
  // An entry without links.
  EXPECT_EQ(M->DeleteAjusteExistente(1, 99), "");

  // Entry 10 shares adjustment 50 with entry 11: refused, nothing removed.
  EXPECT_EQ(M->DeleteAjusteExistente(1, 10),
            "Lançamento de ^Ajustes da contribuição PIS/Cofins ^Apurado - ^M220/^M620 - ^Chave: 50 - Lançamento "
            "vinculado a mais de um lançamento de entrada, por isso não poderá ser excluído.\r"
            "Por favor, entre em contato com o Suporte KVT.");
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAJUENTAPUPCM220620 where BDCHAVEM220620 = 50"), 2);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUAPUPCM220620 where BDCHAVE = 50"), 1);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TDETAJUM225625 where BDCHAVE = 50"), 1);

  // Entry 12 is the only one of adjustment 60: link, adjustment and details go.
  EXPECT_EQ(M->DeleteAjusteExistente(1, 12), "");
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAJUENTAPUPCM220620 where BDCHAVE = 12"), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TAJUAPUPCM220620 where BDCHAVE = 60"), 0);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TDETAJUM225625 where BDCHAVE = 60"), 0);

  // A link can only name an adjustment that exists.
  EXPECT_THROW(Exec("INSERT INTO TOL_OKA_EMP_TAJUENTAPUPCM220620 (BDCODEMP, BDCHAVE, BDCHAVEM220620) VALUES (1, 13, 77)"),
               std::exception);
}

TEST_F(AjustesM220M620, DetailSumsAreCheckedInFixedPoint) {
  auto* M = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), true);
  TOKA_EMP_TDETAJUM225625MGR* D = M->GetDAODetalhe();
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->GetTypePost(), tpMemory);
  EXPECT_EQ(D->GetOrderField(), "BDORDEM");
  // Empty: true only when both expected amounts are 0.
  EXPECT_TRUE(D->ValidaValor());
  D->SetValorM220(Currency(0.3));
  EXPECT_FALSE(D->ValidaValor());
  D->SetValorM220(Currency());
  D->SetValorM620(Currency(0.01));
  EXPECT_FALSE(D->ValidaValor());

  // 0.10 + 0.20 is 0.30 exactly.
  D->SetValorM220(Currency(0.3));
  D->SetValorM620(Currency(0.6));
  for (double v : {0.1, 0.2}) {
    D->Append();
    D->SetCODEMP(1);
    D->SetCHAVE(70);
    D->SetVALORPIS(Currency(v));
    D->SetVALORCOFINS(Currency(v * 2));
    D->Post();
  }
  EXPECT_TRUE(D->ValidaValor());
  EXPECT_EQ(D->GetValorM225(), Currency(0.3));
  EXPECT_EQ(D->GetValorM625(), Currency(0.6));
  EXPECT_TRUE(D->Eof());
  D->SetValorM620(Currency(0.61));
  EXPECT_FALSE(D->ValidaValor());
}

TEST_F(AjustesM220M620, ListingByCompanyAndDetailScreen) {
  Exec("INSERT INTO OKA_EMP_TAJUAPUPCM220620 (BDCODEMP, BDCHAVE, BDCODAJUEFDC) VALUES (2, 5, 3)");
  Exec("INSERT INTO OKA_BASE_TTABCODAJUEFDC (BDCODAJUEFDC, BDCODAJUEXP, BDDESCAJUEFDC) VALUES (3, '06', 'Estorno')");
  auto* M = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), false);
  M->GetConsulta(0);
  EXPECT_EQ(M->RecordCount(), 3);
  M->GetConsulta(2);
  ASSERT_EQ(M->RecordCount(), 1);
  EXPECT_EQ(M->FieldByName("BDDESCAJU").AsString(), "06 - Estorno");

  TComponent wTela(nullptr);
  auto* wDono = new TComponent(&wTela);
  auto* A = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(wDono, true);
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrLancamentoDetAjusteM225M625", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  A->GetDAODetalhe()->Show();
  TPackagesUtil::RegistraTela("TfrLancamentoDetAjusteM225M625", nullptr);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FSender, wDono);
  EXPECT_EQ(wPedidos[0].FObjetos.front().FComponente, A->GetDAODetalhe());
}

}  // namespace ajustesm220m620_test
