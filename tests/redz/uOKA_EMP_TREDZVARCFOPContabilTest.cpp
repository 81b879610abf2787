// The reading data the accounting of per-CFOP lines is given, the current line's nature and key,
// and the company's on-line plan by reference.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace redz_varcfop_contabil_test {

// Each test gets its own database and owner component: rows go in through Exec as plain SQL and
// the manager reads them back. FBanco is declared before FDono so that whatever the owner holds is
// destroyed while the database still exists.
class RedZVarCFOPContabil_C30 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
};

TEST_F(RedZVarCFOPContabil_C30, ReadingDataLineLookupsAndTheOnLinePlanByReference) {
  Exec("INSERT INTO OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT) VALUES (1, 70, 1, 5102000)");
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202301, 7)");
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202405, 8)");
  auto* c = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), false, false, tpTable, false);
  c->GetConsultaVarCFOP(1, 70);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetCODNAT(), 5102000);
  EXPECT_EQ(c->GetCHAVE(), 70);

  TInconsistencias_KVT wLista(FDono.get());
  c->SetInconsistencias(&wLista);
  c->SetDescontoRedz(Currency(3));
  c->SetNECF(2);
  c->SetCFINI(10);
  c->SetCFFIM(20);
  c->SetREZD(5);
  c->SetDataRedZ(EncodeDate(2024, 5, 2));
  c->SetESPECIE("ECF");
  c->SetSERIE("1");
  EXPECT_EQ(c->GetInconsistencias(), &wLista);
  EXPECT_EQ(c->GetDescontoRedz(), Currency(3));
  EXPECT_EQ(c->GetCFFIM() - c->GetCFINI(), 10);
  EXPECT_EQ(c->GetREZD() + c->GetNECF(), 7);
  EXPECT_EQ(c->GetESPECIE() + c->GetSERIE(), "ECF1");

  // The parameters used are those of the latest reference not after the month asked for: 202404
  // lies between 202301 and 202405, so plan 7 applies and plan 8 has not started yet.
  c->SetParametrosOnlineEmpresa(1, 202404);
  EXPECT_EQ(c->GetPlanoOnline(), 7);
  c->SetParametrosOnlineEmpresa(1, 0);  // the current (latest) parameters
  EXPECT_EQ(c->GetPlanoOnline(), 8);
  // Company 2 has no parameter rows, so the plan must drop to 0. Keeping the 8 of the previous
  // call would account one company's lines by the plan of another.
  c->SetParametrosOnlineEmpresa(2, 0);
  EXPECT_EQ(c->GetPlanoOnline(), 0);
}

}  // namespace redz_varcfop_contabil_test
}  // namespace escrita
