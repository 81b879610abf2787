#include "core/uLinhaArquivoOficial.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita::arquivo {
namespace LinhaArquivoOficialTest_ {

TEST(LinhaArquivoOficial, LinhasDeCamposAberturaEQuantidade) {
  const std::vector<std::string> wCampos{"1", "", "x"};
  EXPECT_EQ(Linha("C100", {"0", "", "1.234,56"}), "|C100|0||1.234,56|");
  EXPECT_EQ(Linha("C100", wCampos), "|C100|1||x|");
  EXPECT_EQ(Linha("C990", {}), "|C990|");
  EXPECT_EQ(LinhaDeCampos({"C425", "7", "UN"}), "|C425|7|UN|");
  EXPECT_EQ(LinhaAbertura("C001", true), "|C001|0|");
  EXPECT_EQ(LinhaAbertura("D001", false), "|D001|1|");
  EXPECT_EQ(LinhaQuantidade("9999", 1234), "|9999|1234|");
  std::string w = "|0000|";
  AcrescentaCampo(w, "a");
  AcrescentaCampo(w, "");
  EXPECT_EQ(w, "|0000|a||");
}

// The amounts as the writers wrote them before (a currency through a double with "#0.00", a
// currency with "0.00"): one routine, the same text for every value a file holds, in any locale.
TEST(LinhaArquivoOficial, ValoresComoOsEscritoresEscreviam) {
  struct TCaso {
    const char* Texto;
    int Casas;
    const char* Esperado;
  };
  const TCaso cCasos[] = {
      {"0", 2, "0,00"},          {"1234.5", 2, "1234,50"},      {"1234567.89", 2, "1234567,89"},
      {"0.125", 2, "0,13"},      {"-0.125", 2, "-0,13"},        {"-0.004", 2, "0,00"},
      {"1.005", 2, "1,01"},      {"2.675", 2, "2,68"},          {"99999999.9950", 2, "100000000,00"},
      {"1.65", 4, "1,6500"},     {"12.3456", 3, "12,346"},      {"7", 6, "7,000000"},
      {"1000.55", 0, "1001"},    {"-1234.5678", 4, "-1234,5678"},
  };
  for (const char* wLocale : {"C", "pt_BR.UTF-8", "en_US.UTF-8"}) {
    std::setlocale(LC_ALL, wLocale);
    for (const auto& c : cCasos) {
      const Currency v = Currency::Parse(c.Texto);
      const std::string wPadrao = c.Casas ? "0." + std::string(static_cast<size_t>(c.Casas), '0') : "0";
      EXPECT_EQ(Valor(v, c.Casas), c.Esperado) << c.Texto << " " << wLocale;
      EXPECT_EQ(Valor(v, c.Casas), FormatFloat(wPadrao, v)) << c.Texto;
      EXPECT_EQ(Valor(v.ToDouble(), c.Casas), FormatFloat("#" + wPadrao, v.ToDouble())) << c.Texto;
      EXPECT_EQ(Valor(v.ToDouble(), c.Casas), Valor(v, c.Casas)) << c.Texto;
    }
  }
  std::setlocale(LC_ALL, "C");
  // A share written with eight decimals, a count with none.
  EXPECT_EQ(Valor(0.123456785, 8), FormatFloat("#0.00000000", 0.123456785));
  EXPECT_EQ(Valor(0.5, 8), "0,50000000");
  EXPECT_EQ(Valor(12.0, 0), "12");
  EXPECT_EQ(ValorOuVazio(Currency(-1), 2), "");
  EXPECT_EQ(ValorOuVazio(Currency(0), 4), "0,0000");
  EXPECT_EQ(ValorCurto(Currency::Parse("1500")), "1500");
  EXPECT_EQ(ValorCurto(Currency::Parse("12.5")), "12,5");
}

// The EFD Contribuições writers round some fields half to even: the same value is written apart
// only at an exact half.
TEST(LinhaArquivoOficial, ArredondamentoAoParSoDifereNaMetade) {
  struct TCaso {
    const char* Texto;
    const char* Afastado;
    const char* Par;
  };
  const TCaso cCasos[] = {{"0.125", "0,13", "0,12"}, {"0.135", "0,14", "0,14"}, {"-0.125", "-0,13", "-0,12"},
                          {"10.1249", "10,12", "10,12"}, {"10.1251", "10,13", "10,13"}, {"3", "3,00", "3,00"}};
  for (const auto& c : cCasos) {
    const Currency v = Currency::Parse(c.Texto);
    EXPECT_EQ(Valor(v, 2), c.Afastado) << c.Texto;
    EXPECT_EQ(Valor(v, 2, arMeioPar), c.Par) << c.Texto;
  }
}

TEST(LinhaArquivoOficial, DatasETextos) {
  EXPECT_EQ(Data(EncodeDate(2024, 3, 5)), "05032024");
  EXPECT_EQ(Data(TDateTime()), "");
  EXPECT_EQ(MesAno(EncodeDate(2024, 3, 31)), "032024");
  EXPECT_EQ(MesAno(TDateTime()), "");
  EXPECT_EQ(Texto("  a|b|c  "), "abc");
  EXPECT_EQ(Texto("obs | um", "±"), "obs ± um");
  // Cut to 255 characters (not bytes) before the trim.
  const std::string wLongo = std::string(254, 'x') + "ção fim";
  EXPECT_EQ(Texto(wLongo), std::string(254, 'x') + "ç");
  EXPECT_EQ(Texto(std::string(250, 'y') + "     |z"), std::string(250, 'y'));
}

// A line built from a register's table: each typed value written as its field says (the decimals
// and rounding of an amount, the form of a date or a month, a code as given), an empty value as an
// empty field, a pipe of a text taken out; a count of values other than the table's is refused
// naming the register, never written as a line of shifted fields.
TEST(LinhaArquivoOficial, LinhaPelaTabelaDoRegistro) {
  static constexpr TCampoRegistro cCampos[] = {C("COD_ITEM", 60), N("CST", 3),  V("QTD", 0, 5), V("VL_ITEM"),
                                               V("ALIQ", 8, 4),   D("DT_DOC"), M("MES_REF"),
                                               V("VL_PAR", 0, 2, arMeioPar), V("VL_CURTO", 0, 2, arMeioAfastado, fvCurto)};
  static constexpr TRegistro cReg{"X170", cCampos};
  EXPECT_EQ(Linha(cReg, {"A|1", "060", 2.5, Currency::Parse("1234.565"), Currency::Parse("18"), EncodeDate(2024, 3, 5),
                         EncodeDate(2024, 3, 31), Currency::Parse("0.125"), Currency::Parse("12.5")}),
            "|X170|A1|060|2,50000|1234,57|18,0000|05032024|032024|0,12|12,5|");
  EXPECT_EQ(Linha(cReg, {{}, "", 0, Currency(), 0.0, TDateTime(), TDateTime(), TValorCampo::SeInformado(Currency(-1)),
                         TValorCampo::SeInformado(Currency(0))}),
            "|X170|||0,00000|0,00|0,0000||||0|");
  // An earlier version of the layout with only the first fields.
  EXPECT_EQ(Linha(cReg.Primeiros(2), {"P1", "00"}), "|X170|P1|00|");
  for (size_t n : {size_t{0}, size_t{8}, size_t{10}}) {
    std::vector<TValorCampo> w(n);
    try {
      Linha(cReg, w);
      ADD_FAILURE() << n;
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Registro X170 com " + std::to_string(n) + " campos; o leiaute tem 9.");
    }
  }
}

// The counter lists the registers in the order block 9 lists them; it agrees with the
// case-insensitive sorted string list the EFD ICMS/IPI counter was.
TEST(LinhaArquivoOficial, ContagemPorRegistroEOrdemDoBloco9) {
  TContagemRegistros c;
  const std::vector<std::string> wLinhas{"C170", "C100", "c170", "0000", "9001", "C170", "E001", "1010",
                                         "C100", "D100", "0150", "K200", "H010", "C990", "0190", "B001"};
  TStringList wAntes(true);
  wAntes.SetCaseSensitive(false);
  wAntes.SetSorted(true);
  wAntes.SetDuplicates(dupIgnore);
  for (const std::string& r : wLinhas) {
    c.Soma(r);
    wAntes.Add(r);
  }
  EXPECT_EQ(c.Quantidade("C170"), 3);
  EXPECT_EQ(c.Quantidade("c100"), 2);
  EXPECT_EQ(c.Quantidade("G001"), 0);
  EXPECT_EQ(c.Total(), static_cast<int>(wLinhas.size()));
  const auto wOrdem = c.Ordenados();
  ASSERT_EQ(static_cast<int>(wOrdem.size()), wAntes.Count());
  for (int i = 0; i < wAntes.Count(); ++i) EXPECT_EQ(wOrdem[static_cast<size_t>(i)].first, wAntes.Strings(i)) << i;
  EXPECT_EQ(wOrdem.front().first, "0000");
  EXPECT_EQ(wOrdem.back().first, "K200");
  // The lines of a block, for its closing: every register of its letter, whatever the case.
  struct TBloco {
    char Bloco;
    int Linhas;
  };
  for (const TBloco& b : {TBloco{'C', 6}, TBloco{'c', 6}, TBloco{'0', 3}, TBloco{'1', 1}, TBloco{'9', 1},
                          TBloco{'E', 1}, TBloco{'G', 0}, TBloco{'Z', 0}})
    EXPECT_EQ(c.DoBloco(b.Bloco), b.Linhas) << b.Bloco;

  // Counts added by runs, negative ones, and a zeroing that adds nothing for an absent register.
  c.Soma("C190", 4);
  c.Soma("c190", -1);
  EXPECT_EQ(c.Quantidade("C190"), 3);
  c.Zera("C191");
  EXPECT_EQ(c.Quantidade("C191"), 0);
  EXPECT_EQ(c.Count(), wAntes.Count() + 1);
  c.Zera("C170");
  EXPECT_EQ(c.Quantidade("C170"), 0);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  c.Soma("c170");
  EXPECT_EQ(c.Ordenados().front().first, "c170");
}

// A block written through the counter: each line counted under its register as it is made, the
// closing counting the block's lines and itself (not another block's), a refused line not counted.
TEST(LinhaArquivoOficial, BlocoPeloContadorDasLinhas) {
  static constexpr TCampoRegistro cCampos[] = {N("CST", 2), V("VL_ITEM"), V("ALIQ", 8, 4)};
  static constexpr TRegistro cX100{"X100", cCampos}, cY100{"Y100", cCampos};
  TContagemRegistros c;
  std::vector<std::string> w;
  w.push_back(c.LinhaAbertura("X001", true));
  w.push_back(c.Linha(cX100, {"01", Currency::Parse("1000"), TValorCampo::SeNaoZero(Currency::Parse("1.65"))}));
  w.push_back(c.Linha(cX100, {"06", Currency::Parse("1.5"), TValorCampo::SeNaoZero(Currency())}));
  EXPECT_THROW(c.Linha(cX100, {"01"}), std::logic_error);
  c.Linha(cY100, {"01", Currency(), Currency()});
  w.push_back(c.LinhaEncerramento("X990"));
  EXPECT_EQ(w, (std::vector<std::string>{"|X001|0|", "|X100|01|1000,00|1,6500|", "|X100|06|1,50||", "|X990|4|"}));
  EXPECT_EQ(c.Quantidade("X100"), 2);
  EXPECT_EQ(c.Quantidade("X990"), 1);
  EXPECT_EQ(c.Total(), 5);
  // A block without data opens with 1 and closes with its two lines.
  TContagemRegistros v;
  EXPECT_EQ(v.LinhaAbertura("Z001", false), "|Z001|1|");
  EXPECT_EQ(v.LinhaEncerramento("Z990"), "|Z990|2|");
}

TEST(LinhaArquivoOficial, ValoresEscalados) {
  struct TCaso {
    int64_t Valor;
    int Casas;
    const char* Esperado;
  };
  for (const auto& c : {TCaso{12345, 2, "123,45"}, TCaso{-5, 2, "-0,05"}, TCaso{0, 2, "0,00"}, TCaso{7, 0, "7"},
                        TCaso{123456, 5, "1,23456"}, TCaso{-123456, 6, "-0,123456"},
                        TCaso{INT64_MAX, 4, "922337203685477,5807"}, TCaso{INT64_MIN, 4, "-922337203685477,5808"},
                        TCaso{INT64_MIN, 0, "-9223372036854775808"}}) {
    std::string w;
    AcrescentaEscalado(w, c.Valor, c.Casas);
    EXPECT_EQ(w, c.Esperado) << c.Valor;
  }
  for (const auto& c : {TCaso{12345, 2, "1,23"}, TCaso{12350, 2, "1,24"}, TCaso{-12350, 2, "-1,24"},
                        TCaso{16500, 4, "1,6500"}, TCaso{5000, 0, "1"}}) {
    std::string w;
    AcrescentaQuatroCasas(w, c.Valor, c.Casas);
    EXPECT_EQ(w, c.Esperado) << c.Valor;
  }
}

// An amount held as an integer of its own decimals reaches the line with the field's decimals:
// rounded half away from zero when the field has fewer (a currency's four places into two), padded
// when it has more.
TEST(LinhaArquivoOficial, ValorEscaladoPelaTabela) {
  static constexpr TCampoRegistro cCampos[] = {V("VL"), V("ALIQ", 0, 4), V("QTD", 0, 5), V("QTD_BILH", 0, 0)};
  static constexpr TRegistro cReg{"X170", cCampos};
  struct TCaso {
    long long Valor;
    int Casas;
    const char* Esperado;
  };
  for (const auto& c : {TCaso{12345, 4, "|X170|1,23|1,2345|1,23450|1|"}, TCaso{12350, 4, "|X170|1,24|1,2350|1,23500|1|"},
                        TCaso{-12350, 4, "|X170|-1,24|-1,2350|-1,23500|-1|"}, TCaso{-49, 4, "|X170|0,00|-0,0049|-0,00490|0|"},
                        TCaso{150, 2, "|X170|1,50|1,5000|1,50000|2|"}, TCaso{0, 4, "|X170|0,00|0,0000|0,00000|0|"}}) {
    const TValorCampo v = TValorCampo::Escalado(c.Valor, c.Casas);
    EXPECT_EQ(Linha(cReg, {v, v, v, v}), c.Esperado) << c.Valor << " " << c.Casas;
  }
}

// A fixed-width line from a register's table: each kind of value in its field (numbers right-aligned
// with zeros and cut to their last digits, texts left-aligned with blanks and cut to their first
// characters, counted as characters), nothing as blanks or zeros, amounts that do not fit written
// as zeros and told, a wrong count of values refused.
TEST(LinhaArquivoOficial, LinhaFixaPelaTabelaDoRegistro) {
  namespace f = fixo;
  static constexpr f::TCampoFixo cCampos[] = {f::N("número", 6),     f::X("nome", 8),     f::D("data"),
                                          f::V("valor", 7),      f::Q("quantidade", 6), f::V("alíquota", 4),
                                          f::X("brancos", 3)};
  constexpr f::TRegistro cReg{"77", cCampos};
  static_assert(cReg.Tamanho() == 2 + 6 + 8 + 8 + 7 + 6 + 4 + 3);
  static_assert(cReg.Posicao("data") == 17 && cReg.Posicao("brancos") == 42 && cReg.Posicao("outro") == 0);
  struct TCaso {
    std::vector<f::TValor> Valores;
    const char* Esperado;
    std::vector<std::string> Recusados;  // field: value
  };
  const TCaso wCasos[] = {
      {{"123", "São José", EncodeDate(2024, 3, 5), Currency::Parse("1234.565"), Currency::Parse("2.5"),
        Currency::Parse("18"), f::TValor()},
       "77000123São José2024030501234560025001800   ", {}},  // 1234,565: half to the even cent
      // A longer number keeps its last digits, a longer text its first characters (a control
      // character a blank); an integer its digits without sign.
      {{"12345678", "Ação\nlonga demais", TDateTime(), Currency(), Currency(), 7, "x"},
       "77345678Ação lon0000000000000000000000700x  ", {}},
      {{-42, f::TValor(), f::TValor(), Currency::Parse("-0.01"), Currency::Parse("1000"), Currency::Parse("100"),
        f::TValor()},
       "77000042        0000000000000000000000000   ",
       {"valor: -0,01", "quantidade: 1000,00", "alíquota: 100,00"}},
  };
  for (const TCaso& c : wCasos) {
    std::vector<f::TCampoRecusado> wRecusados;
    const std::string w = f::Linha(cReg, c.Valores, &wRecusados);
    EXPECT_EQ(w, c.Esperado);
    std::vector<std::string> wTexto;
    for (const auto& r : wRecusados) wTexto.push_back(std::string(r.Campo->Nome) + ": " + r.Valor.ToFixed(2, ','));
    EXPECT_EQ(wTexto, c.Recusados) << c.Esperado;
  }
  try {
    f::Linha(cReg, {"1", "2"});
    ADD_FAILURE() << "a line of two values for seven fields";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "Registro 77 com 2 campos; o leiaute tem 7.");
  }
}

}  // namespace LinhaArquivoOficialTest_
}  // namespace escrita::arquivo
