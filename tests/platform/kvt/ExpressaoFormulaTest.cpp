// The expression language of the formula engine: arithmetic, texts, functions of the registry,
// errors that name their cause; and the month references of the framework.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Referencias.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

namespace {

class ExpressaoFormula_T40 : public ::testing::Test {
protected:
  TContextoFormula FCtx;
  void SetUp() override {
    FCtx.Empresa = 7;
    FCtx.Referencia = "202403";
    TRegistroFuncoesFormula::Registra("DOBRO_T40", [](const std::vector<Variant>& a, const TContextoFormula&) {
      return Variant(a.empty() ? 0.0 : a[0].AsFloat() * 2);
    });
    TRegistroFuncoesFormula::Registra("EMP_T40", [](const std::vector<Variant>&, const TContextoFormula& c) {
      return Variant(static_cast<double>(c.Empresa));
    });
    TRegistroFuncoesFormula::Registra("NULO_T40", [](const std::vector<Variant>&, const TContextoFormula&) {
      return Variant();
    });
  }
  void TearDown() override {
    TRegistroFuncoesFormula::Remove("DOBRO_T40");
    TRegistroFuncoesFormula::Remove("EMP_T40");
    TRegistroFuncoesFormula::Remove("NULO_T40");
  }
  double N(const std::string& f) { return AvaliaExpressaoFormula(f, FCtx).AsFloat(); }
};

TEST_F(ExpressaoFormula_T40, AritmeticaComPrecedenciaParentesesESinais) {
  struct { const char* f; double v; } wCasos[] = {
      {"1 + 2 * 3", 7}, {"(1 + 2) * 3", 9}, {"-2 + 5", 3}, {"10 / 4", 2.5}, {"2 - -3", 5},
      {"1234.56", 1234.56}, {"", 0}, {"  ", 0}, {"10 / 0", 0}, {"10 / (2 - 2) + 1", 1},
  };
  for (auto& c : wCasos) EXPECT_DOUBLE_EQ(N(c.f), c.v) << c.f;
}

TEST_F(ExpressaoFormula_T40, FuncoesDoRegistroRecebemArgumentosEContexto) {
  EXPECT_DOUBLE_EQ(N("dobro_t40(3) + EMP_T40()"), 13);
  EXPECT_DOUBLE_EQ(N("DOBRO_T40(1 + 1; 9)"), 4);
  EXPECT_DOUBLE_EQ(N("EMP_T40"), 7);
  EXPECT_DOUBLE_EQ(N("NULO_T40() + 1"), 1);
}

TEST_F(ExpressaoFormula_T40, TextosEJuncao) {
  EXPECT_EQ(AvaliaExpressaoFormula("'Sócio ''A''' + \" B\"", FCtx).AsString(), "Sócio 'A' B");
}

TEST_F(ExpressaoFormula_T40, ErrosNomeiamACausa) {
  try {
    N("FUNCAO_INEXISTENTE_T40(1) + 2");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Função desconhecida na fórmula: FUNCAO_INEXISTENTE_T40.");
  }
  for (const char* f : {"(1 + 2", "1 +", "2 $ 3", "'aberto", "DOBRO_T40(1", "'a' * 2"}) {
    EXPECT_THROW(N(f), Exception) << f;
  }
}

TEST(Referencias_T40, MesesAnterioresEBarras) {
  EXPECT_EQ(GetDecMesRef(202403, 12), 202303);
  EXPECT_EQ(GetDecMesRef(202401, 1), 202312);
  EXPECT_EQ(GetDecMesRef(202412, 0), 202412);
  EXPECT_EQ(GetDecMesRef(202312, -1), 202401);
  EXPECT_EQ(GetRefComBarras(202403), "03/2024");
  EXPECT_EQ(GetUltimoDiaRef(202402), 29);
  EXPECT_EQ(GetUltimoDiaRef(202302), 28);
  EXPECT_EQ(GetUltimoDiaRef(202412), 31);
}

}  // namespace

TEST_F(ExpressaoFormula_T40, FieldReferencesTakeTheEnginesValuesOnlyWhereAllowed) {
  try {
    N("[12] + 1");
    FAIL() << "a reference outside a pass that allows it";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.Message()).find("campo 12"), std::string::npos) << e.Message();
  }
  FCtx.ValorCampo = [](int prCampo) { return Variant(prCampo == 12 ? 40.0 : 2.0); };
  EXPECT_DOUBLE_EQ(N("[12] + [ 3 ] * 2"), 44.0);
  EXPECT_THROW(N("[12"), Exception);
  EXPECT_THROW(N("[]"), Exception);
  EXPECT_THROW(N("[1.5]"), Exception);
}
