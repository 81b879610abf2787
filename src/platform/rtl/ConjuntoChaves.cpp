#include "platform/rtl/ConjuntoChaves.h"

namespace escrita {

uint64_t conjunto_chaves::Mistura(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

TChave128 TextoChave128(std::string_view prTexto) {
  using conjunto_chaves::Mistura;
  // FNV-1a over the bytes, and a multiply-and-mix over 8-byte words, each with the length.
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

}  // namespace escrita
