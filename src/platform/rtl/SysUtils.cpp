#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <cstring>

namespace escrita {

namespace SysUtils_ {
// The bytes of w with a..z made upper case, each byte apart (no carry crosses from one to the next);
// any other byte, those of accented letters included, as it is.
inline uint64_t Maiusculas(uint64_t w) {
  constexpr uint64_t cAltos = 0x8080808080808080ull;
  constexpr uint64_t cUns = 0x0101010101010101ull;
  const uint64_t wBaixos = w & ~cAltos;
  const uint64_t wDesdeA = wBaixos + cUns * (0x80 - 'a');     // top bit: at least 'a'
  const uint64_t wAlemDeZ = wBaixos + cUns * (0x80 - 'z' - 1);  // top bit: beyond 'z'
  const uint64_t wMinusculas = wDesdeA & ~wAlemDeZ & ~w & cAltos;
  return w - (wMinusculas >> 2);  // 'a' - 'A' at each of them
}
inline uint64_t Le8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline uint64_t Le4(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
// Every character of a text of 1 to 8 characters in one word, each always at the same place for
// texts of one length (read in overlapping pieces, never past the text).
inline uint64_t Palavra(const char* p, size_t n) {
  if (n >= 4) return Le4(p) | (Le4(p + n - 4) << 32);
  return uint64_t{static_cast<unsigned char>(p[0])} | uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
         uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
}
// Two words of one case or another: words that differ in any bit but the one of the case are told
// apart at once (most names compared differ so), the others folded.
inline bool MesmaPalavra(uint64_t u, uint64_t v) {
  const uint64_t wDiferenca = u ^ v;
  if (wDiferenca == 0) return true;
  if (wDiferenca & ~uint64_t{0x2020202020202020ull}) return false;
  return Maiusculas(u) == Maiusculas(v);
}
}  // namespace SysUtils_

// Asked for every name of every node a document's reading looks for: compared eight characters at
// a time, the last eight (or a shorter text whole) read so as to end at the text's end.
bool SameText(std::string_view a, std::string_view b) {
  using namespace SysUtils_;
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n == 0) return true;
  const char* x = a.data();
  const char* y = b.data();
  if (n <= 8) return MesmaPalavra(Palavra(x, n), Palavra(y, n));
  for (size_t i = 0; i + 8 < n; i += 8)
    if (!MesmaPalavra(Le8(x + i), Le8(y + i))) return false;
  return MesmaPalavra(Le8(x + n - 8), Le8(y + n - 8));
}

}  // namespace escrita
