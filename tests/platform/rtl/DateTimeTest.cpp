/*
 * Checks calendar and clock arithmetic against tables of fixed cases, mostly with exact equality
 * on the serial number behind a TDateTime, where day 0 is 30/12/1899. The tables go through
 * encoding and decoding first, then month arithmetic, pattern formatting, parsing of
 * day/month/year text and yyyymm month references. Three small helpers build dates and render them
 * to the millisecond. No state is shared between the tests, and apart from the last one, which
 * reads the clock, the results depend on fixed inputs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace {

TDateTime D(int prYear, int prMonth, int prDay) { return EncodeDate(prYear, prMonth, prDay); }
TDateTime DT(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) { return EncodeDateTime(y, mo, d, h, mi, s, ms); }
// Rendering to the millisecond lets a comparison ignore floating-point noise below that step, and
// makes a failure print a readable date instead of a serial number.
std::string Show(TDateTime v) { return FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", v); }

// Each row is checked in both directions. 28/02/1900 is 60 and 01/03/1900 is 61, so the count
// gives 1900 no 29 February. Dates before day 0 have negative serials, down to -693593 for
// 01/01/0001.
TEST(DateTime, SerialNumbersOfKnownDates) {
  const struct {
    int y, m, d;
    double FSerial;
  } cCases[] = {
      {1899, 12, 30, 0},       {1899, 12, 31, 1},      {1900, 1, 1, 2},       {1900, 2, 28, 60},
      {1900, 3, 1, 61},        {2000, 1, 1, 36526},    {2000, 2, 29, 36585},  {2024, 2, 29, 45351},
      {2024, 3, 5, 45356},     {1899, 12, 29, -1},     {1899, 1, 1, -363},    {1600, 3, 1, -109511},
      {1, 1, 1, -693593},      {9999, 12, 31, 2958465},
  };
  for (const auto& c : cCases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d).Value, c.FSerial) << c.d << "/" << c.m << "/" << c.y;
    int y, m, d;
    DecodeDate(TDateTime(c.FSerial), y, m, d);
    // Packing the three parts into one number, such as 20240305, compares them together and shows
    // the whole decoded date on a failure.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.FSerial;
  }
}

TEST(DateTime, InvalidDatesRaise) {
  // 1900 and 2100 are divisible by 100 but not by 400, so they have no 29 February. The other rows
  // step just outside a limit: day 0 or 32, month 0 or 13, year 0 or 10000.
  const int cCases[][3] = {{1900, 2, 29}, {2023, 2, 29}, {2100, 2, 29}, {2024, 4, 31}, {2024, 1, 0},
                           {2024, 13, 1}, {2024, 0, 1},  {0, 1, 1},     {10000, 1, 1}, {2024, 1, 32}};
  for (const auto& c : cCases) {
    EXPECT_THROW(EncodeDate(c[0], c[1], c[2]), EConvertError) << c[2] << "/" << c[1] << "/" << c[0];
    TDateTime w(5);
    // The Try form reports the same bad dates through its result instead of raising.
    EXPECT_FALSE(TryEncodeDate(c[0], c[1], c[2], w));
  }
  // Each call puts one part at the first value past its range: hour 24, minute 60, millisecond
  // 1000.
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateTime, MonthLengthsAndLeapYears) {
  // The last row fixes the answer for a month that does not exist: 0 days, with no exception.
  const int cCases[][3] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
                           {2024, 1, 31}, {2024, 4, 30}, {2024, 12, 31}, {2024, 13, 0}};
  for (const auto& c : cCases) EXPECT_EQ(DaysInAMonth(c[0], c[1]), c[2]) << c[1] << "/" << c[0];
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
}

TEST(DateTime, TimeOfDayAndDatesBefore1899) {
  int h, n, s, ms;
  // Before 30/12/1899 the time counts away from zero: -1.25 is 29/12/1899 06:00.
  TDateTime wBefore(-1.25);
  EXPECT_EQ(Show(wBefore), "29/12/1899 06:00:00.000");
  // The date part is cut towards zero. Rounding down would turn -1.25 into -2, which is
  // 28/12/1899.
  EXPECT_EQ(DateOf(wBefore).Value, -1.0);
  // Encoding has to subtract the time when the day is negative: day -1 and a quarter of a day make
  // -1.25, not -0.75.
  EXPECT_EQ(DT(1899, 12, 29, 6, 0).Value, -1.25);

  TDateTime wAfternoon = DT(2024, 3, 5, 14, 7, 9, 45);
  DecodeTime(wAfternoon, h, n, s, ms);
  // to_string does not pad, so 45 milliseconds appear as ".45" here, while the zzz pattern writes
  // "045".
  EXPECT_EQ((std::to_string(h) + ":" + std::to_string(n) + ":" + std::to_string(s) + "." + std::to_string(ms)),
            "14:7:9.45");
  EXPECT_EQ(DateOf(wAfternoon), D(2024, 3, 5));

  // A hair before midnight is midnight of the next day, in every reading.
  TDateTime wAlmost(36526.999999999);  // 0.09 ms before midnight
  EXPECT_EQ(Show(wAlmost), "02/01/2000 00:00:00.000");
  EXPECT_EQ(DayOf(wAlmost), 2);
  EXPECT_EQ(DateOf(wAlmost), D(2000, 1, 2));

  EXPECT_EQ(YearOf(D(2024, 3, 5)), 2024);
  EXPECT_EQ(MonthOf(D(2024, 3, 5)), 3);
  // A default TDateTime holds serial 0, hence day 30 of December 1899.
  EXPECT_EQ(DayOf(TDateTime()), 30);
}

// When the target month is shorter, the day drops to its last one: 31/01/2024 plus 13 months lands
// in February 2025 and becomes the 28th. When the day exists it is kept, as in 31/05/2024 minus 24
// months.
TEST(DateTime, IncMonthClampsToTheMonthEnd) {
  const struct {
    TDateTime FFrom;
    int FMonths;
    TDateTime FExpected;
  } cCases[] = {
      {D(2024, 1, 31), 1, D(2024, 2, 29)},   {D(2023, 1, 31), 1, D(2023, 2, 28)},  {D(2024, 3, 31), -1, D(2024, 2, 29)},
      {D(2024, 1, 31), 13, D(2025, 2, 28)},  {D(2024, 12, 15), 1, D(2025, 1, 15)}, {D(2024, 1, 15), -1, D(2023, 12, 15)},
      {D(2024, 5, 31), -24, D(2022, 5, 31)}, {D(2024, 8, 31), 1, D(2024, 9, 30)},  {D(2024, 2, 29), 12, D(2025, 2, 28)},
      {D(2024, 3, 10), 0, D(2024, 3, 10)},   {D(1899, 12, 1), 1, D(1900, 1, 1)},
  };
  for (const auto& c : cCases) EXPECT_EQ(Show(IncMonth(c.FFrom, c.FMonths)), Show(c.FExpected)) << Show(c.FFrom);
  // The month count defaults to 1 when left out.
  EXPECT_EQ(Show(IncMonth(D(2024, 1, 31))), "29/02/2024 00:00:00.000");
  EXPECT_EQ(Show(IncMonth(DT(2024, 1, 31, 10, 30))), "29/02/2024 10:30:00.000");
  // The time of day survives on negative serials too: -31.25 moves to -1.25, and both read as
  // 06:00.
  EXPECT_EQ(Show(IncMonth(DT(1899, 11, 29, 6, 0), 1)), "29/12/1899 06:00:00.000");
  // A move past either end of the years 1 to 9999 raises instead of clamping.
  EXPECT_THROW(IncMonth(D(9999, 12, 1), 1), EConvertError);
  EXPECT_THROW(IncMonth(D(1, 1, 1), -1), EConvertError);
}

TEST(DateTime, StartAndEndOfTheMonth) {
  TDateTime w = DT(2024, 2, 15, 14, 0);
  EXPECT_EQ(StartOfTheMonth(w), D(2024, 2, 1));
  // The end of a month is its last millisecond, not midnight of the last day, so a range test
  // against it includes that whole day.
  EXPECT_EQ(Show(EndOfTheMonth(w)), "29/02/2024 23:59:59.999");
  EXPECT_EQ(DateOf(EndOfTheMonth(D(1900, 2, 3))), D(1900, 2, 28));
  EXPECT_EQ(DateOf(EndOfTheMonth(D(2023, 12, 31))), D(2023, 12, 31));
  // 30/11/1899 is serial -30, so its last millisecond lies near -31. Adding the time to the day
  // instead would show 29/11/1899.
  EXPECT_EQ(Show(EndOfTheMonth(D(1899, 11, 5))), "30/11/1899 23:59:59.999");
}

TEST(DateTime, FormatPatterns) {
  // Single-digit day, month, minute and second, plus an afternoon hour, make padded and unpadded
  // patterns, and 12 and 24 hour clocks, give different texts.
  const TDateTime w = DT(2024, 3, 5, 14, 7, 9, 45);  // a Tuesday
  const struct {
    const char* FPattern;
    const char* FExpected;
  } cCases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"yyyymm", "202403"},
      {"ddmmyyyy", "05032024"},
      {"YYYYMMDD", "20240305"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"mm/dd/yyyy", "03/05/2024"},
      {"MM-01-YYYY", "03-01-2024"},
      {"mm/yyyy", "03/2024"},
      {"d/m/yy", "5/3/24"},
      {"hh:nn:ss", "14:07:09"},
      {"hh:mm:ss", "14:07:09"},  // m after h is minutes
      {"h:m", "14:7"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"yyyymmddhhnnss", "20240305140709"},
      {"dddd, d 'de' mmmm", "terça-feira, 5 de março"},
      {"ddd mmm", "ter mar"},
      {"ddddd", "05/03/2024"},
      {"dddddd", "terça-feira, 5 de março de 2024"},
      {"c", "05/03/2024 14:07:09"},
      {"", "05/03/2024 14:07:09"},
      {"t", "14:07"},
      {"'hh' hh", "hh 14"},
      {"\"dia\" dd", "dia 05"},
      {"hh:nn am/pm", "02:07 pm"},
      {"hh:nn A/P", "02:07 P"},
  };
  for (const auto& c : cCases) EXPECT_EQ(FormatDateTime(c.FPattern, w), c.FExpected) << c.FPattern;

  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", TDateTime()), "30/12/1899");
  // The "c" pattern leaves the time out when it is midnight, and here still writes the date for
  // serial 0.
  EXPECT_EQ(FormatDateTime("c", TDateTime()), "30/12/1899");
  EXPECT_EQ(FormatDateTime("c", D(2000, 1, 1)), "01/01/2000");
  EXPECT_EQ(FormatDateTime("dddd", D(2000, 1, 1)), "sábado");
  // The weekday must also come out right for a negative serial, where a plain remainder by 7 would
  // be negative.
  EXPECT_EQ(FormatDateTime("dddd", D(1899, 1, 1)), "domingo");
  // Hour 0 is written as 12 on the 12-hour clock.
  EXPECT_EQ(FormatDateTime("hh:nn am/pm", DT(2024, 1, 1, 0, 5)), "12:05 am");
  EXPECT_EQ(DateToStr(D(2024, 12, 31)), "31/12/2024");
}

// The short date pattern is written by its own path: it must give what the general pattern reader
// gives for the same parts (the quoted separators below take the general path), at the edges of the
// calendar and of the rounding to the millisecond too.
TEST(DateTime, ShortDateWrittenAsTheGeneralPatternWritesIt) {
  const struct {
    TDateTime FValor;
    const char* FEsperado;
  } cCases[] = {
      {D(2024, 3, 5), "05/03/2024"},
      {DT(2024, 12, 31, 23, 59, 59, 999), "31/12/2024"},
      {TDateTime(D(2024, 12, 31).Value + 0.9999999999), "01/01/2025"},  // rounds to the next day
      {TDateTime(), "30/12/1899"},
      {D(1899, 12, 29), "29/12/1899"},
      {TDateTime(-1.25), "29/12/1899"},
      {D(1, 1, 1), "01/01/0001"},
      {D(987, 6, 7), "07/06/0987"},
      {D(9999, 12, 31), "31/12/9999"},
      {TDateTime(D(9999, 12, 31).Value + 5), "00/00/0000"},  // outside the calendar
      {TDateTime(std::numeric_limits<double>::quiet_NaN()), "00/00/0000"},
  };
  for (const auto& c : cCases) {
    // All three calls must agree on each row, so a change to the short path that drifts from the
    // pattern reader fails here. Values with no calendar date give zeros instead of raising.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", c.FValor), c.FEsperado) << c.FValor.Value;
    EXPECT_EQ(FormatDateTime("dd'/'mm'/'yyyy", c.FValor), c.FEsperado) << c.FValor.Value;
    EXPECT_EQ(DateToStr(c.FValor), c.FEsperado) << c.FValor.Value;
  }
}

// Two-digit years split at 50: 49 reads as 2049 and 50 as 1950. Blanks around the text and
// single-digit days and months are accepted.
TEST(DateTime, StrToDateReadsDayMonthYear) {
  const struct {
    const char* FText;
    TDateTime FExpected;
  } cCases[] = {
      {"05/03/2024", D(2024, 3, 5)}, {"5/3/2024", D(2024, 3, 5)},  {" 05/03/2024 ", D(2024, 3, 5)},
      {"29/02/2000", D(2000, 2, 29)}, {"05/03/24", D(2024, 3, 5)}, {"05/03/49", D(2049, 3, 5)},
      {"05/03/50", D(1950, 3, 5)},   {"05/03/99", D(1999, 3, 5)},  {"01/01/0001", D(1, 1, 1)},
  };
  for (const auto& c : cCases) EXPECT_EQ(StrToDate(c.FText), c.FExpected) << c.FText;

  // The refused texts fix the shape: slashes, at most two digits for the day, two or four for the
  // year, and nothing after it, not even a time. Dates that do not exist are refused as well.
  for (const char* wText : {"", "31/02/2024", "29/02/1900", "2024-03-05", "05/03", "05-03-2024", "aa/bb/cccc",
                            "05/03/2024x", "05/03/024", "05/03/02024", "005/03/2024", "00/00/0000", "05/13/2024",
                            "05/03/2024 10:00"}) {
    EXPECT_THROW(StrToDate(wText), EConvertError) << wText;
    EXPECT_EQ(StrToDateDef(wText, D(2001, 1, 1)), D(2001, 1, 1)) << wText;
  }
  // The exception is caught by hand because the wording of its message is checked too. ADD_FAILURE
  // covers the case where nothing is raised.
  try {
    StrToDate("31/02/2024");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'31/02/2024' não é uma data válida");
  }
}

TEST(DateTime, ReferenceMonths) {
  EXPECT_EQ(DateToRef(D(2024, 3, 15)), 202403);
  EXPECT_EQ(DateToRef(DT(2024, 12, 31, 23, 59)), 202412);
  EXPECT_EQ(RefToFirstDay(202403), D(2024, 3, 1));
  EXPECT_EQ(RefToLastDay(202402), D(2024, 2, 29));
  EXPECT_EQ(RefToLastDay(190002), D(1900, 2, 28));
  EXPECT_EQ(RefToLastDay(202312), D(2023, 12, 31));

  // Each row holds a reference, the months to add and the result. Going back 15 months from 202403
  // crosses two year ends and gives 202212, so plain integer addition on yyyymm would not do.
  const int cIncrements[][3] = {{202412, 1, 202501}, {202401, -1, 202312}, {202403, -15, 202212},
                                {202403, 0, 202403}, {202403, 24, 202603}, {202412, -12, 202312}};
  for (const auto& c : cIncrements) EXPECT_EQ(IncRef(c[0], c[1]), c[2]) << c[0] << " + " << c[1];

  // The empty date and the reference 0 both mean "not given".
  EXPECT_EQ(DateToRef(TDateTime()), 0);
  EXPECT_TRUE(RefToFirstDay(0).IsEmpty());
  EXPECT_TRUE(RefToLastDay(0).IsEmpty());
  // These break the month or the year part: 202413 has month 13, 202400 month 0, 2024 reads as
  // year 20 with month 24, and 1000001 as year 10000.
  for (int wBad : {202413, 202400, 2024, -202401, 1000001})
    EXPECT_THROW(RefToFirstDay(wBad), EConvertError) << wBad;
  EXPECT_THROW(IncRef(202413, 1), EConvertError);
  // Reference 0 turns into an empty date above, but it cannot be moved by months.
  EXPECT_THROW(IncRef(0, 1), EConvertError);
}

TEST(DateTime, TodayHasNoTimeOfDay) {
  TDateTime wToday = Date();
  EXPECT_EQ(wToday, DateOf(wToday));
  // Now is read after Date, so midnight passing between the two calls cannot make this fail.
  EXPECT_GE(Now().Value, wToday.Value);
  EXPECT_GT(YearOf(wToday), 2000);
}

}  // namespace
}  // namespace escrita
