// The products lookup shared by the record writers of readings.

#include <gtest/gtest.h>

#include <memory>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace redz_produtos_test {

class RedZProdutos_C38 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(RedZProdutos_C38, TheLookupIsTheListsOneLoadedOnceWithTheCompanysProducts) {
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD) values (1, 'A1')");
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD) values (1, 'A2')");
  FBanco.Conexao().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD) values (2, 'B1')");
  EXPECT_EQ(TCADPRO_VINCMGR::GetDAOProduto(FDono.get(), Variant(1), nullptr), nullptr);
  TObjListaDAOConsulta wLista(nullptr);
  auto* p = TCADPRO_VINCMGR::GetDAOProduto(FDono.get(), Variant(1), &wLista);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->RecordCount(), 2);
  EXPECT_TRUE(p->SearchKey("BDCODEMP;BDCODPROD", {Variant(1), Variant(std::string("A2"))}));
  EXPECT_FALSE(p->SearchKey("BDCODEMP;BDCODPROD", {Variant(2), Variant(std::string("B1"))}));
  // The ECF items and the 60I rows take the same one.
  auto* i = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(FDono.get(), false, false, false, false);
  i->SetObjListaDaoConsulta(&wLista);
  i->SetDaoProdutosExistentes(Variant(1));
  EXPECT_EQ(i->GetDAOCadProdutos(), p);
  auto* s = TOKA_EMP_TREDZ60IMGR::CreateMgr(FDono.get(), false, false, false);
  s->SetObjListaDaoConsulta(&wLista);
  s->SetCodEmpLay(1);
  s->SetDaoProdutosExistentes();
  EXPECT_EQ(s->GetDAOCadProdutos(), p);
}

}  // namespace redz_produtos_test
}  // namespace escrita
