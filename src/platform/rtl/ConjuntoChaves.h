#pragma once
// Sets and maps of 128-bit keys held flat (open addressing with linear probing, one array of slots,
// between about half and four fifths full): for the keys a run keeps for every document it wrote,
// which grow with the file. A set takes 20 to 30 bytes a key, where a node set of texts took some
// 150. A key made of up to four 32-bit numbers is kept as it is (Numeros); a text as two independent
// 64-bit hashes of it (Texto), which tell two texts apart unless they collide in both, a chance far
// below one in 10^30 per pair.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace escrita {

struct TChave128 {
  uint64_t A = 0, B = 0;
  bool operator==(const TChave128&) const = default;
};

namespace conjunto_chaves {
uint64_t Mistura(uint64_t x);
// The place of k in a table of prTamanho slots.
inline size_t Lugar(const TChave128& k, size_t prTamanho) {
  const unsigned __int128 p = static_cast<unsigned __int128>(Mistura(k.A ^ Mistura(k.B))) * prTamanho;
  return static_cast<size_t>(p >> 64);
}
struct TSemValor {};
}  // namespace conjunto_chaves

// Keys to values of TValor (TSemValor for a set).
template <typename TValor>
class TMapaChaves {
public:
  using TChave = TChave128;

  static TChave Numeros(uint32_t a, uint32_t b, uint32_t c = 0, uint32_t d = 0) {
    return {(uint64_t(a) << 32) | b, (uint64_t(c) << 32) | d};
  }
  static TChave Texto(std::string_view prTexto);

  bool Vazio() const { return FQtd == 0; }
  size_t Tamanho() const { return FQtd; }
  void Limpa() {
    std::vector<TSlot>().swap(FSlots);
    FQtd = 0;
    FZero = TSlot{};
    FTemZero = false;
  }

  // The value of k; nullptr when absent.
  TValor* Procura(const TChave& k) {
    if (k == TChave{}) return FTemZero ? &FZero.V : nullptr;
    if (FSlots.empty()) return nullptr;
    for (size_t i = conjunto_chaves::Lugar(k, FSlots.size());; i = Proximo(i)) {
      TSlot& s = FSlots[i];
      if (s.K == k) return &s.V;
      if (s.K == TChave{}) return nullptr;
    }
  }
  bool Contem(const TChave& k) const { return const_cast<TMapaChaves*>(this)->Procura(k) != nullptr; }

  // The value of k, put in as prValor when absent (the bool: it was absent).
  std::pair<TValor*, bool> Insere(const TChave& k, const TValor& prValor = TValor{}) {
    if (k == TChave{}) {
      if (FTemZero) return {&FZero.V, false};
      FTemZero = true;
      FZero.V = prValor;
      ++FQtd;
      return {&FZero.V, true};
    }
    if ((FQtd + 1) * 5 > FSlots.size() * 4) Cresce();
    for (size_t i = conjunto_chaves::Lugar(k, FSlots.size());; i = Proximo(i)) {
      TSlot& s = FSlots[i];
      if (s.K == k) return {&s.V, false};
      if (s.K == TChave{}) {
        s.K = k;
        s.V = prValor;
        ++FQtd;
        return {&s.V, true};
      }
    }
  }

  // Takes k out; the keys after it in its run move back into the place (no marks left behind).
  void Remove(const TChave& k) {
    if (k == TChave{}) {
      if (FTemZero) --FQtd;
      FTemZero = false;
      return;
    }
    if (FSlots.empty()) return;
    size_t i = conjunto_chaves::Lugar(k, FSlots.size());
    for (;; i = Proximo(i)) {
      if (FSlots[i].K == TChave{}) return;
      if (FSlots[i].K == k) break;
    }
    --FQtd;
    for (size_t j = Proximo(i);; j = Proximo(j)) {
      if (FSlots[j].K == TChave{}) break;
      // The key at j may fill the hole at i when its own place is not within (i, j].
      const size_t p = conjunto_chaves::Lugar(FSlots[j].K, FSlots.size());
      const bool wDentro = i <= j ? (p > i && p <= j) : (p > i || p <= j);
      if (wDentro) continue;
      FSlots[i] = FSlots[j];
      i = j;
    }
    FSlots[i] = TSlot{};
  }

private:
  struct TSlot {
    TChave K;  // {0, 0}: a free slot (the key {0, 0} itself is kept apart)
    [[no_unique_address]] TValor V{};
  };
  std::vector<TSlot> FSlots;
  size_t FQtd = 0;
  TSlot FZero;
  bool FTemZero = false;

  size_t Proximo(size_t i) const { return i + 1 == FSlots.size() ? 0 : i + 1; }
  void Cresce() {
    std::vector<TSlot> wAntigos;
    wAntigos.swap(FSlots);
    FSlots.assign(wAntigos.empty() ? 64 : wAntigos.size() + wAntigos.size() / 2, TSlot{});
    for (const TSlot& s : wAntigos) {
      if (s.K == TChave{}) continue;
      for (size_t i = conjunto_chaves::Lugar(s.K, FSlots.size());; i = Proximo(i))
        if (FSlots[i].K == TChave{}) {
          FSlots[i] = s;
          break;
        }
    }
  }
};

TChave128 TextoChave128(std::string_view prTexto);
template <typename TValor>
TChave128 TMapaChaves<TValor>::Texto(std::string_view prTexto) {
  return TextoChave128(prTexto);
}

using TConjuntoChaves = TMapaChaves<conjunto_chaves::TSemValor>;

}  // namespace escrita
