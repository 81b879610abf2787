/*
 * Turns number text and doubles into one form, a sign, a digit string and a power of ten, and
 * turns that form into a scaled 64-bit integer or back into a double. Both ways in,
 * ParseDecimalText and DecimalOfDouble, finish in Normalize, and DecimalToScaled relies on the
 * result having no leading zeros when it judges size by digit count. Digits stay as text until the
 * last step, so rounding to a number of decimals is decided on exact decimal digits. No state is
 * kept between calls.
 */
#include "platform/rtl/DecimalText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace escrita {

namespace {

bool EhBrancoNumero(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Drops leading zeros; keeps "0" for zero.
void Normalize(TDecimalText& prValue) {
  // Digits "001500" with exponent 0 become "15" with exponent 2. Once a nonzero digit is known to
  // exist, the search for the last one cannot fail.
  size_t wFirst = prValue.FDigits.find_first_not_of('0');
  if (wFirst == std::string::npos) {
    prValue.FDigits = "0";
    prValue.FExponent = 0;
    return;
  }
  prValue.FDigits.erase(0, wFirst);
  // Trailing zeros move into the exponent so that huge zero tails cost nothing later.
  size_t wLast = prValue.FDigits.find_last_not_of('0');
  int wZeros = static_cast<int>(prValue.FDigits.size() - 1 - wLast);
  prValue.FDigits.erase(wLast + 1);
  prValue.FExponent += wZeros;
}

// The integer part of a number whose thousands are grouped by prGroup: the first group has one to
// three digits, every other exactly three.
bool ReadGroupedInteger(std::string_view prText, char prGroup, std::string& prDigits) {
  size_t wStart = 0;
  bool wFirst = true;
  while (true) {
    size_t wEnd = prText.find(prGroup, wStart);
    std::string_view wGroup = prText.substr(wStart, wEnd == std::string_view::npos ? std::string_view::npos : wEnd - wStart);
    // An empty first group fails, so ".234.567" is refused. Digits of earlier groups may already
    // be in prDigits when this returns false.
    if (wFirst ? (wGroup.empty() || wGroup.size() > 3) : wGroup.size() != 3) return false;
    for (char c : wGroup)
      if (!IsDigit(c)) return false;
    prDigits.append(wGroup);
    if (wEnd == std::string_view::npos) return true;
    wStart = wEnd + 1;
    wFirst = false;
  }
}

}  // namespace

// prOut is assigned only on success, so a failed parse leaves the caller's value as it was.
bool ParseDecimalText(std::string_view prText, TDecimalText& prOut) {
  while (!prText.empty() && EhBrancoNumero(prText.front())) prText.remove_prefix(1);
  while (!prText.empty() && EhBrancoNumero(prText.back())) prText.remove_suffix(1);

  TDecimalText wResult;
  // The default "0" has to go, or the test for a text without digits would never fire.
  wResult.FDigits.clear();
  if (!prText.empty() && (prText.front() == '-' || prText.front() == '+')) {
    wResult.FNegative = prText.front() == '-';
    prText.remove_prefix(1);
  }

  // Exponent.
  long wExponent = 0;
  size_t wE = prText.find_first_of("eE");
  if (wE != std::string_view::npos) {
    std::string_view wExp = prText.substr(wE + 1);
    prText = prText.substr(0, wE);
    bool wExpNegative = false;
    if (!wExp.empty() && (wExp.front() == '-' || wExp.front() == '+')) {
      wExpNegative = wExp.front() == '-';
      wExp.remove_prefix(1);
    }
    if (wExp.empty()) return false;
    for (char c : wExp) {
      if (!IsDigit(c)) return false;
      // Stops growing at six digits, so a very long exponent cannot overflow, while its remaining
      // characters are still checked.
      if (wExponent < 100000) wExponent = wExponent * 10 + (c - '0');
    }
    if (wExpNegative) wExponent = -wExponent;
  }

  size_t wDots = 0, wCommas = 0;
  for (char c : prText) {
    if (c == '.') ++wDots;
    else if (c == ',') ++wCommas;
    else if (!IsDigit(c)) return false;
  }

  // Which separator is the decimal one, and which groups thousands.
  char wDecimal = 0, wGroup = 0;
  if (wDots > 0 && wCommas > 0) {
    size_t wLast = prText.find_last_of(".,");
    wDecimal = prText[wLast];
    wGroup = wDecimal == '.' ? ',' : '.';
    // "1.234,56" takes the comma as decimal and the dot as group; "1,234,567.8,9" fails because
    // its decimal separator would occur more than once.
    if ((wDecimal == '.' ? wDots : wCommas) != 1) return false;
  } else if (wDots + wCommas == 1) {
    // A lone separator is read as decimal even before three digits: "1.234" is 1.234, not 1234.
    wDecimal = wDots ? '.' : ',';
  } else if (wDots + wCommas > 1) {
    wGroup = wDots ? '.' : ',';
  }

  std::string_view wInteger = prText, wFraction;
  if (wDecimal) {
    size_t wAt = prText.find(wDecimal);
    // Either side may be empty, so ",5" and "5," are accepted; a separator alone is caught below
    // by the empty digit string.
    wInteger = prText.substr(0, wAt);
    wFraction = prText.substr(wAt + 1);
  }
  if (wGroup) {
    if (!ReadGroupedInteger(wInteger, wGroup, wResult.FDigits)) return false;
  } else {
    wResult.FDigits.append(wInteger);
  }
  wResult.FDigits.append(wFraction);
  if (wResult.FDigits.empty()) return false;

  // "1.234,56" gives digits 123456 and exponent -2.
  wResult.FExponent = static_cast<int>(wExponent - static_cast<long>(wFraction.size()));
  Normalize(wResult);
  if (wResult.FDigits == "0") wResult.FNegative = false;
  prOut = std::move(wResult);
  return true;
}

TDecimalText DecimalOfDouble(double prValue) {
  char wBuffer[64];
  // Without a precision argument, to_chars writes the shortest text that round-trips: 1234.5 comes
  // out as "1.2345e+03", hence digits 12345 and exponent 3 - 4 = -1.
  auto [wEnd, wErr] = std::to_chars(wBuffer, wBuffer + sizeof wBuffer, prValue, std::chars_format::scientific);
  (void)wErr;
  std::string_view wText(wBuffer, static_cast<size_t>(wEnd - wBuffer));
  TDecimalText wResult;
  wResult.FDigits.clear();
  size_t i = 0;
  if (wText[i] == '-') {
    wResult.FNegative = true;
    ++i;
  }
  int wFractionDigits = 0;
  bool wInFraction = false;
  for (; i < wText.size() && wText[i] != 'e'; ++i) {
    if (wText[i] == '.') {
      wInFraction = true;
      continue;
    }
    wResult.FDigits.push_back(wText[i]);
    if (wInFraction) ++wFractionDigits;
  }
  int wExponent = 0;
  if (i < wText.size()) {
    std::string_view wExp = wText.substr(i + 1);
    // from_chars does not accept a leading plus sign.
    if (!wExp.empty() && wExp.front() == '+') wExp.remove_prefix(1);
    std::from_chars(wExp.data(), wExp.data() + wExp.size(), wExponent);
  }
  wResult.FExponent = wExponent - wFractionDigits;
  Normalize(wResult);
  if (wResult.FDigits == "0") wResult.FNegative = false;
  return wResult;
}

bool DecimalToScaled(const TDecimalText& prValue, int prDecimals, int64_t& prScaled) {
  using u128 = unsigned __int128;
  const std::string& wDigits = prValue.FDigits;
  if (wDigits.empty() || wDigits == "0") {
    prScaled = 0;
    return true;
  }
  const long wShift = static_cast<long>(prValue.FExponent) + prDecimals;
  const long n = static_cast<long>(wDigits.size());
  u128 wMagnitude = 0;
  if (wShift >= 0) {
    // More than 20 digits without leading zeros already exceeds int64, and up to 20 fit easily in
    // 128 bits.
    if (n + wShift > 20) return false;
    for (char c : wDigits) wMagnitude = wMagnitude * 10 + static_cast<unsigned>(c - '0');
    for (long k = 0; k < wShift; ++k) wMagnitude *= 10;
  } else {
    // 2.345 to 2 decimals has digits 2345 and shift -1, so 3 digits are kept. A negative count
    // means the value is under a tenth of a unit, and it rounds to zero.
    long wKeep = n + wShift;  // digits left of the cut
    if (wKeep > 20) return false;
    for (long k = 0; k < wKeep; ++k) wMagnitude = wMagnitude * 10 + static_cast<unsigned>(wDigits[k] - '0');
    // What is dropped: more than a half, exactly a half or less.
    int wCompare = -1;  // below half
    if (wKeep >= 0) {
      char wFirst = wDigits[wKeep];
      if (wFirst > '5') wCompare = 1;
      else if (wFirst == '5') wCompare = wDigits.find_first_not_of('0', wKeep + 1) == std::string::npos ? 0 : 1;
    }
    // On an exact tie only an odd magnitude moves up: 2.345 gives 234, while 2.355 gives 236.
    if (wCompare > 0 || (wCompare == 0 && (wMagnitude & 1))) ++wMagnitude;
  }
  // The negative side reaches one further, to 2^63; negating in 128 bits lets that value through
  // without overflow.
  const u128 wLimit = prValue.FNegative ? u128(1) << 63 : (u128(1) << 63) - 1;
  if (wMagnitude > wLimit) return false;
  if (prValue.FNegative)
    prScaled = static_cast<int64_t>(-static_cast<__int128>(wMagnitude));
  else
    prScaled = static_cast<int64_t>(wMagnitude);
  return true;
}

double DecimalToDouble(const TDecimalText& prValue) {
  // The sign is left out of the text and applied to the result at the end.
  std::string wText = prValue.FDigits + "e" + std::to_string(prValue.FExponent);
  double wResult = 0.0;
  auto [wEnd, wErr] = std::from_chars(wText.data(), wText.data() + wText.size(), wResult);
  (void)wEnd;
  if (wErr == std::errc::result_out_of_range) {
    // Beyond the double range either way: infinity for a large exponent, zero for a tiny one.
    wResult = prValue.FExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return prValue.FNegative ? -wResult : wResult;
}

}  // namespace escrita
