// Keys of the application server: blocks of consecutive keys from sequences, never overlapping
// across connections, never a key already stored.

#include <gtest/gtest.h>

#include "platform/dao/ChavesDuasConexoes.h"
#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(ServidorChaves, BlocksOfTwoConnectionsNeverOverlapAndEachReaderStaysInItsBlock) {
  teste::TBancoTeste wBanco;
  auto wOutra = wBanco.NovaConexao();
  teste::VerificaChavesDeDuasConexoes(wBanco.Conexao(), *wOutra, 1);
}

TEST(ServidorChaves, AnswerIsTheHighestOfConsecutiveKeys) {
  teste::TBancoTeste wBanco;
  TYKMetodosClient c(&wBanco.Conexao());
  // The answer is the last key of the block, so a caller that asked for n keys owns answer - n + 1
  // up to answer. Here the blocks are 1 to 10, then 11 alone, then 12 to 15.
  int k1 = c.GetChave_OKA_EMP_TMOVSAI(3, 0, 10);
  int k2 = c.GetChave_OKA_EMP_TMOVSAI(3, 0, 1);
  // The _Integracao variant draws from the same sequence as the plain method: four keys after 11
  // end at 15.
  int k3 = c.GetChave_OKA_EMP_TMOVSAI_Integracao(3, 0, 4);
  EXPECT_EQ(k1, 10);
  EXPECT_EQ(k2, 11);
  EXPECT_EQ(k3, 15);
}

TEST(ServidorChaves, NeverAnswersAKeyAlreadyStored) {
  teste::TBancoTeste wBanco;
  // The higher key is stored first, so the block has to clear the highest stored key and not the
  // one inserted last.
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (7, 500)");
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (7, 3)");
  TYKMetodosClient c(&wBanco.Conexao());
  int k = c.GetChave_OKA_EMP_TMOVSER(7, 0, 3);
  // k - 3 + 1 is the first key of the block of three. Only a lower bound is checked, so the
  // smallest answer accepted is 503, for keys 501 to 503.
  EXPECT_GE(k - 3 + 1, 501);
  // The sequence stays above: the next block follows.
  EXPECT_EQ(c.GetChave_OKA_EMP_TMOVSER(7, 0, 2), k + 2);
  // Another company's keys do not move the block of a company without rows.
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (8, 100000)");
  // One sequence serves the companies together: company 9 goes on from the k + 2 that company 7
  // reached.
  EXPECT_EQ(c.GetChave_OKA_EMP_TMOVSER(9, 0, 1), k + 3);
}

TEST(ServidorChaves, SequencesSurviveARolledBackTransaction) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  TYKMetodosClient c(&wCon);
  wCon.StartTransaction();
  // The two keys k - 1 and k are drawn inside the transaction. A rollback undoes rows but not the
  // advance of a Firebird sequence, so the next block starts at k + 1.
  int k = c.GetChave_Observacao(2);
  wCon.Rollback();
  // The block stays spent: a key never comes out twice.
  EXPECT_EQ(c.GetChave_Observacao_Integracao(1), k + 1);
}

TEST(ServidorChaves, AccountingNumbersAndOtherKeysFollowTheSameRule) {
  teste::TBancoTeste wBanco;
  TContabilidadeMetodosClient c(&wBanco.Conexao());
  EXPECT_EQ(c.GetTransacaoContabil(1, 5), 5);
  EXPECT_EQ(c.GetTransacaoContabil(1, 1), 6);
  // Answers 3 and not 9, because entry keys have a sequence apart from the transaction numbers
  // drawn above.
  EXPECT_EQ(c.GetChaveLancamentoContabil(1, 3, "pilha"), 3);
  TYKMetodosClient y(&wBanco.Conexao());
  // The argument is not a block size here: a block of two from a fresh sequence would answer 2.
  EXPECT_EQ(y.GetChave_ProcRefC890_Servidor(2), 1);
  EXPECT_EQ(y.GetChave_OKA_BASE_TTABINFAD52(0, 2), 2);
  EXPECT_EQ(y.GetChaveDemaisDocumentos_Integracao(2, 0, 4), 4);
  // Shares its sequence with the method called just before: that block ended at 4, so one more key
  // is 5.
  EXPECT_EQ(y.GetChave_OKA_EMP_TMOVDEMAISDOC_F100(2, 0, 1), 5);
}

TEST(ServidorChaves, BadRequestsRaise) {
  teste::TBancoTeste wBanco;
  TYKMetodosClient c(&wBanco.Conexao());
  EXPECT_THROW(c.GetChave_OKA_EMP_TMOVENT(1, 0, 0), EDatabaseError);
  EXPECT_THROW(c.GetChave_OKA_EMP_TMOVENT(1, 0, -3), EDatabaseError);
  // The count is valid in this call, so the unknown table name alone must cause the error.
  EXPECT_THROW(c.GetChave("TABELA_QUE_NAO_EXISTE", 1, 0, 1), EDatabaseError);
}

TEST(ServidorChaves, EveryKeyMethodHasItsSequenceInTheSchemaAndNamesFitTheDatabaseLimit) {
  teste::TBancoTeste wBanco;
  // Walks the list of tables itself, so a table added there without a sequence in the schema fails
  // here by name.
  for (const auto& c : ChavesTabelas()) {
    std::string w = NomeSequenciaChave(c.Nome);
    EXPECT_LE(w.size(), cTamanhoMaximoNome) << c.Nome;
    EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" + w + "'").AsInt64(), 1)
        << "sem sequência: " << c.Nome;
  }
  // A long one is mapped to a short physical name, the same every time.
  EXPECT_EQ(NomeSequenciaChave("OKA_EMP_TMOVDEMAISDOC_F100"), NomeFisico("GEN_CHAVE_OKA_EMP_TMOVDEMAISDOC_F100"));
  // The equality above would also hold if NomeFisico returned its input unchanged; this check
  // proves that the long name really was replaced.
  EXPECT_NE(NomeSequenciaChave("OKA_EMP_TMOVDEMAISDOC_F100"), "GEN_CHAVE_OKA_EMP_TMOVDEMAISDOC_F100");
}
