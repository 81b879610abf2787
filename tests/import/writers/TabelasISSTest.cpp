// The ISS code tables: rows written through their managers, the descriptions of a type and of a
// situation, and empty texts for 0 and for a code without row.

#include <gtest/gtest.h>

#include <memory>

#include "import/writers/uOKA_BASE_TTABISSDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace TabelasISSTest_ {

TEST(TabelasISS, DescriptionsOfTypesAndSituations) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* t = TOKA_BASE_TTABTPNFMGR::CreateMgr(&wDono, true);
  EXPECT_EQ(t->GetDataModuleName(), "dmYKCadastro");
  EXPECT_EQ(TOKA_BASE_TTABTPNFMGR::CreateMgr(&wDono, false)->GetDataModuleName(), "dmYKConsulta");
  t->Open();
  t->Append();
  t->SetCODTPNF(7);
  t->SetCODCID(2913);
  t->SetCODTPNFEXP(3);
  t->SetDESTPNF("Serviço prestado");
  t->Post();
  auto* s = TOKA_BASE_TTABSITNFISSMGR::CreateMgr(&wDono, true);
  s->Open();
  s->Append();
  s->SetCODSITNF(4);
  s->SetCODCID(2913);
  s->SetCODSITNFEXP(2);
  s->SetDESSITNFEXP("Cancelada");
  s->Post();

  auto* c = TOKA_BASE_TTABTPNFMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(c->GetDescricaoTipoNota(7), "3 - Serviço prestado");
  EXPECT_EQ(c->GetDescricaoTipoNota(0), "");
  EXPECT_EQ(c->GetDescricaoTipoNota(8), "");
  auto* cs = TOKA_BASE_TTABSITNFISSMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(cs->GetDescricaoSituacao(4), "Cancelada");
  EXPECT_EQ(cs->GetDescricaoSituacao(0), "");
  EXPECT_EQ(cs->GetDescricaoSituacao(5), "");
}

}  // namespace TabelasISSTest_
