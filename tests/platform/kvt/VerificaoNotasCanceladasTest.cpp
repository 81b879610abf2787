#include <gtest/gtest.h>

#include "platform/kvt/VerificaoNotasCanceladas.h"

namespace escrita {
namespace {

TEST(VerificaoNotasCanceladas, CancelledDeniedAndVoidedAreLeftOut) {
  for (int c : {0, 1, 6, 7, 8}) EXPECT_FALSE(TVerificaoNotasCanceladas::IsCancelada(c)) << c;
  for (int c : {2, 3, 4, 5}) EXPECT_TRUE(TVerificaoNotasCanceladas::IsCancelada(c)) << c;
  EXPECT_EQ(TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("MOV"),
            "(COALESCE(MOV.BDCODSITNF, 0) NOT IN (2, 3, 4, 5))");
}

}  // namespace
}  // namespace escrita
