// The plan of inconsistency actions reaches the real entry and item managers of an import.

#include <gtest/gtest.h>

#include <memory>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

TEST(AcoesInconsistenciaLancamentos, ThePlanReachesTheEntryManagerAndItsItemManager) {
  teste::TBancoTeste wBanco;
  auto wDono = std::make_unique<TComponent>(nullptr);
  auto* wPlano = TOKA_BASE_TACOESINCONSMGR::CreateMgr(wDono.get(), false);
  auto* wEntrada = TLancamentoEntradaMGR::CreateMgr(wDono.get(), true, true);
  auto* wItem = TLancamentoItemEntradaMGR::CreateMgr(wEntrada, true, true);

  wPlano->SetDAOAcoesInconsistencias(wEntrada, true);
  EXPECT_EQ(wEntrada->GetOKA_BASE_TACOESINCONSMGR(), wPlano);
  EXPECT_EQ(wItem->GetOKA_BASE_TACOESINCONSMGR(), wPlano);

  // Handed, not owned: freeing the plan leaves no dangling reference in either manager.
  delete wPlano;
  EXPECT_EQ(wEntrada->GetOKA_BASE_TACOESINCONSMGR(), nullptr);
  EXPECT_EQ(wItem->GetOKA_BASE_TACOESINCONSMGR(), nullptr);
}

}  // namespace
