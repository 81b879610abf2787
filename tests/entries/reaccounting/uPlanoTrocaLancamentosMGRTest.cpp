// The plan-exchange owner: created by its name once registered, and told apart from other owners.

#include <gtest/gtest.h>

#include <memory>

#include "entries/reaccounting/uPlanoTrocaLancamentosMGR.h"

using namespace escrita;

TEST(PlanoTrocaLancamentosMGR, CriadoPeloNomeEReconhecidoComoDono) {
  RegistraPlanoTrocaLancamentos();
  RegistraPlanoTrocaLancamentos();
  std::unique_ptr<TComponent> wDono(TClassRegistry::CreateByName("TPlanoTrocaLancamentosMGR", nullptr));
  ASSERT_NE(nullptr, wDono);
  EXPECT_TRUE(TPlanoTrocaLancamentosMGR::EhDonoPlanoTroca(wDono.get()));
  TComponent wOutro(nullptr);
  EXPECT_FALSE(TPlanoTrocaLancamentosMGR::EhDonoPlanoTroca(&wOutro));
  EXPECT_FALSE(TPlanoTrocaLancamentosMGR::EhDonoPlanoTroca(nullptr));
}
