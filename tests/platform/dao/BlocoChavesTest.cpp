// Blocks of keys reserved again and again on one connection: each block lies above every key stored
// in its table when it is reserved, whatever was stored since the one before (committed, or in the
// open transaction), and a table created meanwhile is probed as soon as it exists.

#include <gtest/gtest.h>

#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(BlocoChaves, EachBlockIsAboveWhatWasStoredSinceThePreviousOneAndATableCreatedMeanwhileIsProbed) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  c.ExecSQL("CREATE SEQUENCE GEN_TESTE_BLOCO");
  const TTabelaChave wTabela{"TESTE_BLOCO", "BDCHAVE", "BDCODEMP"};
  // No table yet: the sequence alone answers.
  EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 1, 1), 1);
  EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 1, 2), 3);
  c.ExecSQL("CREATE TABLE TESTE_BLOCO (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, PRIMARY KEY (BDCODEMP, BDCHAVE))");
  c.ExecSQL("INSERT INTO TESTE_BLOCO (BDCODEMP, BDCHAVE) VALUES (1, 100)");
  // The table created after the first blocks is probed: the block goes above its key.
  EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 1, 1), 101);
  // Stored since the block before (committed), then in the open transaction: each next block is
  // above it; another company's key does not move the block.
  c.ExecSQL("INSERT INTO TESTE_BLOCO (BDCODEMP, BDCHAVE) VALUES (1, 200)");
  c.ExecSQL("INSERT INTO TESTE_BLOCO (BDCODEMP, BDCHAVE) VALUES (2, 5000)");
  EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 1, 3), 203);
  c.StartTransaction();
  c.ExecSQL("INSERT INTO TESTE_BLOCO (BDCODEMP, BDCHAVE) VALUES (1, 300)");
  EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 1, 1), 301);
  c.Rollback();
  // Nothing stored above the sequence: the next key follows (the keys spent stay spent).
  EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 1, 1), 302);
  EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 2, 1), 5001);
}

// A stored key inside the block just reserved: the block goes just above it, the keys one step each
// would give (none of the first step's keys above the stored one is spent), whatever its size.
TEST(BlocoChaves, ABlockAStoredKeyFallsInGoesJustAboveIt) {
  struct TCaso {
    int64_t Armazenada;  // above the sequence's value
    int64_t Quantidade;
    int64_t Ultima;      // above the sequence's value
  };
  const TCaso cCasos[] = {{1, 1, 2}, {2, 4, 6}, {4, 4, 8}, {9, 4, 13}};
  for (const TCaso& k : cCasos) {
    teste::TBancoTeste wBanco;
    TConexaoBanco& c = wBanco.Conexao();
    c.ExecSQL("CREATE SEQUENCE GEN_TESTE_BLOCO");
    c.ExecSQL("CREATE TABLE TESTE_BLOCO (BDCHAVE INTEGER NOT NULL PRIMARY KEY)");
    const TTabelaChave wTabela{"TESTE_BLOCO", "BDCHAVE", ""};
    const int64_t S = ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 0, 5);
    c.ExecSQL("INSERT INTO TESTE_BLOCO (BDCHAVE) VALUES (" + std::to_string(S + k.Armazenada) + ")");
    EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 0, k.Quantidade) - S, k.Ultima)
        << "armazenada " << k.Armazenada << ", quantidade " << k.Quantidade;
    // The next key follows the block.
    EXPECT_EQ(ReservaBlocoChaves(c, "GEN_TESTE_BLOCO", wTabela, 0, 1) - S, k.Ultima + 1);
  }
}
