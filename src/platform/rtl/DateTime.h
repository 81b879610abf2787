#pragma once
// Date and time as days since 30/12/1899 (fraction = time of day), as the platform keeps them.
// The value 0 means "date not given". Reference months are integers YYYYMM.

#include <compare>
#include <string>
#include <string_view>

namespace escrita {

struct TDateTime {
  double Value = 0.0;

  constexpr TDateTime() = default;
  constexpr explicit TDateTime(double prDays) : Value(prDays) {}

  constexpr bool IsEmpty() const { return Value == 0.0; }
  constexpr auto operator<=>(const TDateTime&) const = default;
  constexpr bool operator==(const TDateTime&) const = default;
  TDateTime operator+(double prDays) const { return TDateTime(Value + prDays); }
  TDateTime operator-(double prDays) const { return TDateTime(Value - prDays); }
  double operator-(TDateTime o) const { return Value - o.Value; }
};

// Raise EConvertError on an invalid date or time.
TDateTime EncodeDate(int prYear, int prMonth, int prDay);
TDateTime EncodeTime(int prHour, int prMin, int prSec, int prMSec);
// A date and a time of day together (before 30/12/1899 the time counts away from zero, as the
// platform keeps such values: 29/12/1899 06:00 is -1.25).
TDateTime EncodeDateTime(int prYear, int prMonth, int prDay, int prHour, int prMin, int prSec, int prMSec);
bool TryEncodeDate(int prYear, int prMonth, int prDay, TDateTime& prDate);
void DecodeDate(TDateTime prDate, int& prYear, int& prMonth, int& prDay);
void DecodeTime(TDateTime prTime, int& prHour, int& prMin, int& prSec, int& prMSec);
int YearOf(TDateTime prDate);
int MonthOf(TDateTime prDate);
int DayOf(TDateTime prDate);
TDateTime DateOf(TDateTime prDateTime);  // drops the time of day
bool IsLeapYear(int prYear);
int DaysInAMonth(int prYear, int prMonth);

// Adds months keeping the day (clamped to the last day of the target month: 31/01 + 1 = 28/02 or
// 29/02) and the time of day. The date 0 is 30/12/1899 here, as in the platform: test IsEmpty first.
TDateTime IncMonth(TDateTime prDate, int prMonths = 1);
TDateTime StartOfTheMonth(TDateTime prDate);
TDateTime EndOfTheMonth(TDateTime prDate);  // last day, time 23:59:59.999

TDateTime Date();  // today
TDateTime Now();

// Patterns as Delphi's FormatDateTime: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz,
// "/" and ":" as literal separators (dd/mm/yyyy), text in double or single quotes literal.
// Month and day names in Portuguese. A date 0 formats as 30/12/1899 (callers test IsEmpty first).
std::string FormatDateTime(std::string_view prFormat, TDateTime prDateTime);
std::string DateToStr(TDateTime prDate);  // dd/mm/yyyy

// Reads dd/mm/yyyy (also d/m/yyyy and dd/mm/yy, yy < 50 -> 20yy, else 19yy), blanks around
// allowed; raises EConvertError with "'<texto>' não é uma data válida".
TDateTime StrToDate(std::string_view prText);
TDateTime StrToDateDef(std::string_view prText, TDateTime prDefault);
bool TryStrToDate(std::string_view prText, TDateTime& prDate);

// Reference months YYYYMM. The reference 0 and the date 0 both mean "not given" and map to each
// other; any other month outside 1..12 or year outside 1..9999 raises EConvertError.
int DateToRef(TDateTime prDate);                   // 15/03/2024 -> 202403
TDateTime RefToFirstDay(int prRef);                // 202403 -> 01/03/2024
TDateTime RefToLastDay(int prRef);                 // 202402 -> 29/02/2024 (date only)
int IncRef(int prRef, int prMonths);               // 202412 + 1 -> 202501 (0 raises)

}  // namespace escrita
