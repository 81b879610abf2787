// Other per-entry tax data: Funrural rows written through the exit import writer into the session
// table, payroll note keys from the server, adjustment keys, communication rows numbered in memory.

#include <gtest/gtest.h>

#include <memory>

#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class DadosTributariosLanc : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int64_t Conta(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64(); }
};

TEST_F(DadosTributariosLanc, FunruralDeSaidaNaTabelaDeSessao) {
  auto* M = TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgr(FDono.get(), false, true, true);
  EXPECT_EQ(M->GetTableName(), TDAOFactory::NomeTabelaSessao("OKA_EMP_TMOVSAIFUNRURAL"));
  M->SetSessaoImp(77);
  TImportacaoOKA_EMP_TMOVSAIFUNRURAL W(FDono.get());
  EXPECT_THROW(W.AddFunrural(1, 10, 3, Currency(1.5), Currency(15)), Exception);
  W.SetDAOOKA_EMP_TMOVSAIFUNRURAL(M);
  W.AddFunrural(1, 10, 3, Currency(1.5), Currency(15));
  W.AddFunrural(1, 11, 4, Currency(0.2), Currency(2));
  M->CommitRetanning();
  EXPECT_EQ(Conta("select count(*) from TMP_OKA_TMOVSAIFUNRURAL_TEMP where BDSESSAO = 77 and BDORDEMINDCOM in (3, 4)"),
            2);
}

TEST_F(DadosTributariosLanc, ChavesDaFolhaEDosAjustes) {
  const int a = TLancamentoNFProdRural::GetCHAVE_Servidor(1, 1);
  const int b = TLancamentoNFProdRural::GetCHAVE_Servidor(1, 3);
  EXPECT_EQ(b, a + 3);
  auto* M = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), true);
  const int c = M->GetChaveServidor(1, 0, 1);
  EXPECT_EQ(M->GetChaveServidor(1, 0, 1), c + 1);
}

TEST_F(DadosTributariosLanc, VinculoRuralGravadoERelido) {
  auto* L = TTOL_OKA_EMP_TMOVENTRURALMGR::CreateMgr(FDono.get(), true);
  L->Append();
  L->SetCODEMP(1);
  L->SetCHAVEYK(10);
  L->SetCODTER(45);
  L->SetCHAVERH(900);
  L->Post();
  L->SetTratouOnline();
  EXPECT_TRUE(L->GetTratouOnline());
  EXPECT_EQ(Conta("select BDCHAVERH from TOL_OKA_EMP_TMOVENTRURAL where BDCODEMP = 1 and BDCHAVEYK = 10"), 900);
}

}  // namespace
