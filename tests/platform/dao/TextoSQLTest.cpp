// Program-built SQL text: only literals of the source, typed values and checked names get in.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

// Text known only at run time cannot become SQL text: these do not compile.
static_assert(!std::is_constructible_v<TTextoSQL, std::string>);
static_assert(!std::is_constructible_v<TTextoSQL, const char*>);
template <class T>
concept Acrescenta = requires(TTextoSQL w, T v) { w << v; };
static_assert(!Acrescenta<std::string>);
static_assert(!Acrescenta<const char*>);
static_assert(!Acrescenta<double>);
static_assert(!Acrescenta<bool>);
static_assert(Acrescenta<int> && Acrescenta<Currency> && Acrescenta<const TTextoSQL&>);

TEST(TextoSQL, ValuesGoInTyped) {
  TTextoSQL w("MOV.BDCODEMP = ");
  w << 7 << " and MOV.BDCHAVE in (" << int64_t{3000000000} << ") and MOV.BDVALORNOTA = " << Currency::Parse("1234,5")
    << " and MOV.BDESPECIE = ";
  w.Literal("D'Ávila') or (1=1");
  w << " and MOV.BDDATAEMISSAO = ";
  w.Data(EncodeDateTime(2024, 3, 5, 13, 30, 0, 0));
  w << " and MOV.BDDATACANC = ";
  w.Data(TDateTime());
  EXPECT_EQ(w.Texto(),
            "MOV.BDCODEMP = 7 and MOV.BDCHAVE in (3000000000) and MOV.BDVALORNOTA = 1234.5000 and MOV.BDESPECIE = "
            "'D''Ávila'') or (1=1' and MOV.BDDATAEMISSAO = '2024-03-05' and MOV.BDDATACANC = null");
}

TEST(TextoSQL, LiteralsAlwaysFitTheDatabaseCodePage) {
  TTextoSQL w;
  w.Literal("Ação – “ok” 😀");
  EXPECT_EQ(w.Texto(), "'Ação – “ok” ?'");  // the dashes and quotes exist in Windows-1252; the emoji does not
}

TEST(TextoSQL, IdentifiersArePlainNamesOnly) {
  for (const char* wNome : {"BDCODEMP", "MOV.BDCODEMP", "rdb$database", "TMP_OKA_EMP_TMOVENT_TEMP"}) {
    TTextoSQL w;
    EXPECT_EQ(w.Identificador(wNome).Texto(), wNome);
  }
  for (const char* wNome : {"", "1ABC", "A.B.C", "BDCODEMP; delete from OKA_EMP_TMOVENT", "BD CODEMP", "\"MOV\"",
                            "MOV.", ".BDCODEMP", "BDCODEMP--"}) {
    TTextoSQL w;
    EXPECT_THROW(w.Identificador(wNome), Exception) << wNome;
    EXPECT_TRUE(w.Vazio());
  }
}

TEST(TextoSQL, TrocaReplacesEveryExactOccurrence) {
  TTextoSQL w("WHERE c470.BDCODNAT = ");
  w << 5102000 << " or C470.BDCODNAT = 1 or c470.BDCODNAT in (";
  w.Literal("c470.BDCODNAT");
  w << ")";
  w.Troca("c470.BDCODNAT", "varcfop.BDCODNAT");
  EXPECT_EQ(w.Texto(),
            "WHERE varcfop.BDCODNAT = 5102000 or C470.BDCODNAT = 1 or varcfop.BDCODNAT in ('varcfop.BDCODNAT')");
  TTextoSQL v;
  EXPECT_TRUE(v.Troca("c470.BDCODNAT", "varcfop.BDCODNAT").Vazio());
}

TEST(TextoSQL, ParteNeverCutsAQuotedValue) {
  TTextoSQL w("x = ");
  w.Literal("a'b");
  w << " and y";
  ASSERT_EQ(w.Texto(), "x = 'a''b' and y");
  EXPECT_EQ(w.Parte(0, 10).Texto(), "x = 'a''b'");
  EXPECT_EQ(w.Parte(10).Texto(), " and y");
  EXPECT_EQ(w.Parte(40).Texto(), "");
  // Every boundary inside the value refuses, the one between the doubled quotes included.
  const auto wLimites = w.LimitesEmLiteral();
  for (size_t i = 0; i <= w.Texto().size(); ++i) {
    EXPECT_EQ(wLimites[i], i >= 5 && i <= 9) << i;
    if (wLimites[i]) {
      EXPECT_THROW(w.Parte(0, i), Exception) << i;
      EXPECT_THROW(w.Parte(i), Exception) << i;
    }
  }
}
