// The date formats of the official files and of the SQL date literals.

#include <gtest/gtest.h>

#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace DateTime_KVTFormatosTest {

TEST(DateTime_KVT, FormatosDeData) {
  const TDateTime d = EncodeDate(2024, 1, 5);
  EXPECT_EQ(TDateTime_KVT::GetParseToStr(d, DDMMYYYY), "05012024");
  EXPECT_EQ(TDateTime_KVT::GetParseToStr(d, YYYYMMDD), "20240105");
  EXPECT_EQ(TDateTime_KVT::GetParseToStr(d, YYYYMM), "202401");
  EXPECT_EQ(TDateTime_KVT::GetParseToStr(d, MMDDYYYY_SEP), "01/05/2024");
  EXPECT_EQ(TDateTime_KVT::GetParseToInt(d, YYYY), 2024);
  EXPECT_EQ(TDateTime_KVT::GetParseToInt(d, YYYYMMDD), 20240105);
  EXPECT_THROW(TDateTime_KVT::GetParseToInt(d, MMDDYYYY_SEP), Exception);
  EXPECT_EQ(TDateTime_KVT::GetAnoMes(d), 202401);
  EXPECT_EQ(TDateTime_KVT::GetDecMes(nullptr, EncodeDate(2024, 3, 31), 1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(TDateTime_KVT::GetDataPrimeiroDia(202402), EncodeDate(2024, 2, 1));
  EXPECT_EQ(TDateTime_KVT::GetDataUltimoDia(202402), EncodeDate(2024, 2, 29));
  EXPECT_EQ(TDateTime_KVT::GetDateTime("31/01/2024"), EncodeDate(2024, 1, 31));
  EXPECT_EQ(TDateTime_KVT::GetYYYYMMDDToDate("20240131"), EncodeDate(2024, 1, 31));
  EXPECT_THROW(TDateTime_KVT::GetYYYYMMDDToDate("20240231"), Exception);
  EXPECT_THROW(TDateTime_KVT::GetDateTime("31/13/2024"), Exception);
}

}  // namespace DateTime_KVTFormatosTest
}  // namespace escrita
