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
#include <string>
#include <string_view>

namespace escrita {

class TMemoNomesCampos {
public:
  bool Procura(std::string_view prNome, int& prIndice) const {
    if (!FSlots) return false;
    const TSlot& s = (*FSlots)[Slot(prNome)];
    if (!s.Usado || s.Nome.size() != prNome.size() || std::memcmp(s.Nome.data(), prNome.data(), prNome.size()) != 0)
      return false;
    prIndice = s.Indice;
    return true;
  }
  void Guarda(std::string_view prNome, int prIndice) const {
    if (!FSlots) FSlots = std::make_unique<std::array<TSlot, cSlots>>();
    TSlot& s = (*FSlots)[Slot(prNome)];
    s.Nome.assign(prNome.data(), prNome.size());
    s.Indice = prIndice;
    s.Usado = true;
  }
  void Limpa() { FSlots.reset(); }

private:
  static constexpr size_t cSlots = 256;
  struct TSlot {
    std::string Nome;
    int Indice = -1;
    bool Usado = false;
  };
  // The entry and line writers ask one table for more names than 64 slots held apart: names
  // evicted each other row after row.
  static size_t Slot(std::string_view prNome) {
    const auto p = reinterpret_cast<std::uintptr_t>(prNome.data());
    return ((p >> 3) ^ (p >> 9) ^ prNome.size()) & (cSlots - 1);
  }
  mutable std::unique_ptr<std::array<TSlot, cSlots>> FSlots;
};

}  // namespace escrita
