#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita {
namespace {

TEST(Variant, NullConvertsOnlyThroughTheDefaults) {
  Variant w;
  EXPECT_TRUE(VarIsNull(w));
  EXPECT_TRUE(Variant::Null().IsNull());
  EXPECT_EQ(w.VarType(), TVarType::Null);
  EXPECT_EQ(w.AsStringDef(), "");
  EXPECT_EQ(w.AsInt64Def(), 0);
  EXPECT_THROW(w.AsString(), EConvertError);
  EXPECT_THROW(w.AsInteger(), EConvertError);
  EXPECT_THROW(w.AsFloat(), EConvertError);
  EXPECT_THROW(w.AsCurrency(), EConvertError);
  EXPECT_THROW(w.AsDateTime(), EConvertError);
  EXPECT_THROW(w.AsBoolean(), EConvertError);
  EXPECT_TRUE(w == Variant());
  EXPECT_FALSE(w == Variant(0));
  EXPECT_FALSE(w == Variant(""));
  EXPECT_FALSE(Variant(false) == w);
}

TEST(Variant, TextToNumbers) {
  EXPECT_EQ(Variant("1.234,56").AsCurrency(), Currency::Parse("1234,56"));
  EXPECT_EQ(Variant("1234.56").AsCurrency(), Currency::Parse("1234,56"));
  EXPECT_EQ(Variant("1234.56").AsFloat(), 1234.56);
  EXPECT_EQ(Variant("0,1").AsFloat(), 0.1);
  EXPECT_EQ(Variant(" 7 ").AsInteger(), 7);
  EXPECT_EQ(Variant("-12").AsInt64(), -12);
  EXPECT_EQ(Variant("2,5").AsInt64(), 2);  // half to even
  EXPECT_EQ(Variant("3,5").AsInt64(), 4);
  EXPECT_EQ(Variant("9223372036854775807").AsInt64(), INT64_MAX);
  for (const char* wBad : {"", "abc", "12a", "1,2,3"}) {
    EXPECT_THROW(Variant(wBad).AsInteger(), EConvertError) << wBad;
    EXPECT_THROW(Variant(wBad).AsFloat(), EConvertError) << wBad;
    EXPECT_THROW(Variant(wBad).AsCurrency(), EConvertError) << wBad;
  }
  EXPECT_THROW(Variant("9223372036854775808").AsInt64(), EOverflow);
  EXPECT_THROW(Variant("3000000000").AsInteger(), EOverflow);
}

TEST(Variant, NumbersBetweenKinds) {
  const struct {
    double FValue;
    int64_t FInt;
  } cRounding[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {1e15, 1000000000000000}};
  for (const auto& c : cRounding) EXPECT_EQ(Variant(c.FValue).AsInt64(), c.FInt) << c.FValue;
  EXPECT_THROW(Variant(1e19).AsInt64(), EOverflow);
  EXPECT_THROW(Variant(int64_t{5000000000}).AsInteger(), EOverflow);

  EXPECT_EQ(Variant(2.675).AsCurrency().Raw(), 26750);
  EXPECT_EQ(Variant(Currency::Parse("2,5")).AsInt64(), 2);
  EXPECT_EQ(Variant(Currency::Parse("-3,5")).AsInteger(), -4);
  EXPECT_EQ(Variant(Currency::Parse("0,1")).AsFloat(), 0.1);
  EXPECT_EQ(Variant(int64_t{922337203685477}).AsCurrency().Raw(), 9223372036854770000);
  EXPECT_THROW(Variant(int64_t{922337203685478}).AsCurrency(), EOverflow);
  EXPECT_EQ(Variant(true).AsInteger(), 1);
  EXPECT_EQ(Variant(false).AsCurrency(), Currency(0));
}

// A value read as the kind it holds answers as it is, up to the very limits of the kind asked for;
// one step past them is refused as a value of any other kind.
TEST(Variant, ValuesOfTheKindAskedForUpToItsLimits) {
  const struct {
    int64_t FValue;
    bool FCabeEmInt;
  } cInteiros[] = {{0, true},           {-1, true},           {INT32_MAX, true},         {INT32_MIN, true},
                   {int64_t{INT32_MAX} + 1, false}, {int64_t{INT32_MIN} - 1, false}, {INT64_MAX, false}, {INT64_MIN, false}};
  for (const auto& c : cInteiros) {
    const Variant v(static_cast<long long>(c.FValue));
    EXPECT_EQ(v.AsInt64(), c.FValue) << c.FValue;
    if (c.FCabeEmInt)
      EXPECT_EQ(v.AsInteger(), static_cast<int>(c.FValue)) << c.FValue;
    else
      EXPECT_THROW(v.AsInteger(), EOverflow) << c.FValue;
  }
  for (int64_t wRaw : {int64_t{0}, int64_t{-1}, INT64_MAX, INT64_MIN, int64_t{12345678}})
    EXPECT_EQ(Variant(Currency::FromRaw(wRaw)).AsCurrency().Raw(), wRaw) << wRaw;
}

TEST(Variant, NumbersToTextUseTheDecimalComma) {
  const struct {
    Variant FValue;
    const char* FText;
  } cCases[] = {
      {Variant(Currency::Parse("1234,5")), "1234,5"},
      {Variant(Currency(3)), "3"},
      {Variant(Currency::Parse("-0,0001")), "-0,0001"},
      {Variant(0.1), "0,1"},
      {Variant(-2.5), "-2,5"},
      {Variant(1.0 / 3), "0,333333333333333"},
      {Variant(2.0 / 3), "0,666666666666667"},
      {Variant(100.0), "100"},
      {Variant(0.0001), "0,0001"},
      {Variant(0.00001), "1E-5"},
      {Variant(0.000001), "1E-6"},
      {Variant(123456789012345.0), "123456789012345"},
      {Variant(1e15), "1E15"},
      {Variant(-1.5e20), "-1,5E20"},
      {Variant(-0.0), "0"},
      {Variant(42), "42"},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant("texto"), "texto"},
  };
  for (const auto& c : cCases) EXPECT_EQ(c.FValue.AsString(), c.FText);
}

