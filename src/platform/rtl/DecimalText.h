#pragma once
// Decimal numbers held as their digits: the number grammar shared by Currency::Parse and the
// Variant text conversions, and exact half-to-even scaling of a decimal to a count of 10^-n units.

#include <cstdint>
#include <string>
#include <string_view>

namespace escrita {

// The value is (FNegative ? -1 : 1) * FDigits * 10^FExponent. FDigits has no leading zeros
// ("0" for zero).
struct TDecimalText {
  bool FNegative = false;
  std::string FDigits = "0";
  int FExponent = 0;
};

// Reads an optional sign, digits with "," or "." as decimal separator and an optional exponent
// (E or e), leading and trailing blanks allowed. When both "," and "." occur, the last one is the
// decimal separator and the other groups thousands; a separator repeated alone groups thousands
// ("1.234.567"). Groups must have three digits. False for anything else.
bool ParseDecimalText(std::string_view prText, TDecimalText& prOut);

// The shortest decimal that reads back as prValue (which must be finite).
TDecimalText DecimalOfDouble(double prValue);

// prValue * 10^prDecimals rounded half to even; false when the result leaves the int64 range.
bool DecimalToScaled(const TDecimalText& prValue, int prDecimals, int64_t& prScaled);

// The double nearest to prValue (correctly rounded; +-inf beyond the double range).
double DecimalToDouble(const TDecimalText& prValue);

}  // namespace escrita
