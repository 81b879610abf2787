/*
 * Keeps a set of enumeration values as 256 bits in four 64-bit words, one bit per ordinal.
 * Include, Exclude and Contains find a value's bit through Ordinal, while the set operators run
 * Combine over the words and give a new set, which the assigning forms copy back.
 */
#pragma once
// A set of values of an unscoped enumeration whose ordinals lie in 0..255 (Delphi's "set of").

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

namespace escrita {

template <typename E>
class TSet {
  static_assert(std::is_enum_v<E>, "TSet holds values of an enumeration");

public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> prValues) {
    for (E v : prValues) Include(v);
  }

  // An ordinal outside 0..255 cannot be a member: Include raises std::out_of_range.
  constexpr TSet& Include(E prValue) {
    int o = Ordinal(prValue);
    if (o < 0) throw std::out_of_range("TSet: ordinal fora de 0..255");
    // The high bits of the ordinal pick the word and the low six the bit: ordinal 70 is bit 6 of
    // word 1.
    FBits[o >> 6] |= uint64_t(1) << (o & 63);
    return *this;
  }
  constexpr TSet& Exclude(E prValue) {
    int o = Ordinal(prValue);
    // A value out of range cannot be a member, so removing it does nothing and raises no error.
    if (o >= 0) FBits[o >> 6] &= ~(uint64_t(1) << (o & 63));
    return *this;
  }
  constexpr bool Contains(E prValue) const {
    int o = Ordinal(prValue);
    return o >= 0 && (FBits[o >> 6] >> (o & 63)) & 1;
  }

  constexpr bool Empty() const { return (FBits[0] | FBits[1] | FBits[2] | FBits[3]) == 0; }
  constexpr int Count() const {
    int n = 0;
    for (uint64_t w : FBits) n += __builtin_popcountll(w);
    return n;
  }

  // Union, intersection and difference, as Delphi's +, * and -.
  constexpr TSet operator+(const TSet& o) const { return Combine(o, [](uint64_t a, uint64_t b) { return a | b; }); }
  constexpr TSet operator*(const TSet& o) const { return Combine(o, [](uint64_t a, uint64_t b) { return a & b; }); }
  constexpr TSet operator-(const TSet& o) const { return Combine(o, [](uint64_t a, uint64_t b) { return a & ~b; }); }
  constexpr TSet& operator+=(const TSet& o) { return *this = *this + o; }
  constexpr TSet& operator*=(const TSet& o) { return *this = *this * o; }
  constexpr TSet& operator-=(const TSet& o) { return *this = *this - o; }

  constexpr bool operator==(const TSet& o) const = default;
  // Subset, as Delphi's <=.
  constexpr bool IsSubsetOf(const TSet& o) const { return (*this - o).Empty(); }

private:
  static constexpr int Ordinal(E prValue) {
    // Widened first, so a negative or large enumerator meets the range test before it is narrowed
    // to int.
    auto o = static_cast<long long>(prValue);
    return o >= 0 && o <= 255 ? static_cast<int>(o) : -1;
  }
  template <typename F>
  constexpr TSet Combine(const TSet& o, F prOp) const {
    TSet r;
    for (int i = 0; i < 4; ++i) r.FBits[i] = prOp(FBits[i], o.FBits[i]);
    return r;
  }

  uint64_t FBits[4] = {0, 0, 0, 0};
};

}  // namespace escrita
