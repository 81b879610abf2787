// Numbers read from fields of imported files: what reads, and the reason of what does not.

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/ValorArquivo.h"

namespace escrita {
namespace {

struct TCasoValor_VA {
  std::string Texto;
  TLeituraValor Leitura;
  const char* Valor;  // as Currency::ToString('.') when read
};

TEST(ValorArquivo, AmountsReadOnlyWhenTheyAreNumbersWithinTheRange) {
  const TCasoValor_VA cCasos[] = {
      {"1234.56", lvValido, "1234.56"},
      {" 1234,56 ", lvValido, "1234.56"},
      {"-50", lvValido, "-50"},
      {"+7", lvValido, "7"},
      {"0.00005", lvValido, "0"},      // rounded half to even at four places
      {"33.33335", lvValido, "33.3334"},
      {"5.", lvValido, "5"},
      {".5", lvValido, "0.5"},
      {"922337203685477.5807", lvValido, "922337203685477.5807"},
      {"", lvVazio, "0"},
      {" \t", lvVazio, "0"},
      {"12a.34", lvNaoNumerico, nullptr},
      {"abc", lvNaoNumerico, nullptr},
      {"1e309", lvNaoNumerico, nullptr},  // no exponent in a file
      {"1.234.567", lvNaoNumerico, nullptr},  // no grouping either
      {"1.234,56", lvNaoNumerico, nullptr},
      {"-", lvNaoNumerico, nullptr},
      {".", lvNaoNumerico, nullptr},
      {"1 000", lvNaoNumerico, nullptr},
      {"922337203685477.5808", lvForaDoLimite, nullptr},
      {"-922337203685478", lvForaDoLimite, nullptr},
      {std::string(10 * 1024 * 1024, '9'), lvForaDoLimite, nullptr},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Texto.substr(0, 40));
    Currency v = Currency(77);
    EXPECT_EQ(LeValorArquivo(c.Texto, v), c.Leitura);
    if (c.Valor)
      EXPECT_EQ(v.ToString('.'), c.Valor);
    else
      EXPECT_EQ(v, Currency(77));  // a refused field leaves the value alone
  }
}

TEST(ValorArquivo, WholeNumbersAndTheReasonsOfRefusedFields) {
  int v = 0;
  EXPECT_EQ(LeInteiroArquivo(" 12 ", v), lvValido);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(LeInteiroArquivo("-3", v), lvValido);
  EXPECT_EQ(v, -3);
  EXPECT_EQ(LeInteiroArquivo("2147483647", v), lvValido);
  EXPECT_EQ(LeInteiroArquivo("-2147483648", v), lvValido);
  EXPECT_EQ(v, -2147483648);
  EXPECT_EQ(LeInteiroArquivo("2147483648", v), lvForaDoLimite);
  EXPECT_EQ(LeInteiroArquivo(std::string(5000, '1'), v), lvForaDoLimite);
  EXPECT_EQ(LeInteiroArquivo("1.0", v), lvNaoNumerico);
  EXPECT_EQ(LeInteiroArquivo("+", v), lvNaoNumerico);
  EXPECT_EQ(LeInteiroArquivo("", v), lvVazio);
  EXPECT_EQ(v, 0);

  EXPECT_EQ(MotivoCampoRecusado(lvNaoNumerico, "base", "12a.34"), "Valor não numérico no campo base: 12a.34");
  EXPECT_EQ(MotivoCampoRecusado(lvVazio, "percentual", ""), "Valor não informado no campo percentual");
  EXPECT_EQ(MotivoCampoRecusado(lvValido, "base", "1"), "");
  // A long field is cut in the message, by characters.
  EXPECT_EQ(MotivoCampoRecusado(lvForaDoLimite, "base", std::string(100, '9')),
            "Valor fora do limite no campo base: " + std::string(30, '9') + "...");
  EXPECT_EQ(TrechoDoCampo(std::string(29, 'a') + "çé"), std::string(29, 'a') + "ç...");
}

}  // namespace
}  // namespace escrita
