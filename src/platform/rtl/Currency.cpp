#include "platform/rtl/Currency.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/DecimalText.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

using i128 = __int128;

constexpr int64_t cPow10[] = {1, 10, 100, 1000, 10000};

// The amount files mostly hold, read with no rounding: an optional sign, at most 14 digits, an
// optional "," or "." and at most 4 decimals, nothing else (no blank, no grouping, no exponent).
// False for any other text, which the general grammar of ParseDecimalText reads.
bool LeValorSimples(std::string_view prText, int64_t& prRaw) {
  const size_t n = prText.size();
  size_t i = 0;
  bool wNegativo = false;
  if (n > 0 && (prText[0] == '-' || prText[0] == '+')) {
    wNegativo = prText[0] == '-';
    i = 1;
  }
  int64_t v = 0;
  size_t wInteiros = 0, wDecimais = 0;
  for (; i < n && prText[i] >= '0' && prText[i] <= '9'; ++i) {
    if (++wInteiros > 14) return false;
    v = v * 10 + (prText[i] - '0');
  }
  if (i < n && (prText[i] == ',' || prText[i] == '.')) {
    for (++i; i < n && prText[i] >= '0' && prText[i] <= '9'; ++i) {
      if (++wDecimais > 4) return false;
      v = v * 10 + (prText[i] - '0');
    }
  }
  if (i != n || wInteiros + wDecimais == 0) return false;
  prRaw = (wNegativo ? -v : v) * cPow10[4 - wDecimais];
  return true;
}

// prNumerator / prDenominator rounded half to even (prDenominator != 0).
i128 DivHalfEven(i128 prNumerator, i128 prDenominator) {
  i128 q = prNumerator / prDenominator;
  i128 r = prNumerator % prDenominator;
  if (r == 0) return q;
  i128 wTwice = 2 * (r < 0 ? -r : r);
  i128 wDivisor = prDenominator < 0 ? -prDenominator : prDenominator;
  if (wTwice > wDivisor || (wTwice == wDivisor && (q & 1))) q += ((prNumerator < 0) != (prDenominator < 0)) ? -1 : 1;
  return q;
}

Currency FromWide(i128 prRaw) {
  if (prRaw > std::numeric_limits<int64_t>::max() || prRaw < std::numeric_limits<int64_t>::min())
    RaiseCurrencyOverflow();
  return Currency::FromRaw(static_cast<int64_t>(prRaw));
}

// The raw value rounded half to even to prDecimals (0..4) places, still scaled by 10,000.
i128 RoundRaw(int64_t prRaw, int prDecimals) {
  if (prDecimals >= 4) return prRaw;
  if (prDecimals < 0) throw Exception("Número de casas decimais inválido: " + std::to_string(prDecimals));
  int64_t wStep = cPow10[4 - prDecimals];
  return DivHalfEven(prRaw, wStep) * wStep;
}

// Sign, whole units and the four decimal digits of a raw value (the wide type keeps -2^63 sound).
std::string FormatRaw(i128 prRaw, int prDecimals, bool prTrimZeros, char prSeparator) {
  bool wNegative = prRaw < 0;
  unsigned __int128 wMagnitude = static_cast<unsigned __int128>(wNegative ? -prRaw : prRaw);
  unsigned long long wUnits = static_cast<unsigned long long>(wMagnitude / Currency::cScale);
  unsigned wFraction = static_cast<unsigned>(wMagnitude % Currency::cScale);
  std::string wText;
  if (wNegative) wText.push_back('-');
  wText += std::to_string(wUnits);
  char wDigits[5] = {char('0' + wFraction / 1000), char('0' + wFraction / 100 % 10), char('0' + wFraction / 10 % 10),
                     char('0' + wFraction % 10), 0};
  std::string wDecimals(wDigits);
  if (prTrimZeros) {
    size_t wLast = wDecimals.find_last_not_of('0');
    wDecimals.erase(wLast == std::string::npos ? 0 : wLast + 1);
  } else if (prDecimals <= 4) {
    wDecimals.erase(static_cast<size_t>(prDecimals));
  } else {
    wDecimals.append(static_cast<size_t>(prDecimals - 4), '0');
  }
  if (!wDecimals.empty()) {
    wText.push_back(prSeparator);
    wText += wDecimals;
  }
  return wText;
}

}  // namespace

