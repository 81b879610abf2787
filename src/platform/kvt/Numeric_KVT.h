#pragma once
// Rounding of the framework's numeric utility. Values are rounded on their shortest decimal text (the
// digits a user sees), so 1.005 rounds to 1.01 and never to 1.00 because of its binary form.

#include "platform/rtl/Currency.h"

namespace escrita {

// taPadrao: to the nearest, halves away from zero; taAcima: up (towards +infinity); taAbaixo: down
// (towards -infinity).
enum TTipoArredondamento : int { taPadrao, taAcima, taAbaixo };

class TNumeric_KVT {
public:
  // prValor rounded to prDecimais places, halves away from zero (10.005 -> 10.01, -10.005 -> -10.01).
  static double GetArredonda(double prValor, int prDecimais);
  // prValor rounded to prDecimais places in the given kind; taPadrao is GetArredonda.
  static double GetArredondaAcimaAbaixo(double prValor, int prDecimais, TTipoArredondamento prTipo);
  // The same rounding of a money value (0 to 4 places), on its exact digits: 10.005 -> 10.01.
  static Currency GetArredonda(Currency prValor, int prDecimais);
  // prPercentual % of prValor rounded to prDecimais places (0 to 4), halves away from zero, on the
  // exact product (no rounding on the way): 50 % of 10.05 is 5.03.
  static Currency GetArredondaPercentual(Currency prValor, Currency prPercentual, int prDecimais);
};

}  // namespace escrita
