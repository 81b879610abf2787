// Keys of the application server: blocks of consecutive keys from sequences, never overlapping
// across connections, never a key already stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

struct TBloco {
  int64_t Primeira;
  int64_t Ultima;
};

// One user of a connection: asks blocks of 1..5 keys and writes one entry per key, reading the
// answer as the highest key (prPrimeira false) or converting it to the first (prPrimeira true).
std::vector<TBloco> UsaChaves(TConexaoBanco& prCon, int prEmpresa, bool prPrimeira, int prVezes) {
  std::vector<TBloco> w;
  for (int i = 0; i < prVezes; ++i) {
    int n = i % 5 + 1;
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&prCon);
    int wResposta = wCliente->GetChave_OKA_EMP_TMOVENT(prEmpresa, 0, n);
    int wPrimeira, wUltima;
    if (prPrimeira) {
      wPrimeira = wResposta - n + 1;  // a caller that reads the first key of its block
      wUltima = wPrimeira + n - 1;
    } else {
      wUltima = wResposta;  // a caller that reads the highest key
      wPrimeira = wUltima - n + 1;
    }
    TEscopoTransacao wEscopo(prCon);
    for (int k = wPrimeira; k <= wUltima; ++k)
      prCon.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (" + std::to_string(prEmpresa) + ", " +
                    std::to_string(k) + ")");
    wEscopo.Commit();
    w.push_back({wPrimeira, wUltima});
  }
  return w;
}

}  // namespace

TEST(ServidorChaves, BlocksOfTwoConnectionsNeverOverlapAndEachReaderStaysInItsBlock) {
  teste::TBancoTeste wBanco;
  auto wOutra = wBanco.NovaConexao();
  std::vector<TBloco> a, b;
  std::thread t1([&] { a = UsaChaves(wBanco.Conexao(), 1, false, 40); });
  std::thread t2([&] { b = UsaChaves(*wOutra, 1, true, 40); });
  t1.join();
  t2.join();
  std::vector<TBloco> wTodos = a;
  wTodos.insert(wTodos.end(), b.begin(), b.end());
  std::sort(wTodos.begin(), wTodos.end(), [](const TBloco& x, const TBloco& y) { return x.Primeira < y.Primeira; });
  int64_t wSoma = 0;
  for (size_t i = 0; i < wTodos.size(); ++i) {
    EXPECT_GE(wTodos[i].Primeira, 1);
    if (i > 0) {
      EXPECT_GT(wTodos[i].Primeira, wTodos[i - 1].Ultima) << "blocos sobrepostos";
    }
    wSoma += wTodos[i].Ultima - wTodos[i].Primeira + 1;
  }
  // Every key was written once: no insert met a key of the other connection.
  EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1").AsInt64(), wSoma);
  EXPECT_EQ(wSoma, 2 * 8 * 15);
}

TEST(ServidorChaves, AnswerIsTheHighestOfConsecutiveKeys) {
  teste::TBancoTeste wBanco;
  TYKMetodosClient c(&wBanco.Conexao());
  int k1 = c.GetChave_OKA_EMP_TMOVSAI(3, 0, 10);
  int k2 = c.GetChave_OKA_EMP_TMOVSAI(3, 0, 1);
  int k3 = c.GetChave_OKA_EMP_TMOVSAI_Integracao(3, 0, 4);
  EXPECT_EQ(k1, 10);
  EXPECT_EQ(k2, 11);
  EXPECT_EQ(k3, 15);
}

TEST(ServidorChaves, NeverAnswersAKeyAlreadyStored) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (7, 500)");
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (7, 3)");
  TYKMetodosClient c(&wBanco.Conexao());
  int k = c.GetChave_OKA_EMP_TMOVSER(7, 0, 3);
  EXPECT_GE(k - 3 + 1, 501);
  // The sequence stays above: the next block follows.
  EXPECT_EQ(c.GetChave_OKA_EMP_TMOVSER(7, 0, 2), k + 2);
  // Another company's keys do not move the block of a company without rows.
  wBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (8, 100000)");
  EXPECT_EQ(c.GetChave_OKA_EMP_TMOVSER(9, 0, 1), k + 3);
}

TEST(ServidorChaves, SequencesSurviveARolledBackTransaction) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  TYKMetodosClient c(&wCon);
  wCon.StartTransaction();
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
  EXPECT_EQ(c.GetChaveLancamentoContabil(1, 3, "pilha"), 3);
  TYKMetodosClient y(&wBanco.Conexao());
  EXPECT_EQ(y.GetChave_ProcRefC890_Servidor(2), 1);
  EXPECT_EQ(y.GetChave_OKA_BASE_TTABINFAD52(0, 2), 2);
  EXPECT_EQ(y.GetChaveDemaisDocumentos_Integracao(2, 0, 4), 4);
  EXPECT_EQ(y.GetChave_OKA_EMP_TMOVDEMAISDOC_F100(2, 0, 1), 5);
}

TEST(ServidorChaves, BadRequestsRaise) {
  teste::TBancoTeste wBanco;
  TYKMetodosClient c(&wBanco.Conexao());
  EXPECT_THROW(c.GetChave_OKA_EMP_TMOVENT(1, 0, 0), EDatabaseError);
  EXPECT_THROW(c.GetChave_OKA_EMP_TMOVENT(1, 0, -3), EDatabaseError);
  EXPECT_THROW(c.GetChave("TABELA_QUE_NAO_EXISTE", 1, 0, 1), EDatabaseError);
}

TEST(ServidorChaves, EveryKeyMethodHasItsSequenceInTheSchemaAndNamesFitTheDatabaseLimit) {
  teste::TBancoTeste wBanco;
  for (const auto& c : ChavesTabelas()) {
    std::string w = NomeSequenciaChave(c.Nome);
    EXPECT_LE(w.size(), cTamanhoMaximoNome) << c.Nome;
    EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" + w + "'").AsInt64(), 1)
        << "sem sequência: " << c.Nome;
  }
  // A long one is mapped to a short physical name, the same every time.
  EXPECT_EQ(NomeSequenciaChave("OKA_EMP_TMOVDEMAISDOC_F100"), NomeFisico("GEN_CHAVE_OKA_EMP_TMOVDEMAISDOC_F100"));
  EXPECT_NE(NomeSequenciaChave("OKA_EMP_TMOVDEMAISDOC_F100"), "GEN_CHAVE_OKA_EMP_TMOVDEMAISDOC_F100");
}
