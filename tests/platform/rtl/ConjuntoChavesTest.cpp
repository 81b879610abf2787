#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/rtl/ConjuntoChaves.h"

namespace escrita {
namespace {

// The flat set answers as a node set of the same keys, through growth, for the zero key and for
// numbers that are -1 (the writers' "not given").
TEST(ConjuntoChaves, AnswersAsANodeSetThroughGrowth) {
  TConjuntoChaves w;
  std::set<std::string> wReferencia;
  EXPECT_TRUE(w.Vazio());
  EXPECT_FALSE(w.Contem(TConjuntoChaves::Numeros(0, 0)));
  for (int e = -1; e <= 3; ++e)
    for (int k = -1; k < 3000; k += (k < 50 ? 1 : 7)) {
      const int n = (k * 31 + e) % 5 - 1;
      const bool wNova = w.Insere(TConjuntoChaves::Numeros(static_cast<uint32_t>(e), static_cast<uint32_t>(k),
                                                           static_cast<uint32_t>(n)))
                               .second;
      EXPECT_EQ(wNova, wReferencia.insert(std::to_string(e) + ";" + std::to_string(k) + ";" + std::to_string(n)).second);
    }
  EXPECT_EQ(w.Tamanho(), wReferencia.size());
  for (int e = -1; e <= 4; ++e)
    for (int k = -2; k < 3010; ++k)
      for (int n = -1; n <= 4; n += 5) {
        const bool wEsta =
            wReferencia.count(std::to_string(e) + ";" + std::to_string(k) + ";" + std::to_string(n)) > 0;
        ASSERT_EQ(w.Contem(TConjuntoChaves::Numeros(static_cast<uint32_t>(e), static_cast<uint32_t>(k),
                                                    static_cast<uint32_t>(n))),
                  wEsta)
            << e << ";" << k << ";" << n;
      }
  // The key of four zeros is kept apart from the free slots.
  EXPECT_FALSE(w.Contem(TConjuntoChaves::Numeros(0, 0)));
  EXPECT_TRUE(w.Insere(TConjuntoChaves::Numeros(0, 0)).second);
  EXPECT_FALSE(w.Insere(TConjuntoChaves::Numeros(0, 0)).second);
  EXPECT_TRUE(w.Contem(TConjuntoChaves::Numeros(0, 0)));
  EXPECT_EQ(w.Tamanho(), wReferencia.size() + 1);
  w.Limpa();
  EXPECT_TRUE(w.Vazio());
  EXPECT_FALSE(w.Contem(TConjuntoChaves::Numeros(0, 0)));
  EXPECT_FALSE(w.Contem(TConjuntoChaves::Numeros(1, 1)));
}

// Texts that differ in one character, in their length only or in the place of a blank are other
// keys; the same text is the same key.
TEST(ConjuntoChaves, TextsThatDifferLittleAreOtherKeys) {
  const std::string cBase = "1;01/03/2024;123;123;1;NFE;55;11222333000181";
  TConjuntoChaves w;
  w.Insere(TConjuntoChaves::Texto(cBase));
  EXPECT_TRUE(w.Contem(TConjuntoChaves::Texto(std::string(cBase))));
  EXPECT_TRUE(w.Contem(TConjuntoChaves::Texto("")) == false);
  for (const std::string& t : {cBase + " ", cBase.substr(0, cBase.size() - 1), std::string("1;01/03/2024;123;124;1;NFE;55;11222333000181"),
                               std::string("1;01/03/2024;12;3123;1;NFE;55;11222333000181"), std::string("2;01/03/2024;123;123;1;NFE;55;11222333000181"),
                               std::string(1, '\0') + cBase})
    EXPECT_FALSE(w.Contem(TConjuntoChaves::Texto(t))) << t;
  // Many near texts, none taken for another.
  for (int i = 0; i < 20000; ++i) ASSERT_TRUE(w.Insere(TConjuntoChaves::Texto(cBase + std::to_string(i))).second) << i;
  for (int i = 0; i < 20000; ++i) ASSERT_TRUE(w.Contem(TConjuntoChaves::Texto(cBase + std::to_string(i)))) << i;
  EXPECT_EQ(w.Tamanho(), 20001u);
}

// A map keeps its values through growth and removals (the keys after a removed one in its run
// move back, so every key left is still found), as std::map does.
TEST(ConjuntoChaves, MapKeepsValuesThroughRemovals) {
  TMapaChaves<int> w;
  std::map<int, int> wReferencia;
  auto k = [](int i) { return TMapaChaves<int>::Texto("doc" + std::to_string(i)); };
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(w.Insere(k(i), i * 10).second);
    wReferencia[i] = i * 10;
  }
  EXPECT_FALSE(w.Insere(k(7), -1).second);  // a key present keeps its value
  EXPECT_EQ(*w.Procura(k(7)), 70);
  for (int i = 0; i < 5000; i += (i % 3 == 0 ? 1 : 2)) {
    w.Remove(k(i));
    wReferencia.erase(i);
  }
  w.Remove(k(99999));  // absent: nothing changes
  w.Insere(TMapaChaves<int>::Numeros(0, 0), 5);
  w.Remove(TMapaChaves<int>::Numeros(0, 0));
  EXPECT_EQ(w.Tamanho(), wReferencia.size());
  for (int i = 0; i < 5000; ++i) {
    const auto r = wReferencia.find(i);
    const int* v = w.Procura(k(i));
    ASSERT_EQ(v != nullptr, r != wReferencia.end()) << i;
    if (v) {
      ASSERT_EQ(*v, r->second) << i;
    }
  }
  EXPECT_EQ(w.Procura(TMapaChaves<int>::Numeros(0, 0)), nullptr);
  for (int i = 0; i < 5000; i += 2) w.Insere(k(i), -i);  // a removed key comes back with its new value
  for (int i = 0; i < 5000; i += 2) ASSERT_EQ(*w.Procura(k(i)), wReferencia.count(i) ? i * 10 : -i) << i;
}

}  // namespace
}  // namespace escrita
