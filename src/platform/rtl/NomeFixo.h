#pragma once
// A name written in the code, taken by a string-literal operator as a template argument (the column
// handles of the datasets and of the data-access objects: "BDVLRITEM"_cds, "BDVLRITEM"_dao), and
// the column handle both kinds share.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace escrita::cds {

template <size_t N>
struct TNomeFixo {
  char Texto[N];
  constexpr TNomeFixo(const char (&prTexto)[N]) { std::copy_n(prTexto, N, Texto); }
};

// A column named once in the code (TColunaCDS of the in-memory datasets, TColunaDAO of the
// data-access objects; TDono only tells the two apart): its index is looked up by name at its first
// read through an object and kept for the columns it was found in, until that object's columns
// are defined again. The last few objects read through it are kept at once (by their columns'
// number), so one handle read in turn through an item and its product lines looks its index up
// once for each. Each entry holds the columns' number and the index in one word, so a handle may
// be shared between threads; a copy looks its indexes up again.
template <class TDono>
class TColunaFixa {
public:
  // The index of a column the columns read do not have.
  static constexpr int cAusente = -1;
  // Guardado's answer for columns not met yet.
  static constexpr int cNaoGuardado = -2;

  constexpr explicit TColunaFixa(std::string_view prNome) : FNome(prNome) {}
  TColunaFixa(const TColunaFixa& prOutra) : FNome(prOutra.FNome) {}
  TColunaFixa& operator=(const TColunaFixa& prOutra) {
    FNome = prOutra.FNome;
    for (auto& g : FGuardado) g.store(0, std::memory_order_relaxed);
    return *this;
  }
  std::string_view Nome() const { return FNome; }

  // The index kept for the columns numbered prColunas (cAusente: none of that name), else
  // cNaoGuardado. prColunas is above 0.
  int Guardado(uint64_t prColunas) const {
    const uint64_t w = FGuardado[prColunas % cEntradas].load(std::memory_order_relaxed);
    return w != 0 && (w >> cBitsIndice) == (prColunas & cMascaraNumero) ? static_cast<int>(w & cMascaraIndice) - 1
                                                                         : cNaoGuardado;
  }
  // Keeps prIndice (cAusente included) as the index in the columns numbered prColunas.
  void Guarda(uint64_t prColunas, int prIndice) const {
    if (static_cast<uint64_t>(prIndice + 1) >= cMascaraIndice) return;
    FGuardado[prColunas % cEntradas].store(((prColunas & cMascaraNumero) << cBitsIndice) | static_cast<uint64_t>(prIndice + 1),
                                           std::memory_order_relaxed);
  }

private:
  static constexpr int cBitsIndice = 20;
  static constexpr uint64_t cMascaraIndice = (uint64_t{1} << cBitsIndice) - 1;
  static constexpr uint64_t cMascaraNumero = ~uint64_t{0} >> cBitsIndice;
  static constexpr size_t cEntradas = 16;
  std::string_view FNome;
  mutable std::atomic<uint64_t> FGuardado[cEntradas]{};
};

}  // namespace escrita::cds
