// The keyed record lists the readers fill: many keys added out of order, in mixed case, looked up
// while they are still being added, must end sorted as one list with each key held once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kvt/dao/NF_SERV.h"

using namespace escrita;

namespace {

std::string Capitais(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

TEST(NFSeRegistros, ManyKeysOutOfOrderEndSortedOnceEachAndFoundWhileAdding) {
  for (const int wQtd : {1, 7, 65, 300, 5000}) {
    SCOPED_TRACE(wQtd);
    // Keys as the readers make them (provider document, "_", number), numbers not in text order.
    std::vector<std::string> wChaves;
    for (int i = 0; i < wQtd; ++i)
      wChaves.push_back((i % 3 == 0 ? "12345678000195" : "") + std::string(i % 2 ? "_a" : "_A") +
                        std::to_string((i * 7919) % (wQtd * 3 + 1)));
    TListaNotasNFSe l;
    std::vector<TNF_SERV*> wEnderecos;
    for (size_t i = 0; i < wChaves.size(); ++i) {
      TNF_SERV& n = l.Obtem(wChaves[i]);
      n.wNrDocInicial = std::to_string(i);
      wEnderecos.push_back(&n);
      // Every key added so far is found, in the other case, at the same record.
      const size_t j = i / 2;
      ASSERT_EQ(l.Busca(Capitais(wChaves[j])), wEnderecos[j]) << wChaves[j];
      ASSERT_EQ(l.Busca(wChaves[i] + "x"), nullptr);
    }
    // The same key again (other case): no second record.
    for (size_t i = 0; i < wChaves.size(); i += 5) EXPECT_EQ(&l.Obtem(Capitais(wChaves[i])), wEnderecos[i]);
    std::vector<std::string> wEsperado;
    for (const auto& c : wChaves) wEsperado.push_back(Capitais(c));
    std::sort(wEsperado.begin(), wEsperado.end());
    wEsperado.erase(std::unique(wEsperado.begin(), wEsperado.end()), wEsperado.end());
    ASSERT_EQ(l.Count(), static_cast<int>(wEsperado.size()));
    for (int i = 0; i < l.Count(); ++i) ASSERT_EQ(Capitais(l.Chave(i)), wEsperado[static_cast<size_t>(i)]) << i;
    // Removing while keys still wait to be merged.
    l.Obtem("~novo");
    l.Remove(Capitais(wChaves.front()));
    EXPECT_EQ(l.Busca(wChaves.front()), nullptr);
    EXPECT_NE(l.Busca("~NOVO"), nullptr);
    EXPECT_EQ(l.Count(), static_cast<int>(wEsperado.size()));
    EXPECT_EQ(l.Chave(l.Count() - 1), "~novo");
  }
}

TEST(NFSeRegistros, SwitchingToTheOrderAddedKeepsWaitingKeys) {
  TListaNotasNFSe l;
  for (const char* c : {"c", "a", "b"}) l.Obtem(c);
  l.SetOrdenada(false);
  l.Obtem("0");
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.Chave(0), "a");
  EXPECT_EQ(l.Chave(3), "0");
  l.SetOrdenada(true);
  EXPECT_EQ(l.Chave(0), "0");
  EXPECT_NE(l.Busca("C"), nullptr);
}
