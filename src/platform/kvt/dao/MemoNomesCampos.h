#pragma once
// A memo of the column names a dataset was last asked for, in front of its index of names: the
// program asks for the same names again and again, each from the place that keeps its text (a
// name written in the code), so a slot chosen by that place and holding the name's text answers
// without hashing the name or walking the index. A slot answers only the very text it holds; it
// is emptied whenever the columns change.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace escrita {

class TMemoNomesCampos {
public:
  bool Procura(std::string_view prNome, int& prIndice) const {
    if (!FConjuntos || prNome.size() > cMaxNome) return false;
    TConjunto& c = (*FConjuntos)[Conjunto(prNome)];
    for (int v = 0; v < 2; ++v) {
      const TSlot& s = c.Vias[v];
      if (s.Tamanho != prNome.size() + 1 || !MesmoTexto(s.Nome, prNome.data(), prNome.size())) continue;
      prIndice = s.Indice;
      c.Antiga = static_cast<uint8_t>(1 - v);
      return true;
    }
    return false;
  }
  void Guarda(std::string_view prNome, int prIndice) const {
    if (prNome.size() > cMaxNome) return;  // longer than any column name: asked of the index
    if (!FConjuntos) FConjuntos = std::make_unique<std::array<TConjunto, cConjuntos>>();
    TConjunto& c = (*FConjuntos)[Conjunto(prNome)];
    TSlot& s = c.Vias[c.Antiga];
    std::memcpy(s.Nome, prNome.data(), prNome.size());
    s.Tamanho = static_cast<uint8_t>(prNome.size() + 1);
    s.Indice = prIndice;
    c.Antiga = static_cast<uint8_t>(1 - c.Antiga);
  }
  void Limpa() { FConjuntos.reset(); }

private:
  // a and b of n characters (at most 31) equal, compared in words read inside both texts only (a
  // word at the start and one ending at the end, overlapping when n is not a multiple): answered
  // in place at every look, where a call of memcmp cost more than the rest of the look.
  static bool MesmoTexto(const char* a, const char* b, size_t n) {
    auto w8 = [](const char* p) {
      uint64_t v;
      std::memcpy(&v, p, 8);
      return v;
    };
    auto w4 = [](const char* p) {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    };
    if (n >= 16) {
      if (w8(a) != w8(b) || w8(a + 8) != w8(b + 8)) return false;
      return w8(a + n - 16) == w8(b + n - 16) && w8(a + n - 8) == w8(b + n - 8);
    }
    if (n >= 8) return w8(a) == w8(b) && w8(a + n - 8) == w8(b + n - 8);
    if (n >= 4) return w4(a) == w4(b) && w4(a + n - 4) == w4(b + n - 4);
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  // Column names have at most 31 characters.
  static constexpr size_t cMaxNome = 31;
  static constexpr size_t cConjuntos = 256;
  struct TSlot {
    char Nome[cMaxNome];
    uint8_t Tamanho = 0;  // characters + 1; 0: empty
    int32_t Indice = -1;
  };
  // Two slots per place, the one used less recently given to a new name: the entry and line
  // writers ask one table for a few hundred names, and one slot per place let names that fell
  // on the same place push each other out row after row.
  struct TConjunto {
    TSlot Vias[2];
    uint8_t Antiga = 0;
  };
  static size_t Conjunto(std::string_view prNome) {
    const auto p = reinterpret_cast<std::uintptr_t>(prNome.data());
    return ((p >> 3) ^ (p >> 11) ^ prNome.size()) & (cConjuntos - 1);
  }
  mutable std::unique_ptr<std::array<TConjunto, cConjuntos>> FConjuntos;
};

}  // namespace escrita
