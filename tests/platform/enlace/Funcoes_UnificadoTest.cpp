// The connection module's routines for values of outside files: amounts, rates, dates, IBGE codes,
// check digits, CSV lines and automatic decoding.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

namespace Funcoes_UnificadoTest_ {

TEST(FuncoesUnificado, AmountsAndRatesWithAFixedDecimalRule) {
  const std::vector<std::pair<const char*, const char*>> cValores{
      {"1234,56", "1234.56"}, {"1234.56", "1234.56"}, {" -0,5 ", "-0.5"}, {"", "0"}, {"   ", "0"}};
  for (const auto& [t, v] : cValores) EXPECT_EQ(fRetornaValor(t), Currency::Parse(v)) << t;
  for (const char* t : {"1.234,56", "12a", ",", "1,2,3"}) EXPECT_THROW(fRetornaValor(t), EConvertError) << t;
  const std::vector<std::pair<const char*, const char*>> cAliquotas{
      {"500", "5"}, {"5.00", "5"}, {"0.05", "5"}, {"2,5", "2.5"}, {"5", "5"}, {"100", "1"}, {"", "0"}};
  for (const auto& [t, v] : cAliquotas) EXPECT_EQ(fRetornaAliq(std::string_view(t)), Currency::Parse(v)) << t;
}

TEST(FuncoesUnificado, DatesBetweenForms) {
  EXPECT_EQ(GetStringToDataDWKVT("05/03/2024", 3, 0), "20240305");
  EXPECT_EQ(GetStringToDataDWKVT("5/3/2024", 3, 0), "20240305");
  EXPECT_EQ(GetStringToDataDWKVT("20240305", 0, 3), "05/03/2024");
  EXPECT_EQ(GetStringToDataDWKVT("2024-02-29", 1, 0), "20240229");
  for (const char* d : {"31/02/2024", "29/02/2023", "05-03-2024", "", "aa/bb/cccc"})
    EXPECT_EQ(GetStringToDataDWKVT(d, 3, 0), "") << d;
  EXPECT_EQ(GetUltimoDiaMes(2, 2024), 29);
  EXPECT_EQ(GetUltimoDiaMes(2, 1900), 28);
  EXPECT_EQ(GetUltimoDiaMes(13, 2024), 0);
}

TEST(FuncoesUnificado, IbgeCodesAndCheckDigits) {
  EXPECT_EQ(fRetornaUFPorCodIBGE("42"), "SC");
  EXPECT_EQ(fRetornaUFPorCodIBGE("99"), "");
  EXPECT_EQ(fRetornaCodIGBEPorUF("sp"), "35");
  EXPECT_EQ(fDigitoValidadorIBGE("420890"), "4208906");
  EXPECT_EQ(fDigitoValidadorIBGE("355030"), "3550308");
  EXPECT_EQ(fDigitoValidadorIBGE("4208906"), "4208906");
  EXPECT_TRUE(fCGCCorreto("11.222.333/0001-81"));
  EXPECT_FALSE(fCGCCorreto("11.222.333/0001-82"));
  EXPECT_FALSE(fCGCCorreto("12345678909"));
  EXPECT_TRUE(fCPFCorreto("123.456.789-09"));
  EXPECT_FALSE(fCPFCorreto("11222333000181"));
  EXPECT_TRUE(fCNPJ_CPF_Correto("12345678909"));
  EXPECT_EQ(fRetornaCNPJCPFFormatado("11222333000181"), "11.222.333/0001-81");
}

TEST(FuncoesUnificado, CsvLinesKeepQuotedSeparatorsAndEmptyFields) {
  using S = TStrings_Padrao_KVT_Unificado;
  EXPECT_EQ(S::GetQuebraLinhaCSV("a,\"b, c\",,\"d \"\"e\"\"\"\r"),
            (std::vector<std::string>{"a", "b, c", "", "d \"e\""}));
  EXPECT_EQ(S::GetQuebraLinhaCSV("a,b,"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_TRUE(S::GetQuebraLinhaCSV("").empty());
  EXPECT_EQ(S::GetQuebraLinhaCSV("x;y", ';'), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(S::Split("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
}

TEST(FuncoesUnificado, FilesDecodedFromTheirEncoding) {
  const std::string a = ::testing::TempDir() + "decodificado.txt";
  WriteFileBytes(a, "Jaragu\xE1");  // Windows-1252
  EXPECT_EQ(TStringUtilsUnificado::retornaTextoDeArquivoDecodificadoAutomatico(a), "Jaraguá");
  WriteFileBytes(a, "\xEF\xBB\xBFJaragu\xC3\xA1");
  EXPECT_EQ(TStringUtilsUnificado::retornaTextoDeArquivoDecodificadoAutomatico(a), "Jaraguá");
  std::remove(a.c_str());
}

}  // namespace Funcoes_UnificadoTest_
