/*
 * Pins down the arithmetic of Currency, a 64-bit count of ten-thousandths, so 1,5 is held as
 * 15000. The tests go from construction out of doubles and integers through products, quotients
 * and text to rounding and comparison, mostly as tables of inputs and expected results. Ties go to
 * the even neighbour throughout, and results outside the 64-bit range raise EOverflow. Expected
 * values are raw counts where exactness matters and comma-decimal text elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <iomanip>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DecimalText.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace {

// As amounts the limits are 922337203685477,5807 and -922337203685477,5808; the negative side
// reaches one unit further.
constexpr int64_t cMaxRaw = std::numeric_limits<int64_t>::max();
constexpr int64_t cMinRaw = std::numeric_limits<int64_t>::min();

// Keeps the tables short. It goes through Parse, so a fault in parsing also shows in the
// arithmetic tests.
Currency C(const char* prText) { return Currency::Parse(prText); }

// A double and the raw count expected from it, in ten-thousandths.
struct TFromDouble {
  double FValue;
  int64_t FRaw;
};

// Rounding works on the decimal text of the double, not on its binary value. 0.00025 has no exact
// binary form, yet it counts as a true tie: 2.5 units go to 2, while 0.00015, 1.5 units, also goes
// to 2.
TEST(Currency, FromDoubleRoundsTheDecimalTextHalfToEven) {
  const TFromDouble cCases[] = {
      {0.1, 1000},
      {1.005, 10050},
      {2.675, 26750},
      {-2.675, -26750},
      {1234567.8901, 12345678901},
      {0.1 + 0.2, 3000},            // 0.30000000000000004
      {0.00005, 0},                 // tie: 0 is even
      {0.00015, 2},                 // tie: up to the even 2
      {0.00025, 2},                 // tie: down to the even 2
      {-0.00015, -2},
      {-0.00025, -2},
      {1.23456, 12346},
      {1.23454, 12345},
      {0.000049999, 0},
      {0.00005000001, 1},
      {1e-30, 0},
      {-0.0, 0},
      {922337203685477.0, 9223372036854770000},
      {-922337203685477.0, -9223372036854770000},
  };
  for (const auto& c : cCases) EXPECT_EQ(Currency(c.FValue).Raw(), c.FRaw) << c.FValue;
}

// Amounts of at most four decimals, their neighbouring doubles and values around 2^33 answer as the
// shortest decimal of the double rounded half to even.
TEST(Currency, FromDoubleAnswersAsItsShortestDecimalNearFourDecimalAmounts) {
  // The reference answer, taken the long way through the decimal text. The constructor must agree
  // with it for every value in the list.
  auto wGeral = [](double v) {
    int64_t wRaw = 0;
    EXPECT_TRUE(DecimalToScaled(DecimalOfDouble(v), 4, wRaw)) << v;
    return wRaw;
  };
  // This is 2^33; the list has values just below, at and above it, in both signs.
  const double c33 = 8589934592.0;
  std::vector<double> wValores = {0.0,          -0.0,         0.0001,          -0.0001,        0.00005,
                                  0.00015,      0.29,         1234.5678,       -98765.4321,    99999999.9999,
                                  c33 - 0.0001, c33 - 0.5,    -(c33 - 0.0001), c33,            -c33,
                                  c33 + 0.0001, 2 * c33 + 0.25, 123456789012.3456, 9.3e13 + 0.0625};
  // From -2 to 2 in steps of 0.0007, so the last decimal keeps changing.
  for (int64_t r = -20000; r <= 20000; r += 7) wValores.push_back(static_cast<double>(r) / 10000.0);
  // Covers the last whole unit below 2^33, from 8589934591 up.
  for (int64_t r = 85899345910000; r < 85899345920000; r += 997) wValores.push_back(static_cast<double>(r) / 10000.0);
  // The size is taken before the loop because the loop appends to the same vector; testing against
  // the live size would never end.
  const size_t wBase = wValores.size();
  for (size_t i = 0; i < wBase; ++i) {
    wValores.push_back(std::nextafter(wValores[i], 1e300));
    wValores.push_back(std::nextafter(wValores[i], -1e300));
  }
  // Seventeen digits tell neighbouring doubles apart in a failure message.
  for (double v : wValores) EXPECT_EQ(Currency(v).Raw(), wGeral(v)) << std::setprecision(17) << v;
}

TEST(Currency, FromDoubleOutOfRangeRaises) {
  // 9.3e14 is just past the limit of about 9.22e14; infinities and NaN have no raw count at all.
  for (double v : {1e15, -1e15, 9.3e14, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    EXPECT_THROW(Currency{v}, EOverflow) << v;
}

TEST(Currency, FromIntegersOfAnyWidth) {
  EXPECT_EQ(Currency(3).Raw(), 30000);
  EXPECT_EQ(Currency(int64_t{-922337203685477}).Raw(), -9223372036854770000);
  EXPECT_EQ(Currency(size_t{7}).Raw(), 70000);
  // One whole unit above the largest that fits: times 10000 it gives 9223372036854780000, over the
  // maximum 9223372036854775807.
  EXPECT_THROW(Currency(int64_t{922337203685478}), EOverflow);
  // 2^62 fits in 64 bits by itself and overflows only once scaled by 10000.
  EXPECT_THROW(Currency(uint64_t{1} << 62), EOverflow);
  // Construction from an integer and Raw must stay usable at compile time.
  static_assert(Currency(2).Raw() == 20000);
}

// Operands and result as text; the result is compared with ToString, so it carries no trailing
// zeros.
struct TBinary {
  const char* FLeft;
  const char* FRight;
  const char* FExpected;
};

// Multiplying two raw counts scales by 10000 twice, so one factor is divided out and rounded. For
// 0,0015 * 0,1 that is 15 * 1000 / 10000 = 1.5, which goes to 2; 0,0025 * 0,1 gives 2.5, also 2.
TEST(Currency, ProductRoundsHalfToEvenAtFourPlaces) {
  const TBinary cCases[] = {
      {"1,0001", "1,0001", "1,0002"},  // 1.00020001
      {"0,0005", "0,5", "0,0002"},     // 0.00025 tie -> 0.0002
      {"0,0015", "0,1", "0,0002"},     // 0.00015 tie -> 0.0002
      {"0,0025", "0,1", "0,0002"},     // 0.00025 tie -> 0.0002
      {"-0,0015", "0,1", "-0,0002"},
      {"-0,0025", "-0,1", "0,0002"},
      {"0,0035", "0,1", "0,0004"},
      {"123,45", "1,65", "203,6925"},
      {"100000000000", "1000", "100000000000000"},  // the raw product needs more than 64 bits
      {"922337203685477,5807", "1", "922337203685477,5807"},
      {"-922337203685477,5808", "1", "-922337203685477,5808"},
  };
  for (const auto& c : cCases)
    EXPECT_EQ((C(c.FLeft) * C(c.FRight)).ToString(), c.FExpected) << c.FLeft << " * " << c.FRight;
}

// The left count is scaled by 10000 before dividing: 0,0003 / 2 is 3 * 10000 / 20000 = 1.5, so 2
// units. Signs do not change the tie rule: -2.5 goes to -2.
TEST(Currency, QuotientRoundsHalfToEvenAtFourPlaces) {
  const TBinary cCases[] = {
      {"1", "3", "0,3333"},
      {"2", "3", "0,6667"},
      {"-1", "3", "-0,3333"},
      {"-2", "3", "-0,6667"},
      {"0,0001", "2", "0"},        // 0.00005 tie -> 0
      {"0,0003", "2", "0,0002"},   // 0.00015 tie -> 0.0002
      {"0,0005", "-2", "-0,0002"}, // -0.00025 tie -> -0.0002
      {"922337203685477", "922337203685477", "1"},
      {"100", "0,0001", "1000000"},
  };
  for (const auto& c : cCases)
    EXPECT_EQ((C(c.FLeft) / C(c.FRight)).ToString(), c.FExpected) << c.FLeft << " / " << c.FRight;
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
  const Currency wMax = Currency::FromRaw(cMaxRaw), wMin = Currency::FromRaw(cMinRaw);
  const Currency wTick = Currency::FromRaw(1);
  EXPECT_THROW(wMax + wTick, EOverflow);
  EXPECT_THROW(wMin - wTick, EOverflow);
  EXPECT_THROW(wMin + -wTick - wTick, EOverflow);
  // The minimum has no positive counterpart in 64 bits, so negating it, or multiplying it by -1
  // below, must raise.
  EXPECT_THROW(-wMin, EOverflow);
  EXPECT_THROW(C("900000000000000") * C("10"), EOverflow);
  EXPECT_THROW(wMin * C("-1"), EOverflow);
  EXPECT_THROW(C("900000000000000") / C("0,1"), EOverflow);
  EXPECT_THROW(C("1") / Currency(), EZeroDivide);
  // Zero over zero is a division by zero too, not zero.
  EXPECT_THROW(Currency() / Currency(), EZeroDivide);
  // Reaching the limit exactly is allowed.
  EXPECT_EQ((wMax - wTick + wTick).Raw(), cMaxRaw);

  // Traces the compound operators: 10, 10,5, 21, 20, 5.
  Currency w = C("10");
  w += C("0,5");
  w *= C("2");
  w -= C("1");
  w /= C("4");
  EXPECT_EQ(w.ToString(), "5");
}

struct TParse {
  const char* FText;
  int64_t FRaw;
};

// When both separators appear, the last one is the decimal mark and the other groups thousands;
// one that repeats alone, as in 1.234.567, only groups. Digits past the fourth still count:
// 0,00005 is a tie and gives 0, but a 1 far behind it tips the result to 1.
TEST(Currency, ParsesBothDecimalSeparatorsAndGrouping) {
  const TParse cCases[] = {
      {"1.234,56", 12345600},
      {"1234.56", 12345600},
      {"1234,56", 12345600},
      {"1,234.56", 12345600},
      {"1.234.567", 12345670000},
      {"1.234.567,8", 12345678000},
      {"-0,5", -5000},
      {"+3", 30000},
      {"  12 ", 120000},
      {",5", 5000},
      {"007", 70000},
      {"1,5E3", 15000000},
      {"0,00005", 0},
      {"0,00015", 2},
      {"-0,00015", -2},
      {"1,23456789", 12346},
      {"0,000050000000000000000001", 1},
      {"922337203685477,5807", cMaxRaw},
      {"-922337203685477,5808", cMinRaw},
      {"-0", 0},
      // The plain amounts read without the general grammar, at its edges and just past them.
      {"99999999999999,9999", 999999999999999999},
      {"-99999999999999,9999", -999999999999999999},
      {"100000000000000,5", 1000000000000005000},
      {"00000000000000000012,5", 125000},
      {"12,3456", 123456},
      {"12,34565", 123456},
      {"12,34575", 123458},
      {"-12,34575", -123458},
      {"1.5", 15000},
      {"1.", 10000},
      {"1,", 10000},
      {"-,5", -5000},
      {"+0,0001", 1},
      {"0,0000", 0},
  };
  // Parse and TryParse must give the same count for each text.
  for (const auto& c : cCases) {
    EXPECT_EQ(Currency::Parse(c.FText).Raw(), c.FRaw) << c.FText;
    Currency w;
    EXPECT_TRUE(Currency::TryParse(c.FText, w)) << c.FText;
    EXPECT_EQ(w.Raw(), c.FRaw) << c.FText;
  }
}

// Groups must have three digits and no separator may follow the decimal mark. A lone comma fails
// for lack of digits, though "1," and ",5" are accepted.
TEST(Currency, RejectsBadTexts) {
  for (const char* wText : {"", "   ", "abc", "-", ",", "1,2,3", "12.34,56", "1.234,5.6", "1,234,56.7.8", "1 234",
                            "--1", "1-", "R$ 1,00", "1,,2", "1..2", "1e", "0x10", "1,5%", "1.23.456", "+", "-,",
                            "1,2-", "1,2,", "1,2 3"}) {
    EXPECT_THROW(Currency::Parse(wText), EConvertError) << wText;
    Currency w = C("9");
    EXPECT_FALSE(Currency::TryParse(wText, w)) << wText;
    EXPECT_EQ(w, C("9")) << "a failed TryParse leaves the value alone";
  }
  // Only the wording is checked here: the message quotes the rejected text.
  try {
    Currency::Parse("abc");
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' não é um valor numérico válido");
  }
}

TEST(Currency, ParseOverflowRaises) {
  EXPECT_THROW(Currency::Parse("922337203685477,5808"), EOverflow);
  EXPECT_THROW(Currency::Parse("-922337203685477,5809"), EOverflow);
  EXPECT_THROW(Currency::Parse("99999999999999999999999"), EOverflow);
  EXPECT_THROW(Currency::Parse("1E20"), EOverflow);
  Currency w;
  // TryParse reports an overflow as false instead of letting the exception out.
  EXPECT_FALSE(Currency::TryParse("1E20", w));
}

TEST(Currency, FormatsWithChosenSeparator) {
  EXPECT_EQ(C("1234,5").ToString(), "1234,5");
  EXPECT_EQ(C("1234,5").ToString('.'), "1234.5");
  EXPECT_EQ(Currency(3).ToString(), "3");
  EXPECT_EQ(C("-0,5").ToString(), "-0,5");
  EXPECT_EQ(C("0,0001").ToString(), "0,0001");
  // The magnitude of the minimum does not fit in int64_t, so formatting cannot simply negate the
  // count.
  EXPECT_EQ(Currency::FromRaw(cMinRaw).ToString(), "-922337203685477,5808");
  EXPECT_EQ(CurrToStr(C("10,10")), "10,1");

  const struct {
    const char* FText;
    int FDecimals;
    const char* FExpected;
  } cFixed[] = {
      {"1234,505", 2, "1234,50"}, {"1234,515", 2, "1234,52"}, {"0,005", 2, "0,00"},  {"0,015", 2, "0,02"},
      {"-1,005", 2, "-1,00"},     {"-1,015", 2, "-1,02"},     {"2,5", 0, "2"},       {"3,5", 0, "4"},
      {"-0,4", 0, "0"},           {"1", 4, "1,0000"},         {"1,2", 6, "1,200000"}, {"0,12345", 3, "0,123"},
      {"922337203685477,5807", 0, "922337203685478"},
  };
  // Ties go to even here too: 1234,505 gives 1234,50 and 1234,515 gives 1234,52. A result of zero
  // loses its minus sign, and extra places are filled with zeros. 0,12345 is already 0,1234 after
  // parsing. The last row rounds to text beyond the range of Currency without raising.
  for (const auto& c : cFixed) EXPECT_EQ(C(c.FText).ToFixed(c.FDecimals), c.FExpected) << c.FText;
  EXPECT_EQ(C("1,5").ToFixed(2, '.'), "1.50");
}

TEST(Currency, RoundsToFewerPlaces) {
  EXPECT_EQ(RoundCurrency(Currency(2.675), 2), C("2,68"));  // exactly 2.675, a tie -> even 2.68
  EXPECT_EQ(RoundCurrency(Currency(1.005), 2), C("1,00"));  // exactly 1.005, a tie -> even 1.00
  EXPECT_EQ(RoundCurrency(C("1,015"), 2), C("1,02"));
  EXPECT_EQ(RoundCurrency(C("-1,0051"), 2), C("-1,01"));
  EXPECT_EQ(RoundCurrency(C("12,3456"), 4), C("12,3456"));
  EXPECT_EQ(RoundCurrency(C("12,5"), 0), C("12"));
  // Unlike ToFixed, the rounded amount must fit a Currency again, and 922337203685478 does not.
  EXPECT_THROW(RoundCurrency(Currency::FromRaw(cMaxRaw), 0), EOverflow);
}

TEST(Currency, ConvertsToTheNearestDouble) {
  EXPECT_EQ(Currency(0.1).ToDouble(), 0.1);
  EXPECT_EQ(C("1234567,8901").ToDouble(), 1234567.8901);
  EXPECT_EQ(C("-2,675").ToDouble(), -2.675);
  // A count this large is above 2^53 and not exact as a double, so converting first and dividing
  // afterwards could round twice. The comparisons are exact, without tolerance.
  EXPECT_EQ(Currency::FromRaw(cMaxRaw).ToDouble(), 922337203685477.5807);
  EXPECT_EQ(CurrToDouble(Currency::FromRaw(cMinRaw)), -922337203685477.5808);
}

TEST(Currency, ComparesWithIntegersAndOtherValues) {
  EXPECT_TRUE(C("0,0001") > 0);
  // The integer may stand on either side of the comparison.
  EXPECT_TRUE(0 < C("0,0001"));
  EXPECT_TRUE(C("-1") < C("-0,9999"));
  EXPECT_EQ(C("2,50"), C("2,5"));
  EXPECT_TRUE(Currency().IsZero());
}

}  // namespace
}  // namespace escrita
