// Balance of the apportionment lines of an item: debit lines against credit lines, to the cent.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace RateioSaldoTest {

struct TLinhaCaso {
  int Debito, Credito;
  const char* Valor;
};

TEST(RateioSaldo, DebitLinesMustMatchCreditLinesRoundedToCents) {
  teste::TBancoTeste wBanco;
  struct {
    std::vector<TLinhaCaso> Linhas;
    bool Ok;
  } wCasos[] = {
      {{}, true},                                            // no line
      {{{101, 0, "100"}, {0, 201, "100"}}, true},            // one line each side
      {{{101, 201, "100"}}, true},                           // one line with both accounts
      {{{101, 0, "100"}, {0, 201, "99,99"}}, false},
      {{{101, 0, "10,004"}, {0, 201, "10,001"}}, true},      // both 10.00
      {{{101, 0, "10,006"}, {0, 201, "10,001"}}, false},     // 10.01 against 10.00
      {{{101, 0, "60"}, {101, 0, "40"}, {0, 201, "100"}}, true},
      {{{0, 0, "100"}}, true},                               // a line without accounts counts on no side
      {{{101, 0, "100"}}, false},
  };
  for (size_t i = 0; i < std::size(wCasos); ++i) {
    TOKA_EMP_TMOVRATPADRAOMGR wMgr(nullptr, wBanco.Conexao());
    for (const auto& c : wCasos[i].Linhas) {
      auto& l = wMgr.AdicionaLinha();
      l.bddeb = c.Debito;
      l.BDCRED = c.Credito;
      l.BDVALOR = Currency::Parse(c.Valor);
    }
    EXPECT_EQ(wMgr.IsValoresRateioOK(), wCasos[i].Ok) << "caso " << i;
  }
}

}  // namespace RateioSaldoTest
}  // namespace escrita
