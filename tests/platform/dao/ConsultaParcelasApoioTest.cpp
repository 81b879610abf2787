// The reference function of dates and the connection-private table of chosen entries.

#include <gtest/gtest.h>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

// Each test runs SQL on its own test database and checks the single value returned, first for the
// date function, then for a row counted from two connections.
TEST(ConsultaParcelasApoio_CPA, ReferenceOfADate) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // 2026 * 100 + 3 gives 202603; the day is dropped.
  EXPECT_EQ(c.ValorSQL("SELECT AAAAMM(DATE '2026-03-31') FROM RDB$DATABASE").AsInteger(), 202603);
  EXPECT_EQ(c.ValorSQL("SELECT AAAAMM(DATE '1999-12-01') FROM RDB$DATABASE").AsInteger(), 199912);
  EXPECT_TRUE(c.ValorSQL("SELECT AAAAMM(NULL) FROM RDB$DATABASE").IsNull());
}

TEST(ConsultaParcelasApoio_CPA, ChosenEntriesArePrivateToTheConnection) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO TMP_CHAVE_BAIXA_SELEC (BDMOV, BDCODEMP, BDCHAVE) VALUES (0, 1, 10)");
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TMP_CHAVE_BAIXA_SELEC").AsInteger(), 1);
  // Opened while the first connection is still alive, so the zero below cannot come from rows
  // cleared at disconnect.
  auto wOutra = wBanco.NovaConexao();
  EXPECT_EQ(wOutra->ValorSQL("SELECT COUNT(*) FROM TMP_CHAVE_BAIXA_SELEC").AsInteger(), 0);
}
