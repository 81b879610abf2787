#include "platform/rtl/ConjuntoChaves.h"

namespace escrita {

namespace ConjuntoChaves_ {

uint64_t Mistura(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace ConjuntoChaves_

TConjuntoChaves::TChave TConjuntoChaves::Texto(std::string_view prTexto) {
  using namespace ConjuntoChaves_;
  // FNV-1a and a multiply-and-mix of 8-byte words, each over every byte and the length.
  uint64_t a = 0xcbf29ce484222325ULL;
  for (unsigned char c : prTexto) {
    a ^= c;
    a *= 0x100000001b3ULL;
  }
  uint64_t b = 0x9e3779b97f4a7c15ULL ^ prTexto.size();
  size_t i = 0;
  for (; i + 8 <= prTexto.size(); i += 8) {
    uint64_t w = 0;
    for (size_t k = 0; k < 8; ++k) w |= uint64_t(static_cast<unsigned char>(prTexto[i + k])) << (8 * k);
    b = Mistura(b ^ w) + 0x632be59bd9b4e019ULL;
  }
  uint64_t w = 0;
  for (size_t k = 0; i + k < prTexto.size(); ++k) w |= uint64_t(static_cast<unsigned char>(prTexto[i + k])) << (8 * k);
  b = Mistura(b ^ w ^ (uint64_t(prTexto.size() - i) << 59));
  return {Mistura(a ^ prTexto.size()), b};
}

size_t TConjuntoChaves::Lugar(const TChave& k) const {
  using namespace ConjuntoChaves_;
  return static_cast<size_t>(Mistura(k.A ^ Mistura(k.B))) & (FSlots.size() - 1);
}

bool TConjuntoChaves::Contem(const TChave& k) const {
  if (k == TChave{}) return FTemZero;
  if (FSlots.empty()) return false;
  for (size_t i = Lugar(k);; i = (i + 1) & (FSlots.size() - 1)) {
    const TChave& s = FSlots[i];
    if (s == k) return true;
    if (s == TChave{}) return false;
  }
}

bool TConjuntoChaves::Insere(const TChave& k) {
  if (k == TChave{}) {
    if (FTemZero) return false;
    FTemZero = true;
    ++FQtd;
    return true;
  }
  if ((FQtd + 1) * 2 > FSlots.size()) Cresce();
  for (size_t i = Lugar(k);; i = (i + 1) & (FSlots.size() - 1)) {
    TChave& s = FSlots[i];
    if (s == k) return false;
    if (s == TChave{}) {
      s = k;
      ++FQtd;
      return true;
    }
  }
}

void TConjuntoChaves::Cresce() {
  std::vector<TChave> wAntigos;
  wAntigos.swap(FSlots);
  FSlots.assign(wAntigos.empty() ? 64 : wAntigos.size() * 2, TChave{});
  for (const TChave& s : wAntigos) {
    if (s == TChave{}) continue;
    for (size_t i = Lugar(s);; i = (i + 1) & (FSlots.size() - 1))
      if (FSlots[i] == TChave{}) {
        FSlots[i] = s;
        break;
      }
  }
}

}  // namespace escrita
