#include "platform/rtl/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

constexpr int64_t cMSecsPerDay = 86400000;
constexpr int64_t cUnixDaysOffset = 25569;  // serial of 01/01/1970
constexpr double cMaxSerial = 2958465.99999999;  // 31/12/9999 23:59:59.999
constexpr double cMinSerial = -693593.99999999;  // 01/01/0001 23:59:59.999

const char* const cShortMonthNames[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
const char* const cLongMonthNames[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                       "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const cShortDayNames[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const cLongDayNames[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                     "quinta-feira", "sexta-feira",   "sábado"};
constexpr std::string_view cShortDateFormat = "dd/mm/yyyy";
constexpr std::string_view cLongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
constexpr std::string_view cShortTimeFormat = "hh:nn";
constexpr std::string_view cLongTimeFormat = "hh:nn:ss";

// Days since 01/01/1970 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& prYear, int& prMonth, int& prDay) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  prDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  prMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  prYear = static_cast<int>(y + (prMonth <= 2));
}

// A date-time split as the platform does: the value rounded to the millisecond, the whole days
// truncated toward zero and the time of day taken from the absolute fraction (so -1.25 is
// 29/12/1899 06:00).
struct TStamp {
  bool FValid = false;
  int64_t FDays = 0;
  int64_t FMSec = 0;
};

TStamp Split(double prValue) {
  TStamp w;
  if (!std::isfinite(prValue) || prValue > cMaxSerial + 1 || prValue < cMinSerial - 1) return w;
  int64_t wTotal = static_cast<int64_t>(std::nearbyint(prValue * static_cast<double>(cMSecsPerDay)));
  w.FValid = true;
  w.FDays = wTotal / cMSecsPerDay;
  w.FMSec = (wTotal < 0 ? -wTotal : wTotal) % cMSecsPerDay;
  return w;
}

// Whole days plus a time of day, the time counted away from zero for dates before 30/12/1899.
double Compose(int64_t prDays, int64_t prMSec) {
  double wTime = static_cast<double>(prMSec) / static_cast<double>(cMSecsPerDay);
  return prDays < 0 ? static_cast<double>(prDays) - wTime : static_cast<double>(prDays) + wTime;
}

[[noreturn]] void RaiseDateEncode() { throw EConvertError("Argumento inválido para codificar data"); }

int64_t SerialOf(int prYear, int prMonth, int prDay) {
  TDateTime w;
  if (!TryEncodeDate(prYear, prMonth, prDay, w)) RaiseDateEncode();
  return static_cast<int64_t>(w.Value);
}

std::string Number(int64_t prValue, int prDigits) {
  std::string w = std::to_string(prValue < 0 ? -prValue : prValue);
  if (static_cast<int>(w.size()) < prDigits) w.insert(0, static_cast<size_t>(prDigits) - w.size(), '0');
  if (prValue < 0) w.insert(0, 1, '-');
  return w;
}

bool StartsWithNoCase(std::string_view prText, size_t prAt, std::string_view prPrefix) {
  if (prText.size() - prAt < prPrefix.size()) return false;
  for (size_t i = 0; i < prPrefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(prText[prAt + i])) != std::toupper(static_cast<unsigned char>(prPrefix[i])))
      return false;
  return true;
}

struct TParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0, DayOfWeek = 0;  // 0 = Sunday
};

void AppendFormat(std::string& prOut, std::string_view prFormat, const TParts& p, int prDepth);

