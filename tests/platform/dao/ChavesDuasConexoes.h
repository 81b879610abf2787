#pragma once
// Two connections that ask keys of the application server at the same time, one reading each
// answer as the highest key of its block and the other as the first: the blocks never overlap and
// every key is written once. Used over a copy of the template database and over a real server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita::teste {

struct TBlocoChaves {
  int64_t Primeira;
  int64_t Ultima;
};

// One user of a connection: asks blocks of 1..5 keys and writes one entry per key, reading the
// answer as the highest key (prPrimeira false) or converting it to the first (prPrimeira true).
inline std::vector<TBlocoChaves> UsaChavesDoServidor(TConexaoBanco& prCon, int prEmpresa, bool prPrimeira,
                                                     int prVezes) {
  std::vector<TBlocoChaves> w;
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

// Runs both users at once on a company without entries and checks blocks and stored rows.
inline void VerificaChavesDeDuasConexoes(TConexaoBanco& prA, TConexaoBanco& prB, int prEmpresa) {
  const std::string wEmpresa = std::to_string(prEmpresa);
  ASSERT_EQ(prA.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + wEmpresa).AsInt64(), 0);
  std::vector<TBlocoChaves> a, b;
  std::thread t1([&] { a = UsaChavesDoServidor(prA, prEmpresa, false, 40); });
  std::thread t2([&] { b = UsaChavesDoServidor(prB, prEmpresa, true, 40); });
  t1.join();
  t2.join();
  std::vector<TBlocoChaves> wTodos = a;
  wTodos.insert(wTodos.end(), b.begin(), b.end());
  std::sort(wTodos.begin(), wTodos.end(),
            [](const TBlocoChaves& x, const TBlocoChaves& y) { return x.Primeira < y.Primeira; });
  int64_t wSoma = 0;
  for (size_t i = 0; i < wTodos.size(); ++i) {
    EXPECT_GE(wTodos[i].Primeira, 1);
    if (i > 0) {
      EXPECT_GT(wTodos[i].Primeira, wTodos[i - 1].Ultima) << "blocos sobrepostos";
    }
    wSoma += wTodos[i].Ultima - wTodos[i].Primeira + 1;
  }
  // Every key was written once: no insert met a key of the other connection.
  EXPECT_EQ(prA.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + wEmpresa).AsInt64(), wSoma);
  EXPECT_EQ(wSoma, 2 * 8 * 15);
}

}  // namespace escrita::teste
