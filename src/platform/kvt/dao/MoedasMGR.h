#pragma once
// Currency rates of the framework: the rate of a currency on a day is the latest one registered
// on or before that day.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;

class TMoedasMGR {
public:
  // 0 when the currency has no rate up to that day.
  static Currency getValorMoedaData(TConexaoBanco& prConexao, int prMoeda, TDateTime prData);
};

}  // namespace escrita
