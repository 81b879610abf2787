#include "platform/kvt/Numeric_KVT.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/rtl/DecimalText.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

// prValor at prDecimais places on its shortest decimal text: the digits kept, and whether any digit
// was dropped and whether the first dropped digit is 5 or more.
double ArredondaDecimal_Numeric(double prValor, int prDecimais, TTipoArredondamento prTipo) {
  if (!std::isfinite(prValor) || prValor == 0.0) return prValor;
  if (prDecimais < 0) prDecimais = 0;
  TDecimalText d = DecimalOfDouble(prValor);
  // Digits of the value scaled by 10^prDecimais: integer part kept, fraction dropped.
  std::string wDigitos = d.FDigits;
  const int wExp = d.FExponent + prDecimais;  // value * 10^dec = digits * 10^wExp
  std::string wInteiro;
  bool wMeio = false, wResto = false;
  if (wExp >= 0) {
    wInteiro = wDigitos + std::string(static_cast<size_t>(wExp), '0');
  } else {
    const int wCorte = static_cast<int>(wDigitos.size()) + wExp;  // digits that stay
    if (wCorte > 0) {
      wInteiro = wDigitos.substr(0, static_cast<size_t>(wCorte));
      wMeio = wDigitos[static_cast<size_t>(wCorte)] >= '5';
      for (size_t i = static_cast<size_t>(wCorte); i < wDigitos.size(); ++i)
        if (wDigitos[i] != '0') wResto = true;
    } else {
      wInteiro = "0";
      wMeio = wCorte == 0 && wDigitos[0] >= '5';
      for (char c : wDigitos)
        if (c != '0') wResto = true;
    }
  }
  bool wSobe = false;  // add one unit to the magnitude
  switch (prTipo) {
    case taPadrao: wSobe = wMeio; break;
    case taAcima: wSobe = wResto && !d.FNegative; break;
    case taAbaixo: wSobe = wResto && d.FNegative; break;
  }
  if (wSobe) {
    int i = static_cast<int>(wInteiro.size()) - 1;
    while (i >= 0 && wInteiro[static_cast<size_t>(i)] == '9') wInteiro[static_cast<size_t>(i--)] = '0';
    if (i < 0)
      wInteiro.insert(wInteiro.begin(), '1');
    else
      ++wInteiro[static_cast<size_t>(i)];
  }
  size_t p = wInteiro.find_first_not_of('0');
  TDecimalText r;
  r.FNegative = d.FNegative;
  r.FDigits = p == std::string::npos ? "0" : wInteiro.substr(p);
  r.FExponent = -prDecimais;
  if (r.FDigits == "0") return 0.0;
  return DecimalToDouble(r);
}

// prNumerador / prDenominador (prDenominador > 0) rounded to the nearest integer, halves away
// from zero.
__int128 DivideMeioAcima_Numeric(__int128 prNumerador, __int128 prDenominador) {
  const bool wNegativo = prNumerador < 0;
  const __int128 m = wNegativo ? -prNumerador : prNumerador;
  const __int128 q = (m + prDenominador / 2) / prDenominador;
  return wNegativo ? -q : q;
}

// The scale of prDecimais places inside the four of a money value.
int64_t PassoDecimais_Numeric(int prDecimais) {
  if (prDecimais < 0 || prDecimais > 4)
    throw Exception("Número de casas decimais inválido: " + std::to_string(prDecimais));
  int64_t w = 1;
  for (int i = prDecimais; i < 4; ++i) w *= 10;
  return w;
}

Currency DeLargo_Numeric(__int128 prRaw) {
  if (prRaw > std::numeric_limits<int64_t>::max() || prRaw < std::numeric_limits<int64_t>::min())
    RaiseCurrencyOverflow();
  return Currency::FromRaw(static_cast<int64_t>(prRaw));
}

}  // namespace

Currency TNumeric_KVT::GetArredonda(Currency prValor, int prDecimais) {
  const int64_t wPasso = PassoDecimais_Numeric(prDecimais);
  return DeLargo_Numeric(DivideMeioAcima_Numeric(prValor.Raw(), wPasso) * wPasso);
}

Currency TNumeric_KVT::GetArredondaPercentual(Currency prValor, Currency prPercentual, int prDecimais) {
  const int64_t wPasso = PassoDecimais_Numeric(prDecimais);
  // value x percentage / 100 in raw units is raw value x raw percentage / (10,000 x 100).
  const __int128 wProduto = static_cast<__int128>(prValor.Raw()) * prPercentual.Raw();
  const __int128 wDivisor = static_cast<__int128>(Currency::cScale) * 100 * wPasso;
  return DeLargo_Numeric(DivideMeioAcima_Numeric(wProduto, wDivisor) * wPasso);
}

double TNumeric_KVT::GetArredonda(double prValor, int prDecimais) {
  return ArredondaDecimal_Numeric(prValor, prDecimais, taPadrao);
}

double TNumeric_KVT::GetArredondaAcimaAbaixo(double prValor, int prDecimais, TTipoArredondamento prTipo) {
  return ArredondaDecimal_Numeric(prValor, prDecimais, prTipo);
}

}  // namespace escrita
