#pragma once
// The company calendar of the framework: holidays from the registry TFERIADOS (national ones with
// state and city 0, a state's, a city's) and the business-day test that due-date rules use; and the
// date formats of the official files and of the SQL date literals.

#include <string>

#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TConexaoBanco;

// Formats of a date as text or number (the values are the framework's).
enum TTypeFormatoData : int {
  DDMMYYYY = 0,      // "31012024": the dates of the official files
  YYYYMMDD = 1,      // "20240131": compared as text with layout thresholds
  YYYYMM = 3,        // "202401": references
  YYYY = 8,          // "2024"
  MMDDYYYY_SEP = 12  // "01/31/2024": the date inside a quoted SQL date literal
};

class TDateTime_KVT {
 public:
  // The date in the format (prTipo is the framework's and changes nothing here).
  static std::string GetParseToStr(TDateTime prData, TTypeFormatoData prFormato, int prTipo = 0);
  // The date as a number in the format (MMDDYYYY_SEP, which has separators, raises Exception).
  static int GetParseToInt(TDateTime prData, TTypeFormatoData prFormato);
  static int GetAno(TDateTime prData) { return YearOf(prData); }
  // YYYYMM.
  static int GetAnoMes(TDateTime prData) { return DateToRef(prData); }
  // The date moved back prMeses months (the day kept, or the month's last day when shorter).
  static TDateTime GetDecMes(TComponent* prOwner, TDateTime prData, int prMeses);
  // The first and the last day of month prAnoMes (YYYYMM).
  static TDateTime GetDataPrimeiroDia(int prAnoMes) { return RefToFirstDay(prAnoMes); }
  static TDateTime GetDataUltimoDia(int prAnoMes) { return RefToLastDay(prAnoMes); }
  // "31/01/2024" as a date; raises Exception for a text that is not one.
  static TDateTime GetDateTime(const std::string& prTexto);
  // "20240131" as a date; raises Exception for a text that is not one.
  static TDateTime GetYYYYMMDDToDate(const std::string& prTexto);
  // The name of month prMes (1 to 12) in Portuguese, with its accent: "Março" with prMaiuscula,
  // "março" without; empty for any other number.
  static std::string GetMesExtenso(int prMes, bool prMaiuscula);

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