void RaiseCurrencyOverflow() { throw EOverflow("Estouro de capacidade em valor monetário"); }

Currency::Currency(double prValue) {
  // Below 2^33 the decimals that read back as one double span less than 2e-6 and hold at most one
  // multiple of 10^-4: when the double nearest to r / 10^4 is the value, that multiple is its
  // shortest decimal and r its scaled value, nothing to round (amounts of at most four decimals).
  constexpr double cCurto = 8589934592.0;
  if (prValue > -cCurto && prValue < cCurto) {
    const int64_t r = std::llrint(prValue * 10000.0);
    if (static_cast<double>(r) / 10000.0 == prValue) {
      FRaw = r;
      return;
    }
  }
  if (!std::isfinite(prValue)) RaiseCurrencyOverflow();
  if (!DecimalToScaled(DecimalOfDouble(prValue), 4, FRaw)) RaiseCurrencyOverflow();
}

double Currency::ToDouble() const {
  // Below 2^53 the raw value is exact as a double and one division rounds correctly.
  constexpr int64_t cExact = int64_t(1) << 53;
  if (FRaw <= cExact && FRaw >= -cExact) return static_cast<double>(FRaw) / cScale;
  TDecimalText wDecimal;
  ParseDecimalText(ToString('.'), wDecimal);
  return DecimalToDouble(wDecimal);
}

bool Currency::TryParse(std::string_view prText, Currency& prValue) {
  int64_t wRaw = 0;
  if (LeValorSimples(prText, wRaw)) {
    prValue = FromRaw(wRaw);
    return true;
  }
  TDecimalText wDecimal;
  if (!ParseDecimalText(prText, wDecimal) || !DecimalToScaled(wDecimal, 4, wRaw)) return false;
  prValue = FromRaw(wRaw);
  return true;
}

Currency Currency::Parse(std::string_view prText) {
  if (int64_t wRaw = 0; LeValorSimples(prText, wRaw)) return FromRaw(wRaw);
  TDecimalText wDecimal;
  if (!ParseDecimalText(prText, wDecimal))
    throw EConvertError("'" + std::string(prText) + "' não é um valor numérico válido");
  int64_t wRaw = 0;
  if (!DecimalToScaled(wDecimal, 4, wRaw)) RaiseCurrencyOverflow();
  return FromRaw(wRaw);
}

std::string Currency::ToString(char prDecimalSeparator) const {
  return FormatRaw(FRaw, 4, true, prDecimalSeparator);
}

std::string Currency::ToFixed(int prDecimals, char prDecimalSeparator) const {
  return FormatRaw(RoundRaw(FRaw, prDecimals), prDecimals, false, prDecimalSeparator);
}

Currency Currency::operator-() const {
  if (FRaw == std::numeric_limits<int64_t>::min()) RaiseCurrencyOverflow();
  return FromRaw(-FRaw);
}

Currency Currency::operator+(Currency o) const {
  int64_t wRaw;
  if (__builtin_add_overflow(FRaw, o.FRaw, &wRaw)) RaiseCurrencyOverflow();
  return FromRaw(wRaw);
}

Currency Currency::operator-(Currency o) const {
  int64_t wRaw;
  if (__builtin_sub_overflow(FRaw, o.FRaw, &wRaw)) RaiseCurrencyOverflow();
  return FromRaw(wRaw);
}

Currency Currency::operator*(Currency o) const {
  return FromWide(DivHalfEven(static_cast<i128>(FRaw) * o.FRaw, cScale));
}

Currency Currency::operator/(Currency o) const {
  if (o.FRaw == 0) throw EZeroDivide("Divisão por zero");
  return FromWide(DivHalfEven(static_cast<i128>(FRaw) * cScale, o.FRaw));
}

Currency RoundCurrency(Currency prValue, int prDecimals) { return FromWide(RoundRaw(prValue.Raw(), prDecimals)); }

double CurrToDouble(Currency prValue) { return prValue.ToDouble(); }

std::string CurrToStr(Currency prValue) { return prValue.ToString(','); }

}  // namespace escrita
