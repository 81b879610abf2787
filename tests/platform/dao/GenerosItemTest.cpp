// Item genres registered by two runs at once on one database (two imports of product lines, or a
// product's genre altered by command while an import runs): each run in its own transaction, the
// second registering while the first has not ended. A new genre never takes a key another run
// holds, and one genre text is one row whichever run registers it first.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace GenerosItemTest_ {

// "key|genre" of every stored genre, in key order.
std::vector<std::string> Generos(TConexaoBanco& prCon) {
  std::vector<std::string> w;
  for (const auto& l : prCon.ConsultaSQL("SELECT BDCODGEN, TRIM(BDGENERO) FROM TGENEROPRO ORDER BY BDCODGEN"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString());
  return w;
}

TEST(GenerosItem, TwoRunsRegisteringAtOnceNeverShareAKeyNorRepeatAGenre) {
  struct TCaso {
    const char* Nome;
    const char* Segundo;    // the second run's genre (the first registers "22")
    bool PrimeiroConfirma;  // the first run commits (else it is rolled back)
    std::vector<std::string> Gravados;
  };
  // The database holds genre "00" under key 1 before either run.
  const TCaso cCasos[] = {
      {"outro gênero", "33", true, {"1|00", "2|22", "3|33"}},
      {"o mesmo gênero", "22", true, {"1|00", "2|22"}},
      {"o mesmo gênero, o primeiro desiste", "22", false, {"1|00", "3|22"}},
      {"um gênero já gravado", "00", true, {"1|00", "2|22"}},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    TConexaoBanco& a = wBanco.Conexao();
    ASSERT_EQ(ChaveGeneroItem(a, "00"), 1);
    auto b = wBanco.NovaConexao();
    a.StartTransaction();
    const int wPrimeiro = ChaveGeneroItem(a, "22");
    EXPECT_EQ(wPrimeiro, 2);
    // The second run registers while the first is still open; the first ends a moment later.
    int wSegundo = 0;
    std::string wErro;
    std::thread t([&] {
      try {
        b->StartTransaction();
        wSegundo = ChaveGeneroItem(*b, k.Segundo);
        b->Commit();
      } catch (const std::exception& e) {
        wErro = e.what();
        b->Rollback();
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (k.PrimeiroConfirma)
      a.Commit();
    else
      a.Rollback();
    t.join();
    EXPECT_EQ(wErro, "");
    EXPECT_EQ(Generos(a), k.Gravados);
    // The second run's key is its genre's row.
    const std::string wSegundoGenero = std::string(k.Segundo);
    bool wAchou = false;
    for (const std::string& g : Generos(a)) wAchou = wAchou || g == std::to_string(wSegundo) + "|" + wSegundoGenero;
    EXPECT_TRUE(wAchou) << "segundo: " << wSegundo;
    // A genre met again (with blanks around it) is found, not registered again.
    EXPECT_EQ(ChaveGeneroItem(*b, " " + wSegundoGenero + " "), wSegundo);
    EXPECT_EQ(Generos(a), k.Gravados);
  }
}

}  // namespace GenerosItemTest_