void AppendFormat(std::string& prOut, std::string_view f, const TParts& p, int prDepth) {
  if (prDepth > 2) return;
  char wLastToken = ' ';
  size_t i = 0;
  while (i < f.size()) {
    const char wStarter = f[i];
    char wToken = static_cast<char>(std::toupper(static_cast<unsigned char>(wStarter)));
    if (wToken >= 'A' && wToken <= 'Z') {
      // "m" right after an hour means minutes.
      if (wToken == 'M' && wLastToken == 'H') wToken = 'N';
      wLastToken = wToken;
    }
    size_t wCount = 1;
    auto wGetCount = [&] {
      while (i + wCount < f.size() && f[i + wCount] == wStarter) ++wCount;
    };
    switch (wToken) {
      case '"':
      case '\'': {
        size_t wClose = f.find(wStarter, i + 1);
        if (wClose == std::string_view::npos) wClose = f.size();
        prOut.append(f.substr(i + 1, wClose - i - 1));
        i = wClose + 1;
        continue;
      }
      case 'Y':
        wGetCount();
        prOut += wCount <= 2 ? Number(p.Year % 100, 2) : Number(p.Year, 4);
        break;
      case 'M':
        wGetCount();
        if (wCount <= 2) prOut += Number(p.Month, static_cast<int>(wCount));
        else if (p.Month >= 1 && p.Month <= 12)
          prOut += (wCount == 3 ? cShortMonthNames : cLongMonthNames)[p.Month - 1];
        break;
      case 'D':
        wGetCount();
        if (wCount <= 2) prOut += Number(p.Day, static_cast<int>(wCount));
        else if (wCount == 3) prOut += cShortDayNames[p.DayOfWeek];
        else if (wCount == 4) prOut += cLongDayNames[p.DayOfWeek];
        else AppendFormat(prOut, wCount == 5 ? cShortDateFormat : cLongDateFormat, p, prDepth + 1);
        break;
      case 'H': {
        wGetCount();
        // A 12-hour clock when an am/pm marker follows before the next hour.
        bool w12 = false, wQuoted = false;
        for (size_t k = i + wCount; k < f.size(); ++k) {
          char c = f[k];
          if (c == '\'' || c == '"') wQuoted = !wQuoted;
          else if (!wQuoted && (c == 'a' || c == 'A')) {
            w12 = StartsWithNoCase(f, k, "AM/PM") || StartsWithNoCase(f, k, "A/P") || StartsWithNoCase(f, k, "AMPM");
            break;
          } else if (!wQuoted && (c == 'h' || c == 'H')) break;
        }
        int wHour = p.Hour;
        if (w12) wHour = wHour == 0 ? 12 : (wHour > 12 ? wHour - 12 : wHour);
        prOut += Number(wHour, wCount > 2 ? 2 : static_cast<int>(wCount));
        break;
      }
      case 'N':
        wGetCount();
        prOut += Number(p.Min, wCount > 2 ? 2 : static_cast<int>(wCount));
        break;
      case 'S':
        wGetCount();
        prOut += Number(p.Sec, wCount > 2 ? 2 : static_cast<int>(wCount));
        break;
      case 'Z':
        wGetCount();
        prOut += Number(p.MSec, wCount > 3 ? 3 : static_cast<int>(wCount));
        break;
      case 'T':
        wGetCount();
        AppendFormat(prOut, wCount == 1 ? cShortTimeFormat : cLongTimeFormat, p, prDepth + 1);
        break;
      case 'C':
        wGetCount();
        AppendFormat(prOut, cShortDateFormat, p, prDepth + 1);
        if (p.Hour || p.Min || p.Sec || p.MSec) {
          prOut.push_back(' ');
          AppendFormat(prOut, cLongTimeFormat, p, prDepth + 1);
        }
        break;
      case 'A':
        if (StartsWithNoCase(f, i, "AM/PM")) {
          // The marker keeps the case written in the pattern.
          prOut.append(f.substr(p.Hour >= 12 ? i + 3 : i, 2));
          wCount = 5;
        } else if (StartsWithNoCase(f, i, "A/P")) {
          prOut.push_back(f[p.Hour >= 12 ? i + 2 : i]);
          wCount = 3;
        } else if (StartsWithNoCase(f, i, "AMPM")) {
          prOut += p.Hour >= 12 ? "PM" : "AM";
          wCount = 4;
        } else {
          prOut.push_back(wStarter);
        }
        break;
      default:
        prOut.push_back(wStarter);
        break;
    }
    i += wCount;
  }
}

TParts PartsOf(TDateTime prValue) {
  TParts p;
  DecodeDate(prValue, p.Year, p.Month, p.Day);
  DecodeTime(prValue, p.Hour, p.Min, p.Sec, p.MSec);
  TStamp w = Split(prValue.Value);
  if (w.FValid) p.DayOfWeek = static_cast<int>(((w.FDays + 6) % 7 + 7) % 7);
  return p;
}

bool ReadNumber(std::string_view& prText, int& prValue, size_t& prDigits) {
  prDigits = 0;
  prValue = 0;
  while (prDigits < prText.size() && prText[prDigits] >= '0' && prText[prDigits] <= '9') {
    if (prDigits >= 4) return false;
    prValue = prValue * 10 + (prText[prDigits] - '0');
    ++prDigits;
  }
  prText.remove_prefix(prDigits);
  return prDigits > 0;
}

}  // namespace

bool IsLeapYear(int prYear) { return prYear % 4 == 0 && (prYear % 100 != 0 || prYear % 400 == 0); }

