#pragma once
// Rounding of the framework's numeric utility. Values are rounded on their shortest decimal text (the
// digits a user sees), so 1.005 rounds to 1.01 and never to 1.00 because of its binary form.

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
};

}  // namespace escrita
