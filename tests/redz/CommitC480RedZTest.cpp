// The commit of a session's C480 rows: every column of the staged row reaches the stored one, and a
// reading imported again (BDEDITCHAVE) replaces the rows of the stored reading instead of adding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace CommitC480RedZTest_ {

class CommitC480 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  // The stored table's columns but the key the commit gives.
  std::vector<std::pair<std::string, int>> Colunas() {
    std::vector<std::pair<std::string, int>> w;
    for (auto& l : Con().ConsultaSQL(
             "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
             "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'OKA_EMP_TMOVC480_1250' and "
             "rf.RDB$FIELD_NAME <> 'BDCHAVE' order by rf.RDB$FIELD_POSITION"))
      w.emplace_back(l[0].AsString(), static_cast<int>(l[1].AsInt64Def()));
    return w;
  }
  // A value of its own for each column: n + the column's position, as a number, a date or a text.
  static std::string Literal(int prTipo, int prValor) {
    if (prTipo == 12) return "DATEADD(" + std::to_string(prValor) + " DAY TO DATE '2024-03-01')";
    if (prTipo == 35) return "DATEADD(" + std::to_string(prValor) + " DAY TO TIMESTAMP '2024-03-01 00:00:00')";
    if (prTipo == 14 || prTipo == 37) return "'" + std::to_string(prValor) + "'";
    return std::to_string(prValor);
  }
  // Stages reading prChave of company 1 (BDEDITCHAVE prEdit, 0 for none) with one C480 row whose
  // columns hold prBase + their position (the reading's own key columns excepted).
  void Encena(int prSessao, int prChave, int prEdit, int prBase) {
    Con().ExecSQL("insert into TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (" +
                  std::to_string(prSessao) + ", 1, " + std::to_string(prChave) + ", " +
                  (prEdit ? std::to_string(prEdit) : std::string("null")) + ")");
    std::string wCols = "BDSESSAO, BDCHAVE", wVals = std::to_string(prSessao) + ", " + std::to_string(prChave);
    int i = 0;
    for (const auto& [c, t] : Colunas()) {
      ++i;
      wCols += ", " + c;
      wVals += ", " + (c == "BDCODEMP" ? std::string("1") : Literal(t, prBase + i));
    }
    Con().ExecSQL("insert into TMP_OKA_EMP_TMOVC480_1250_TEMP (" + wCols + ") values (" + wVals + ")");
  }
  // Whether the stored row of reading prChave holds prBase + position in every column.
  void ConfereValores(int prChave, int prBase) {
    int i = 0;
    for (const auto& [c, t] : Colunas()) {
      ++i;
      if (c == "BDCODEMP") continue;
      SCOPED_TRACE(c);
      EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVC480_1250 where BDCODEMP = 1 and BDCHAVE = " +
                      std::to_string(prChave) + " and " + c + " = " + Literal(t, prBase + i)),
                1);
    }
  }
};

TEST_F(CommitC480, EveryColumnArrivesAndAReadingImportedAgainReplacesItsRows) {
  ASSERT_GT(Colunas().size(), 10u);
  Encena(11, 500, 0, 100);
  Con().ExecSQL("execute procedure SP_COMMIT_IMP_REDZ_C480(11)");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVC480_1250 where BDCODEMP = 1 and BDCHAVE = 500"), 1);
  ConfereValores(500, 100);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVC480_1250_TEMP where BDSESSAO = 11"), 0);

  // The same reading imported again, staged under another key that names the stored one.
  Encena(12, 900, 500, 200);
  Con().ExecSQL("execute procedure SP_COMMIT_IMP_REDZ_C480(12)");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVC480_1250 where BDCODEMP = 1"), 1);
  ConfereValores(500, 200);
}

}  // namespace CommitC480RedZTest_
}  // namespace escrita
