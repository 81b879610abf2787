#pragma once
// The company calendar of the framework: holidays from the registry TFERIADOS (national ones with
// state and city 0, a state's, a city's) and the business-day test that due-date rules use.

#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TConexaoBanco;

class TDateTime_KVT {
 public:
  // True when the date is a holiday of the whole country, of the company's state or of its city.
  static bool EhFeriado(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData);
  // True when the date is a Saturday or a Sunday.
  static bool EhFimDeSemana(TDateTime prData);
  // True when the date is neither a weekend day nor a holiday of the company.
  static bool EhDiaUtil(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData);
  // The day of month (1 to 31) of the prDia-th business day of the company in month prAnoMes
  // (YYYYMM); prDia 0 or beyond the month's business days: its last business day (a month without
  // any: its last day). The calendar is read on the connection of prOwner when it is a data-access
  // object; prFlag is the framework's and changes nothing here.
  static int GetXDiaUtil(TComponent* prOwner, int prDia, int prAnoMes, int prEmpresa, bool prFlag);
};

}  // namespace escrita