int DaysInAMonth(int prYear, int prMonth) {
  static constexpr int cDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (prMonth < 1 || prMonth > 12) return 0;
  return prMonth == 2 && IsLeapYear(prYear) ? 29 : cDays[prMonth - 1];
}

bool TryEncodeDate(int prYear, int prMonth, int prDay, TDateTime& prDate) {
  if (prYear < 1 || prYear > 9999 || prMonth < 1 || prMonth > 12 || prDay < 1 || prDay > DaysInAMonth(prYear, prMonth))
    return false;
  prDate = TDateTime(static_cast<double>(DaysFromCivil(prYear, prMonth, prDay) + cUnixDaysOffset));
  return true;
}

TDateTime EncodeDate(int prYear, int prMonth, int prDay) {
  TDateTime w;
  if (!TryEncodeDate(prYear, prMonth, prDay, w)) RaiseDateEncode();
  return w;
}

namespace {
// Milliseconds since midnight of a valid time of day.
int64_t TimeMSec(int prHour, int prMin, int prSec, int prMSec) {
  if (prHour < 0 || prHour > 23 || prMin < 0 || prMin > 59 || prSec < 0 || prSec > 59 || prMSec < 0 || prMSec > 999)
    throw EConvertError("Argumento inválido para codificar hora");
  return ((prHour * 60LL + prMin) * 60 + prSec) * 1000 + prMSec;
}
}  // namespace

TDateTime EncodeTime(int prHour, int prMin, int prSec, int prMSec) {
  return TDateTime(Compose(0, TimeMSec(prHour, prMin, prSec, prMSec)));
}

TDateTime EncodeDateTime(int prYear, int prMonth, int prDay, int prHour, int prMin, int prSec, int prMSec) {
  int64_t wMSec = TimeMSec(prHour, prMin, prSec, prMSec);
  return TDateTime(Compose(SerialOf(prYear, prMonth, prDay), wMSec));
}

void DecodeDate(TDateTime prDate, int& prYear, int& prMonth, int& prDay) {
  prYear = prMonth = prDay = 0;
  TStamp w = Split(prDate.Value);
  if (!w.FValid) return;
  int y, m, d;
  CivilFromDays(w.FDays - cUnixDaysOffset, y, m, d);
  if (y < 1 || y > 9999) return;
  prYear = y;
  prMonth = m;
  prDay = d;
}

void DecodeTime(TDateTime prTime, int& prHour, int& prMin, int& prSec, int& prMSec) {
  TStamp w = Split(prTime.Value);
  int64_t t = w.FMSec;
  prMSec = static_cast<int>(t % 1000);
  t /= 1000;
  prSec = static_cast<int>(t % 60);
  t /= 60;
  prMin = static_cast<int>(t % 60);
  prHour = static_cast<int>(t / 60);
}

int YearOf(TDateTime prDate) {
  int y, m, d;
  DecodeDate(prDate, y, m, d);
  return y;
}

int MonthOf(TDateTime prDate) {
  int y, m, d;
  DecodeDate(prDate, y, m, d);
  return m;
}

int DayOf(TDateTime prDate) {
  int y, m, d;
  DecodeDate(prDate, y, m, d);
  return d;
}

TDateTime DateOf(TDateTime prDateTime) {
  TStamp w = Split(prDateTime.Value);
  return w.FValid ? TDateTime(static_cast<double>(w.FDays)) : TDateTime(std::trunc(prDateTime.Value));
}

TDateTime IncMonth(TDateTime prDate, int prMonths) {
  int y, m, d;
  DecodeDate(prDate, y, m, d);
  if (y == 0) RaiseDateEncode();
  int64_t wMonths = static_cast<int64_t>(y) * 12 + (m - 1) + prMonths;
  int64_t wYear = wMonths >= 0 ? wMonths / 12 : -1;
  if (wYear < 1 || wYear > 9999) RaiseDateEncode();
  int wMonth = static_cast<int>(wMonths % 12) + 1;
  int wDay = std::min(d, DaysInAMonth(static_cast<int>(wYear), wMonth));
  return TDateTime(Compose(SerialOf(static_cast<int>(wYear), wMonth, wDay), Split(prDate.Value).FMSec));
}

TDateTime StartOfTheMonth(TDateTime prDate) {
  int y, m, d;
  DecodeDate(prDate, y, m, d);
  return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime prDate) {
  int y, m, d;
  DecodeDate(prDate, y, m, d);
  return TDateTime(Compose(SerialOf(y, m, DaysInAMonth(y, m)), cMSecsPerDay - 1));
}

