#pragma once
// Fixed-point money: a 64-bit integer scaled by 10,000 (four decimal places), as Firebird's
// NUMERIC(18,4). Conversion from floating values and the results of * and / round half to even
// at four places; a result outside the 64-bit range raises EOverflow.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace escrita {

class Currency {
public:
  static constexpr int64_t cScale = 10000;

  constexpr Currency() = default;
  // Whole units (Delphi's implicit integer to Currency).
  constexpr Currency(int prUnits) : FRaw(static_cast<int64_t>(prUnits) * cScale) {}
  Currency(long long prUnits);
  // Rounded half to even at four places; NaN, infinities and out-of-range values raise EOverflow.
  Currency(double prValue);

  static constexpr Currency FromRaw(int64_t prScaled) {
    Currency c;
    c.FRaw = prScaled;
    return c;
  }
  constexpr int64_t Raw() const { return FRaw; }
  double ToDouble() const;

  // Accepts "1234,56", "1234.56", "-0,5", "1.234,56" (a grouping separator is taken as such when
  // both kinds are present: the last one is the decimal separator), leading/trailing blanks.
  // More than four decimals round half to even. Anything else raises EConvertError.
  static Currency Parse(std::string_view prText);
  static bool TryParse(std::string_view prText, Currency& prValue);

  // Plain text with the given decimal separator, no grouping, at most four decimals with trailing
  // zeros dropped (as Delphi's CurrToStr): 1234.5 -> "1234,5", 3 -> "3".
  std::string ToString(char prDecimalSeparator = ',') const;
  // Fixed number of decimals (0..4), rounded half to even: ToFixed(2) of 1234.505 -> "1234,50".
  std::string ToFixed(int prDecimals, char prDecimalSeparator = ',') const;

  Currency operator-() const;
  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator*(Currency o) const;  // rounded half to even at four places
  Currency operator/(Currency o) const;  // rounded half to even; division by zero raises EZeroDivide
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  Currency& operator*=(Currency o) { return *this = *this * o; }
  Currency& operator/=(Currency o) { return *this = *this / o; }

  constexpr auto operator<=>(const Currency&) const = default;
  constexpr bool operator==(const Currency&) const = default;

  constexpr bool IsZero() const { return FRaw == 0; }

private:
  int64_t FRaw = 0;
};

// Rounds half to even to prDecimals (0..4) places.
Currency RoundCurrency(Currency prValue, int prDecimals);
double CurrToDouble(Currency prValue);
std::string CurrToStr(Currency prValue);  // decimal comma

}  // namespace escrita
