// Block A complements of service entries (A110, A120): bindings, the screen only under an entry
// being edited, and amounts with more than four decimals read at four (ties to even).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TA110A120.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace complementosa110a120_test {

// Complement managers are created under one owner and checked for their bindings, for when their
// screens open and for how stored amounts are read. FDono is declared after FBanco, so it is
// destroyed first and its managers go while the database still exists. Screens are replaced by
// handlers that note the requested class name.
class ComplementosA110A120 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(ComplementosA110A120, BindingsAndScreens) {
  auto* a110 = TOKA_EMP_TA110MGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(a110->GetTypePost(), tpMemory);
  EXPECT_EQ(a110->GetOrderField(), "BDORDEMA110");
  EXPECT_EQ(a110->GetFieldsContainerName(), "FCA110");
  auto* a110i = TOKA_EMP_TA110MGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(a110i->GetTypePost(), tpIntegracao);
  EXPECT_NE(a110i->FindField("bdDESCINFCOMBLOB"), nullptr);
  EXPECT_TRUE(a110i->IsEmpty());
  auto* a120 = TOKA_EMP_TA120MGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(a120->GetOrderField(), "BDORDEM");
  EXPECT_EQ(a120->GetFieldsContainerName(), "FCA120");

  std::vector<std::string> wTelas;
  for (const char* n : {"TfrLancamentoA110", "TfrLancamentoA120"})
    TPackagesUtil::RegistraTela(n, [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  // Neither manager belongs to an entry yet, so Show requests nothing.
  a110->Show(nullptr);
  a120->Show(nullptr);
  EXPECT_TRUE(wTelas.empty());
  // Another A120 manager plays the entry here: what counts is that it aggregates both complements
  // and is in an editing state, which Append provides.
  auto* wEntrada = TOKA_EMP_TA120MGR::CreateMgr(FDono.get(), true);
  wEntrada->AddAggregateDAO({a110, a120});
  wEntrada->Append();
  a110->Show(nullptr);
  a120->Show(nullptr);
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TfrLancamentoA110", "TfrLancamentoA120"}));
  wEntrada->Cancel();
  a110->Show(nullptr);
  // Cancel ends the editing state, so the third Show of a110 leaves the two earlier requests as
  // they were.
  EXPECT_EQ(wTelas.size(), 2u);
  for (const char* n : {"TfrLancamentoA110", "TfrLancamentoA120"}) TPackagesUtil::RegistraTela(n, nullptr);
}

TEST_F(ComplementosA110A120, AmountsWithMoreDecimalsReadAtFourTiesToEven) {
  // Both values lie halfway between two four-decimal amounts: 1.23455 is 12345.5 ten-thousandths
  // and goes up to the even 12346, while 1.23465 is 12346.5 and goes down to it. Rounding halves
  // up would give 12347 for the second.
  FBanco.Conexao().ExecSQL("insert into OKA_EMP_TA120 (BDCODEMP, BDCHAVE, BDORDEM, BDVL_TOT_SERV, BDVL_BC_PIS) "
                           "values (1, 5, 1, 1.23455, 1.23465)");
  auto* a120 = TOKA_EMP_TA120MGR::CreateMgr(FDono.get(), false, false);
  a120->CommandText("select * from OKA_EMP_TA120 where BDCODEMP = 1 and BDCHAVE = 5");
  ASSERT_FALSE(a120->IsEmpty());
  EXPECT_EQ(a120->GetVL_TOT_SERV(), Currency::FromRaw(12346));
  EXPECT_EQ(a120->GetVL_BC_PIS(), Currency::FromRaw(12346));
}

}  // namespace complementosa110a120_test