TDateTime Now() {
  timespec wNow{};
  clock_gettime(CLOCK_REALTIME, &wNow);
  std::tm wLocal{};
  localtime_r(&wNow.tv_sec, &wLocal);
  int64_t wMSec = ((wLocal.tm_hour * 60LL + wLocal.tm_min) * 60 + std::min(wLocal.tm_sec, 59)) * 1000 + wNow.tv_nsec / 1000000;
  return TDateTime(Compose(SerialOf(wLocal.tm_year + 1900, wLocal.tm_mon + 1, wLocal.tm_mday), wMSec));
}

TDateTime Date() { return DateOf(Now()); }

std::string FormatDateTime(std::string_view prFormat, TDateTime prDateTime) {
  // The short date is written straight (the run keys of every imported document, the lists): the
  // same digits the pattern gives, a date outside the calendar as 00/00/0000.
  if (prFormat == cShortDateFormat) {
    int y, m, d;
    DecodeDate(prDateTime, y, m, d);
    char w[10] = {static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10), '/',
                  static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), '/',
                  static_cast<char>('0' + y / 1000), static_cast<char>('0' + y / 100 % 10),
                  static_cast<char>('0' + y / 10 % 10), static_cast<char>('0' + y % 10)};
    return std::string(w, sizeof w);
  }
  std::string wOut;
  AppendFormat(wOut, prFormat.empty() ? std::string_view("c") : prFormat, PartsOf(prDateTime), 0);
  return wOut;
}

std::string DateToStr(TDateTime prDate) { return FormatDateTime(cShortDateFormat, prDate); }

bool TryStrToDate(std::string_view prText, TDateTime& prDate) {
  std::string_view w = prText;
  while (!w.empty() && std::isspace(static_cast<unsigned char>(w.front()))) w.remove_prefix(1);
  while (!w.empty() && std::isspace(static_cast<unsigned char>(w.back()))) w.remove_suffix(1);
  int wDay, wMonth, wYear;
  size_t wDigits;
  if (!ReadNumber(w, wDay, wDigits) || wDigits > 2 || w.empty() || w.front() != '/') return false;
  w.remove_prefix(1);
  if (!ReadNumber(w, wMonth, wDigits) || wDigits > 2 || w.empty() || w.front() != '/') return false;
  w.remove_prefix(1);
  if (!ReadNumber(w, wYear, wDigits) || !w.empty()) return false;
  if (wDigits <= 2) wYear += wYear < 50 ? 2000 : 1900;
  else if (wDigits != 4) return false;
  return TryEncodeDate(wYear, wMonth, wDay, prDate);
}

TDateTime StrToDate(std::string_view prText) {
  TDateTime w;
  if (!TryStrToDate(prText, w)) throw EConvertError("'" + std::string(prText) + "' não é uma data válida");
  return w;
}

TDateTime StrToDateDef(std::string_view prText, TDateTime prDefault) {
  TDateTime w;
  return TryStrToDate(prText, w) ? w : prDefault;
}

int DateToRef(TDateTime prDate) {
  if (prDate.IsEmpty()) return 0;
  int y, m, d;
  DecodeDate(prDate, y, m, d);
  if (y == 0) RaiseDateEncode();
  return y * 100 + m;
}

namespace {
void CheckRef(int prRef) {
  if (prRef / 100 < 1 || prRef / 100 > 9999 || prRef % 100 < 1 || prRef % 100 > 12)
    throw EConvertError("Referência inválida: " + std::to_string(prRef));
}
}  // namespace

TDateTime RefToFirstDay(int prRef) {
  if (prRef == 0) return TDateTime();
  CheckRef(prRef);
  return EncodeDate(prRef / 100, prRef % 100, 1);
}

TDateTime RefToLastDay(int prRef) {
  if (prRef == 0) return TDateTime();
  CheckRef(prRef);
  return EncodeDate(prRef / 100, prRef % 100, DaysInAMonth(prRef / 100, prRef % 100));
}

int IncRef(int prRef, int prMonths) {
  CheckRef(prRef);
  int64_t wMonths = static_cast<int64_t>(prRef / 100) * 12 + (prRef % 100 - 1) + prMonths;
  int64_t wYear = wMonths >= 0 ? wMonths / 12 : -1;
  if (wYear < 1 || wYear > 9999) throw EConvertError("Referência inválida: " + std::to_string(prRef));
  return static_cast<int>(wYear * 100 + wMonths % 12 + 1);
}

}  // namespace escrita
