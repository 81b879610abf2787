// Factoring agreements: which agreement applies (date, participant or CNPJ root, movement) and the
// IOF it yields.

#include <gtest/gtest.h>

#include <memory>

#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_PADRAO.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class FactoringAcordos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  TOKA_EMP_TCALCOPFACTORING_PADRAOMGR* Mgr() {
    return TDAOFactory::CriaDAO<TOKA_EMP_TCALCOPFACTORING_PADRAOMGR>(FDono.get(), "dmYKEmpresaConsulta", "tbFac",
                                                                    "OKA_EMP_TCADFACORING", 0, tpTable, "");
  }
};

TEST_F(FactoringAcordos, ValorIOFPorTipo) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (7, '12345678000199')");
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (1, 1, '2024-01-01', NULL, 7, 'FALSE', 2, 0, 2)");
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (2, 1, '2024-01-01', NULL, 7, 'FALSE', 2, 3, 2)");
  auto* M = Mgr();
  ASSERT_TRUE(M->Periodo_Terceiro_Valido(1, 7, std::string("0"), std::nullopt, EncodeDate(2024, 5, 1)));
  EXPECT_EQ(M->Valor_IOF(Currency(1000)), Currency(20));
  ASSERT_TRUE(M->Periodo_Terceiro_Valido(2, 7, std::string("0"), std::nullopt, EncodeDate(2024, 5, 1)));
  EXPECT_EQ(M->Valor_IOF(Currency(1000)), Currency(2));
  EXPECT_EQ(M->Valor_IOF(Currency(5)), Currency(2));
}

TEST_F(FactoringAcordos, PeriodoParticipanteEMovimento) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (7, ' 1234567890001-99')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (8, '1234567890002-70')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (9, '9999999999999-99')");
  auto* M = Mgr();
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::string("0"), std::nullopt, EncodeDate(2024, 5, 1)));
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (1, 1, '2024-01-01', '2024-06-30', 7, 'TRUE', 0, 0, 1)");
  const TDateTime d = EncodeDate(2024, 6, 30);
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 8, std::string("0"), std::nullopt, d));   // same 10-char root
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 9, std::string("0"), std::nullopt, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::string("0"), std::nullopt, EncodeDate(2024, 7, 1)));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::string("1"), std::nullopt, d));  // revenue vs acquisition
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 7, std::nullopt, 1, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::nullopt, 0, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::nullopt, std::nullopt, d));
  SQL("UPDATE OKA_EMP_TCADFACORING SET BDMOVIMENTO = 2, BDAGRUPARCNPJ = 'FALSE'");
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 7, std::string("1"), std::nullopt, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 8, std::string("1"), std::nullopt, d));
}

}  // namespace
