// Revenue codes registered for a state by two runs at once (the assessments of two companies, or an
// assessment and a SPED import): the second registers while the first has not ended, and each new
// code takes a key of its own above every stored one; a code already stored keeps its key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace CodigosReceitaTest_ {

TEST(CodigosReceita, TwoRunsRegisteringCodesAtOnceTakeKeysOfTheirOwn) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& a = wBanco.Conexao();
  TConexaoBanco* wAtual = &TConexaoBanco::Atual();
  auto b = wBanco.NovaConexao();
  b->SetEsperaBloqueio(1);
  // A code a registry screen stored before (state 24).
  a.ExecSQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) VALUES (7, 'ICMS normal', '100013', 24)");
  std::vector<int> wChaves;
  try {
    TConexaoBanco::DefineAtual(&a);
    a.StartTransaction();
    wChaves.push_back(ChaveCodigoReceitaUF(0, 24, "100099"));
    // The second run, while the first is open: another new code, and the stored one.
    TConexaoBanco::DefineAtual(b.get());
    b->StartTransaction();
    wChaves.push_back(ChaveCodigoReceitaUF(0, 24, "100102"));
    wChaves.push_back(ChaveCodigoReceitaUF(0, 24, "100013"));
    b->Commit();
    a.Commit();
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    if (b->InTransaction()) b->Rollback();
    if (a.InTransaction()) a.Rollback();
  }
  TConexaoBanco::DefineAtual(wAtual);
  ASSERT_EQ(wChaves.size(), 3u);
  EXPECT_GT(wChaves[0], 7);
  EXPECT_GT(wChaves[1], wChaves[0]);
  EXPECT_EQ(wChaves[2], 7);
  std::vector<std::string> wGravados;
  for (const auto& l : a.ConsultaSQL("SELECT BDCODREC, TRIM(BDCODRECOF), BDCODUF FROM TCODREC ORDER BY BDCODREC"))
    wGravados.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString());
  EXPECT_EQ(wGravados, (std::vector<std::string>{"7|100013|24", std::to_string(wChaves[0]) + "|100099|24",
                                                 std::to_string(wChaves[1]) + "|100102|24"}));
}

}  // namespace CodigosReceitaTest_
