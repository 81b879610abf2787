/*
 * Checks that table names over 31 characters get a repeatable short form that leads back to the
 * full name, in single names and in SQL text.
 */
#include <gtest/gtest.h>

#include "platform/kvt/dao/NomesBanco.h"

using namespace escrita;

TEST(NomesBanco, LongNamesMapBothWaysAndOnlyOutsideLiterals) {
  EXPECT_EQ(NomeFisico("oka_emp_tmovent"), "OKA_EMP_TMOVENT");
  // At 32 characters this name is one over the limit, so it is shortened.
  EXPECT_EQ(NomeFisico("TMP_OKA_EMP_TMOVSAIVINCC197_TEMP"), "TMP_OKA_EMP_TMSVINCC197_TEMP");
  std::string wCurto = NomeFisico("TMP_OKA_EMP_UMA_TABELA_MUITO_COMPRIDA_TEMP");
  EXPECT_LE(wCurto.size(), 31u);
  EXPECT_EQ(wCurto, NomeFisico("TMP_OKA_EMP_UMA_TABELA_MUITO_COMPRIDA_TEMP"));
  EXPECT_EQ(NomeLogico(wCurto), "TMP_OKA_EMP_UMA_TABELA_MUITO_COMPRIDA_TEMP");
  // Only the identifier after "from" shrinks, from 34 characters to 30; the quoted value is data
  // and must stay whole, as does the trailing comment.
  EXPECT_EQ(MapeiaNomesSQL("select * from OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO where x = "
                           "'OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO' -- OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO"),
            "select * from OKA_EMP_TMOV_OP_IMOB_DIST_PGTO where x = 'OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO' -- "
            "OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO");
}
