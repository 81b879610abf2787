#pragma once
// The company calendar of the framework: holidays from the registry TFERIADOS (national ones with
// state and city 0, a state's, a city's) and the business-day test that due-date rules use.

#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;

class TDateTime_KVT {
 public:
  // True when the date is a holiday of the whole country, of the company's state or of its city.
  static bool EhFeriado(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData);
  // True when the date is a Saturday or a Sunday.
  static bool EhFimDeSemana(TDateTime prData);
  // True when the date is neither a weekend day nor a holiday of the company.
  static bool EhDiaUtil(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData);
};

}  // namespace escrita
