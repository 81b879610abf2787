#pragma once
// A set of 128-bit keys held flat (open addressing, one array of 16-byte slots, at most half full):
// 32 to 64 bytes a key, where a node set of texts took some 150. For the keys a run keeps for
// every document it wrote (they grow with the file). A key made of up to four 32-bit numbers is
// kept as it is (Numeros); a text as two independent 64-bit hashes of it (Texto), which tell two
// texts apart unless they collide in both, a chance far below one in 10^30 per pair.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace escrita {

class TConjuntoChaves {
public:
  struct TChave {
    uint64_t A = 0, B = 0;
    bool operator==(const TChave&) const = default;
  };

  static TChave Numeros(uint32_t a, uint32_t b, uint32_t c = 0, uint32_t d = 0) {
    return {(uint64_t(a) << 32) | b, (uint64_t(c) << 32) | d};
  }
  static TChave Texto(std::string_view prTexto);

  bool Contem(const TChave& k) const;
  // True when the key was not there.
  bool Insere(const TChave& k);
  bool Vazio() const { return FQtd == 0; }
  size_t Tamanho() const { return FQtd; }
  void Limpa() {
    std::vector<TChave>().swap(FSlots);
    FQtd = 0;
    FTemZero = false;
  }

private:
  // The slot {0, 0} marks a free place; the key {0, 0} itself is kept apart.
  std::vector<TChave> FSlots;
  size_t FQtd = 0;
  bool FTemZero = false;
  size_t Lugar(const TChave& k) const;
  void Cresce();
};

}  // namespace escrita