TEST(Variant, DatesAndText) {
  const TDateTime wDate = EncodeDate(2024, 3, 5);
  EXPECT_EQ(Variant(wDate).AsString(), "05/03/2024");
  EXPECT_EQ(Variant(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)).AsString(), "05/03/2024 14:30:00");
  EXPECT_EQ(Variant("05/03/2024").AsDateTime(), wDate);
  EXPECT_EQ(Variant("05/03/2024 14:30").AsDateTime(), EncodeDateTime(2024, 3, 5, 14, 30, 0, 0));
  EXPECT_EQ(Variant("05/03/2024 14:30:15").AsDateTime(), EncodeDateTime(2024, 3, 5, 14, 30, 15, 0));
  EXPECT_EQ(Variant(45356).AsDateTime(), wDate);
  for (const char* wBad : {"31/02/2024", "2024-03-05", "05/03/2024 25:00", "05/03/2024 14", "05/03/2024 14:30:"})
    EXPECT_THROW(Variant(wBad).AsDateTime(), EConvertError) << wBad;
  EXPECT_THROW(Variant(true).AsDateTime(), EConvertError);
}

TEST(Variant, Booleans) {
  const struct {
    Variant FValue;
    bool FExpected;
  } cCases[] = {{Variant("True"), true}, {Variant("false"), false}, {Variant(" TRUE "), true}, {Variant("1"), true},
                {Variant("0"), false},   {Variant("0,0"), false},   {Variant(2), true},          {Variant(0.0), false},
                {Variant(Currency::Parse("0,0001")), true}};
  for (const auto& c : cCases) EXPECT_EQ(c.FValue.AsBoolean(), c.FExpected) << c.FValue.AsString();
  EXPECT_THROW(Variant("S").AsBoolean(), EConvertError);
}

// A value written over another of any kind, copied (Copia), taken (Toma), written by its kind
// (PoeInteiro, PoeMoeda, PoeTexto) or emptied (Esvazia), leaves the cell as assigning it does: the
// same kind and value, a short text over a long one and a long over a short one included.
TEST(Variant, WritingOneValueOverAnotherOfAnyKindGivesWhatAssigningGives) {
  const std::vector<Variant> cValores = {Variant(),
                                         Variant(7),
                                         Variant(-3000000000LL),
                                         Variant(2.5),
                                         Variant(Currency::Parse("12,34")),
                                         Variant(std::string("curto")),
                                         Variant(std::string("um texto comprido demais para caber no próprio objeto")),
                                         Variant(std::string()),
                                         Variant(TDateTime(45000.5)),
                                         Variant(true),
                                         Variant(false)};
  for (size_t i = 0; i < cValores.size(); ++i)
    for (size_t j = 0; j < cValores.size(); ++j) {
      const Variant& wNovo = cValores[i];
      const std::string wPasso = wNovo.AsStringDef() + " sobre " + cValores[j].AsStringDef();
      Variant wAtribuido = cValores[j];
      wAtribuido = wNovo;
      Variant wCopiado = cValores[j];
      wCopiado.Copia(wNovo);
      Variant wTomado = cValores[j];
      Variant wFonte = wNovo;
      wTomado.Toma(std::move(wFonte));
      // The writes of a known kind (a cell's typed setters) and the emptying, where they apply.
      Variant wTipado = cValores[j];
      if (const int64_t* p = wNovo.InteiroPtr()) wTipado.PoeInteiro(*p);
      else if (wNovo.VarType() == TVarType::Currency) wTipado.PoeMoeda(wNovo.AsCurrency());
      else if (const std::string* t = wNovo.TextPtr()) wTipado.PoeTexto(*t);
      else if (wNovo.IsNull()) wTipado.Esvazia();
      else wTipado = wNovo;
      for (const Variant* w : {&wCopiado, &wTomado, &wTipado}) {
        EXPECT_EQ(w->VarType(), wAtribuido.VarType()) << wPasso;
        EXPECT_TRUE(*w == wAtribuido) << wPasso;
        EXPECT_EQ(w->AsStringDef(), wAtribuido.AsStringDef()) << wPasso;
      }
    }
}

TEST(Variant, EqualityComparesNumbersAsNumbers) {
  EXPECT_TRUE(Variant(1) == Variant(Currency(1)));
  EXPECT_TRUE(Variant(Currency(1)) == Variant(1.0));
  EXPECT_TRUE(Variant(0.1) == Variant(Currency::Parse("0,1")));
  EXPECT_FALSE(Variant(Currency::Parse("0,0001")) == Variant(0));
  EXPECT_TRUE(Variant(int64_t{922337203685477}) == Variant(Currency(int64_t{922337203685477})));
  EXPECT_FALSE(Variant("1") == Variant(1));
  EXPECT_TRUE(Variant("abc") == Variant(std::string("abc")));
  EXPECT_FALSE(Variant("abc") == Variant("ABC"));
  EXPECT_TRUE(Variant(EncodeDate(2024, 1, 1)) == Variant(EncodeDate(2024, 1, 1)));
  EXPECT_FALSE(Variant(true) == Variant(1));
  EXPECT_TRUE(Variant(true) != Variant(false));
}

}  // namespace
}  // namespace escrita
