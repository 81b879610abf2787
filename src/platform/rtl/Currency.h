#pragma once
// Fixed-point money: a 64-bit integer scaled by 10,000 (four decimal places), as Firebird's
// NUMERIC(18,4). Conversion from floating values and the results of * and / round half to even
// at four places; a result outside the 64-bit range raises EOverflow.

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace escrita {

[[noreturn]] void RaiseCurrencyOverflow();

class Currency {
public:
  static constexpr int64_t cScale = 10000;

  constexpr Currency() = default;
  // Whole units of any integer type (Delphi's implicit integer to Currency); a count of units
  // beyond the range (about 9.2e14) raises EOverflow.
  template <typename T>
    requires std::integral<T> && (!std::same_as<T, bool>)
  constexpr Currency(T prUnits) : FRaw(UnitsToRaw(prUnits)) {}
  // Rounded half to even at four places; NaN, infinities and out-of-range values raise EOverflow.
  // The double is taken as the shortest decimal text that reads back as the same double
  // (0.1 -> 0.1, 2.675 -> 2.675, 0.00005 -> a tie, rounded to even: 0).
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
  // Fixed number of decimals, rounded half to even: ToFixed(2) of 1234.505 -> "1234,50" (more than
  // four decimals pad with zeros; a negative count raises).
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
  template <typename T>
  static constexpr int64_t UnitsToRaw(T prUnits) {
    constexpr int64_t cMaxUnits = std::numeric_limits<int64_t>::max() / cScale;
    if constexpr (std::is_signed_v<T>) {
      if (static_cast<long long>(prUnits) > cMaxUnits || static_cast<long long>(prUnits) < -cMaxUnits)
        RaiseCurrencyOverflow();
    } else {
      if (static_cast<unsigned long long>(prUnits) > static_cast<unsigned long long>(cMaxUnits))
        RaiseCurrencyOverflow();
    }
    return static_cast<int64_t>(prUnits) * cScale;
  }

  int64_t FRaw = 0;
};

// Rounds half to even to prDecimals places (four or more: unchanged; negative raises); a result
// beyond the range raises EOverflow.
Currency RoundCurrency(Currency prValue, int prDecimals);
double CurrToDouble(Currency prValue);
std::string CurrToStr(Currency prValue);  // decimal comma

}  // namespace escrita
