// Settlement numbers of installments from the application server: never the same number twice
// for one installment, also when two connections settle it at once, and never one already stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace servidor_codigo_pagamento_test {

// Asks prVezes numbers for installment (1, 10, 1) of the settlement table and stores a row under
// each (the table's key refuses a number given twice).
std::vector<int> PagaParcela(TConexaoBanco& prCon, int prVezes) {
  std::vector<int> w;
  for (int i = 0; i < prVezes; ++i) {
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&prCon);
    const int n = wCliente->GetCodigoPagamentoParcela(1, 1, 10, 1);
    TEscopoTransacao wEscopo(prCon);
    prCon.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR) VALUES (1, 10, 1, " +
                  std::to_string(n) + ")");
    wEscopo.Commit();
    w.push_back(n);
  }
  return w;
}

}  // namespace servidor_codigo_pagamento_test

TEST(ServidorCodigoPagamento, TwoConnectionsNeverGetTheSameNumberForOneInstallment) {
  teste::TBancoTeste wBanco;
  auto wOutra = wBanco.NovaConexao();
  std::vector<int> a, b;
  std::thread t1([&] { a = servidor_codigo_pagamento_test::PagaParcela(wBanco.Conexao(), 25); });
  std::thread t2([&] { b = servidor_codigo_pagamento_test::PagaParcela(*wOutra, 25); });
  t1.join();
  t2.join();
  EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
  EXPECT_TRUE(std::is_sorted(b.begin(), b.end()));
  std::set<int> wTodos(a.begin(), a.end());
  wTodos.insert(b.begin(), b.end());
  EXPECT_EQ(wTodos.size(), 50u);
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSAIPARPGTO").AsInt64(), 50);
}

TEST(ServidorCodigoPagamento, NumberLiesAboveStoredOnesAndKindsAreChecked) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR) VALUES (2, 5, 1, 90)");
  TYKMetodosClient w(&c);
  EXPECT_GT(w.GetCodigoPagamentoParcela(0, 2, 5, 1), 90);
  const int wPrimeiro = w.GetCodigoPagamentoParcela(3, 2, 5, 1);
  EXPECT_GT(w.GetCodigoPagamentoParcela(3, 2, 5, 1), wPrimeiro);
  EXPECT_GE(w.GetCodigoPagamentoParcela(2, 2, 5, 1), 1);
  EXPECT_THROW(w.GetCodigoPagamentoParcela(4, 2, 5, 1), Exception);
  EXPECT_THROW(w.GetCodigoPagamentoParcela(-1, 2, 5, 1), Exception);
}
