/*
 * Checks the text routines on UTF-8 strings, where positions, lengths and padding count characters
 * and not bytes. It goes from slicing, searching and trimming through case folding, comparison and
 * replacement to number parsing and formatting with a decimal comma. Most tests run a table of
 * inputs and expected texts; SameText is compared instead with a simple reference rule over every
 * byte pair. Formatting is checked for both double and Currency, since the first must round away
 * binary noise and the second must stay exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace {

TEST(StrUtils, CopyCountsCharactersFromOne) {
  // An index below 1 counts as 1 without shortening the count, so Copy("abc", 0, 2) gives "ab". An
  // index past the end, or a count of zero or less, gives an empty text. The emoji takes four
  // bytes but is one character, at position 5.
  struct {
    const char* Texto;
    int Indice, Quantos;
    const char* Esperado;
  } const cCasos[] = {
      {"Ação", 1, 2, "Aç"}, {"Ação", 3, 10, "ão"}, {"abc", 4, 1, ""},  {"abc", 9, 1, ""},
      {"abc", 0, 2, "ab"},  {"abc", -5, 1, "a"},   {"abc", 2, 0, ""},  {"abc", 2, -1, ""},
      {"", 1, 5, ""},       {"João😀x", 5, 1, "😀"},
  };
  for (const auto& c : cCasos)
    EXPECT_EQ(Copy(c.Texto, c.Indice, c.Quantos), c.Esperado) << c.Texto << " " << c.Indice << " " << c.Quantos;
  EXPECT_EQ(Copy("Ação", 2), "ção");
  EXPECT_EQ(LeftStr("Ação", 2), "Aç");
  EXPECT_EQ(RightStr("Ação", 2), "ão");
  EXPECT_EQ(RightStr("Ação", 9), "Ação");
}

TEST(StrUtils, PosAndLengthCountCharacters) {
  EXPECT_EQ(Length("Ação"), 4);
  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Pos("ã", "Ação"), 3);
  EXPECT_EQ(Pos("o", "Ação"), 4);
  EXPECT_EQ(Pos("x", "abc"), 0);
  // An empty search text is reported as not found, so 0 stays the single answer for no match.
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("abcd", "abc"), 0);
  // The search starts at character 5, yet the answer still counts from the start of the text.
  EXPECT_EQ(Pos("o", "João São", 5), 8);
  EXPECT_EQ(Pos("o", "João São", 9), 0);
}

TEST(StrUtils, TrimRemovesSpacesAndControlCharacters) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  ação  "), "ação  ");
  EXPECT_EQ(TrimRight("  ação  "), "  ação");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xC2\xA0x"), "\xC2\xA0x");  // a no-break space is not a blank
  // Both ends at once: nothing, one byte, blanks on one side only, control bytes.
  for (const auto& [wTexto, wEsperado] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"", ""}, {"x", "x"}, {" x", "x"}, {"x ", "x"}, {"\x01x\x1F y\x7F\x1F", "x\x1F y\x7F"}, {"\n", ""}})
    EXPECT_EQ(Trim(wTexto), wEsperado) << wTexto;
}

TEST(StrUtils, UpperCaseIsAsciiOnlyAnsiUpperCaseAlsoAccents) {
  EXPECT_EQ(UpperCase("ção"), "çãO");
  EXPECT_EQ(LowerCase("ÇÃO"), "ÇÃo");
  EXPECT_EQ(AnsiUpperCase("ção"), "ÇÃO");
  EXPECT_EQ(AnsiUpperCase("são joão d'ávila ñ ü ÿ ő"), "SÃO JOÃO D'ÁVILA Ñ Ü Ÿ Ő");
  EXPECT_EQ(AnsiLowerCase("SÃO JOÃO ÇÉ Ÿ Ő"), "são joão çé ÿ ő");
  // These have no one-character capital in use here and stay as they are. Subtracting 32 from the
  // code of ÷, as works for ç, would give ×.
  EXPECT_EQ(AnsiUpperCase("straße ÷ µ"), "STRAßE ÷ µ");
  // The literal is split before B because B is a hexadecimal digit and would be read as part of
  // the escape.
  EXPECT_EQ(AnsiUpperCase("a\xFF" "b"), "A\xFF" "B");  // bytes that are not UTF-8 stay
}

TEST(StrUtils, LocaleOrderIgnoresAccentsAndCaseFirst) {
  std::vector<std::string> w = {"b", "acb", "ação", "Acao", "acao", "Ábaco"};
  // The sort has to be stable: "Acao" and "acao" compare as equal, so their order in the result is
  // their order in the input.
  std::stable_sort(w.begin(), w.end(), [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
  // Letters decide first, which puts "ação" before "acb". The accent counts when the letters are
  // equal, so "acao" comes before "ação".
  EXPECT_EQ(w, (std::vector<std::string>{"Ábaco", "Acao", "acao", "ação", "acb", "b"}));
  EXPECT_EQ(AnsiCompareText("AÇÃO", "ação"), 0);
  EXPECT_LT(AnsiCompareStr("ação", "AÇÃO"), 0);  // lower case first
  EXPECT_NE(AnsiCompareText("acao", "ação"), 0);
  EXPECT_TRUE(AnsiSameText("São", "SÃO"));
  EXPECT_FALSE(AnsiSameText("Sao", "SÃO"));
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_TRUE(StartsText("AÇ", "ação"));
  EXPECT_TRUE(EndsText("ÃO", "ação"));
  EXPECT_TRUE(ContainsText("Nota Fiscal de Serviço", "SERVIÇO"));
}

// SameText folds a..z alone: every pair of bytes, put at the start, the middle and the end of texts
// of every length up to a few words (the rest of the text alike in both, in one case or the other),
// answers as the pair of characters does by that rule.
TEST(StrUtils, SameTextFoldsOnlyAsciiLettersWhereverTheCharactersStand) {
  // The reference rule, kept to one byte at a time so that it is plainly right whatever steps
  // SameText takes.
  auto wMaiuscula = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c; };
  EXPECT_TRUE(SameText("", ""));
  EXPECT_FALSE(SameText("A", ""));
  EXPECT_FALSE(SameText("infNFe", "infNFe "));
  EXPECT_TRUE(SameText("infNFe", "INFNFE"));
  EXPECT_FALSE(SameText("SÃO", "são"));  // accented letters are compared as they are
  for (size_t n = 1; n <= 26; ++n) {
    const std::string wBase = std::string("abcdefghijklmnopqrstuvwxyz").substr(0, n);
    std::string wOutra = wBase;
    for (char& c : wOutra) c = static_cast<char>(wMaiuscula(static_cast<unsigned char>(c)));
    ASSERT_TRUE(SameText(wBase, wOutra)) << n;
    for (size_t k = 0; k < n; ++k) {  // one letter changed, wherever it stands
      std::string b = wOutra;
      // The changed letter stays a capital, with Z going round to A, so the texts differ by a
      // letter and not just by case.
      b[k] = b[k] == 'Z' ? 'A' : static_cast<char>(b[k] + 1);
      ASSERT_FALSE(SameText(wBase, b)) << n << " " << k;
    }
    // For short texts these places coincide, for n = 1 all three, which merely repeats the check.
    for (size_t wLugar : {size_t{0}, n / 2, n - 1}) {
      std::string a = wBase, b = wOutra;
      // The counters are int because an unsigned char would wrap at 255 and the loop would not
      // end.
      for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) {
          a[wLugar] = static_cast<char>(x);
          b[wLugar] = static_cast<char>(y);
          // The rule must tell apart pairs such as '@' and '`', which differ by the same bit as
          // 'A' and 'a' but are not letters.
          const bool wIgual = wMaiuscula(static_cast<unsigned char>(x)) == wMaiuscula(static_cast<unsigned char>(y));
          // About five million pairs are tried, so an assertion is recorded only on a mismatch,
          // and the test stops at the first one to avoid flooding the output.
          if (SameText(a, b) != wIgual) {
            ADD_FAILURE() << "n " << n << ", lugar " << wLugar << ", bytes " << x << " e " << y;
            return;
          }
        }
    }
  }
}

TEST(StrUtils, StringReplaceFlags) {
  EXPECT_EQ(StringReplace("aAa", "a", "x"), "xAa");
  EXPECT_EQ(StringReplace("aAa", "a", "x", {rfReplaceAll}), "xAx");
  EXPECT_EQ(StringReplace("aAa", "a", "x", {rfIgnoreCase}), "xAa");
  EXPECT_EQ(StringReplace("aAa", "a", "x", {rfReplaceAll, rfIgnoreCase}), "xxx");
  EXPECT_EQ(StringReplace("AÇÃO e ação", "ação", "X", {rfReplaceAll, rfIgnoreCase}), "X e X");
  // The inserted text is not searched again; otherwise replacing "a" by "aa" would not end.
  EXPECT_EQ(StringReplace("aa", "a", "aa", {rfReplaceAll}), "aaaa");
  // An empty search text leaves the input unchanged.
  EXPECT_EQ(StringReplace("abc", "", "x", {rfReplaceAll}), "abc");
  EXPECT_EQ(StringReplace("1.234,56", ".", "", {rfReplaceAll}), "1234,56");
}

TEST(StrUtils, QuotingAndDigits) {
  EXPECT_EQ(QuotedStr("D'Ávila"), "'D''Ávila'");
  EXPECT_EQ(QuotedStr(""), "''");
  // The quote at the start of the text is doubled and the whole is wrapped, which makes three
  // quotes in a row.
  EXPECT_EQ(QuotedStr("'; DROP TABLE X; --"), "'''; DROP TABLE X; --'");
  EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
  EXPECT_EQ(SoNumeros("12.345.678/0001-90"), "12345678000190");
  // The ordinal sign, the fraction and the superscript are not decimal digits and are dropped.
  EXPECT_EQ(SoNumeros("Nº ½ ²"), "");
  // Punctuation, blanks and tabs go, while letters stay, accented ones included.
  EXPECT_EQ(TiraTodosSinais("12.345.678/0001-9A b\tç"), "1234567800019Abç");
  EXPECT_EQ(RemoveAcentos("Ação São João ÇÃÕ"), "Acao Sao Joao CAO");
  EXPECT_EQ(RemoveAcentos("Nº 1º andar – “sala”"), "No 1o andar - \"sala\"");
}

TEST(StrUtils, PaddingCountsCharacters) {
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadLeft("ção", 5), "  ção");
  EXPECT_EQ(PadLeft("12345", 3, '0'), "12345");
  // The last argument allows cutting. The cut keeps the start of the text even when padding on the
  // left; without it, a longer text comes back whole.
  EXPECT_EQ(PadLeft("12345", 3, '0', true), "123");
  EXPECT_EQ(PadRight("ção", 5, '.'), "ção..");
  EXPECT_EQ(PadRight("abcdef", 3, ' '), "abcdef");
  EXPECT_EQ(PadRight("ãéí", 2, ' ', true), "ãé");
  EXPECT_EQ(PadRight("", 0), "");
}

TEST(StrUtils, IntegerConversions) {
  EXPECT_EQ(IntToStr(-42), "-42");
  // The lowest value has no positive counterpart in 64 bits, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  // Blanks are accepted before the number but not after it, and one sign at most. 2147483648 is
  // one past the int range and is refused instead of wrapping.
  struct {
    const char* Texto;
    bool Valido;
    int Valor;
  } const cCasos[] = {
      {"42", true, 42},     {"  42", true, 42},    {"+7", true, 7},   {"-7", true, -7},
      {"2147483647", true, INT_MAX},                {"-2147483648", true, INT_MIN},
      {"42 ", false, 0},    {"", false, 0},        {"4a", false, 0},  {"-", false, 0},
      {"2147483648", false, 0},                     {"1,5", false, 0}, {"+-1", false, 0},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Texto);
    if (c.Valido) {
      EXPECT_EQ(StrToInt(c.Texto), c.Valor);
    } else {
      EXPECT_THROW(StrToInt(c.Texto), EConvertError);
      // The default, -99, is not the value of any row, so it cannot be mistaken for a parsed
      // number.
      EXPECT_EQ(StrToIntDef(c.Texto, -99), -99);
    }
  }
  try {
    StrToInt("4a");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'4a' não é um valor inteiro válido");
  }
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 1), 1);
}

TEST(StrUtils, FloatConversionsUseTheDecimalComma) {
  EXPECT_DOUBLE_EQ(StrToFloat("1234,56"), 1234.56);
  // Unlike the integer reader, this one accepts blanks after the number too.
  EXPECT_DOUBLE_EQ(StrToFloat(" -0,5 "), -0.5);
  EXPECT_DOUBLE_EQ(StrToFloat("1,5E3"), 1500);
  EXPECT_DOUBLE_EQ(StrToFloat(",25"), 0.25);
  EXPECT_DOUBLE_EQ(StrToFloat("1.5", '.'), 1.5);
  // The point is refused both as a thousands separator and as a decimal one while the comma is in
  // force. 1e999 is beyond the range of a double and raises instead of giving infinity.
  for (const char* wRuim : {"1.234,56", "1.5", "", ",", "abc", "1,5E", "1e999"}) {
    SCOPED_TRACE(wRuim);
    EXPECT_THROW(StrToFloat(wRuim), EConvertError);
    EXPECT_DOUBLE_EQ(StrToFloatDef(wRuim, 7), 7);
  }
  try {
    StrToFloat("x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x' não é um valor de ponto flutuante válido");
  }
}

TEST(StrUtils, FloatToStrGeneralFormat) {
  // At most 15 significant digits are written, so 0.1 + 0.2 gives "0,3". The exponent form starts
  // at 1E15 on the large side and, on the small side, is used for 0.00001 but not for 0.0001.
  struct {
    double Valor;
    const char* Esperado;
  } const cCasos[] = {
      {0, "0"},           {1234.5, "1234,5"},      {0.1 + 0.2, "0,3"},   {-2, "-2"},
      {1e15, "1E15"},     {123456789012345.0, "123456789012345"},       {0.0001, "0,0001"},
      {0.00001, "1E-5"},  {-0.000012, "-1,2E-5"},
      {0.000001, "1E-6"}, {-1.5e-7, "-1,5E-7"},    {1.0 / 3, "0,333333333333333"},
  };
  for (const auto& c : cCasos) EXPECT_EQ(FloatToStr(c.Valor), c.Esperado) << c.Valor;
}

TEST(StrUtils, FormatFloatPatterns) {
  // Zeros in a pattern set a minimum of digits and do not cut: "00000" writes 123456 whole.
  // Rounding may add a digit and with it a group, as 999.995 becomes "1.000,00". Sections after a
  // semicolon serve negatives, then zeros, and are chosen by the rounded value: 0.001 at two
  // places takes the zero section.
  struct {
    const char* Formato;
    double Valor;
    const char* Esperado;
  } const cCasos[] = {
      {"0.00", 1234.5, "1234,50"},
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"#,##0.00", -1234.565, "-1.234,57"},
      {"#,##0.00", 0, "0,00"},
      {"#,##0.00", 123, "123,00"},
      {"#,##0.00", 1000, "1.000,00"},
      {"#,##0.00", 999.995, "1.000,00"},
      {"0.00", 2.675, "2,68"},  // 15 significant digits first, then half away from zero
      {"0.00", 1.005, "1,01"},
      {"0.00", -0.004, "0,00"},  // no minus sign on a zero
      {"0.00", -0.005, "-0,01"},
      {"0.0000", 1.23456, "1,2346"},
      {"0.0000", 1.5, "1,5000"},
      {"00000", 42, "00042"},
      {"00000", 123456, "123456"},
      {"00000", 41.5, "00042"},
      {"0", 0.5, "1"},
      {"0", 2.5, "3"},
      {"0", -0.5, "-1"},
      {"#,##0", 1234567, "1.234.567"},
      {"#.##", 0.5, ",5"},
      {"0.##", 5, "5"},
      {"0.##", 5.1, "5,1"},
      {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
      {"#,##0.00;(#,##0.00)", 1234.5, "1.234,50"},
      {"#,##0.00;(#,##0.00)", -0.004, "0,00"},  // rounds to zero: the first section, no parentheses
      {"0.00;-0.00;'zero'", 0, "zero"},
      {"0.00;-0.00;\"zero\"", 0.001, "zero"},
      {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
      {"00000-000", 12345678, "12345-678"},
      {"0.00", 1e20, "100000000000000000000,00"},
      {"", 1234.5, "1234,5"},
  };
  for (const auto& c : cCasos) EXPECT_EQ(FormatFloat(c.Formato, c.Valor), c.Esperado) << c.Formato << " " << c.Valor;
}

TEST(StrUtils, FormatFloatOfCurrencyIsExact) {
  struct {
    const char* Formato;
    // The raw integer counts ten-thousandths: 12345 is 1,2345, and 50 is 0,0050, which rounds away
    // from zero to 0,01.
    int64_t Bruto;
    const char* Esperado;
  } const cCasos[] = {
      {"#,##0.00", -12345650, "-1.234,57"},
      {"0.0000", 12345, "1,2345"},
      {"0.00", 50, "0,01"},
      {"0.00", -49, "0,00"},
      {"0", -5000, "-1"},
      {"#,##0.00", INT64_MIN, "-922.337.203.685.477,58"},
      {"#,##0.00", INT64_MAX, "922.337.203.685.477,58"},
      {"", -12345, "-1,2345"},
  };
  // The two extreme values have 19 digits, more than a double can carry, so formatting through one
  // could not guarantee the last places.
  for (const auto& c : cCasos)
    EXPECT_EQ(FormatFloat(c.Formato, Currency::FromRaw(c.Bruto)), c.Esperado) << c.Formato << " " << c.Bruto;
}

}  // namespace
}  // namespace escrita
