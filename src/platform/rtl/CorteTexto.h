#pragma once
// Texts from outside cut to a column: at most a number of characters of a UTF-8 text, never a
// byte of a character cut off.

#include <algorithm>
#include <string>
#include <string_view>

namespace escrita {

// The same as a view of the text's start (no copy).
inline std::string_view CorteUtf8(std::string_view prTexto, int prCaracteres) {
  if (prCaracteres <= 0) return prTexto;
  size_t wPos = 0;
  int wQtd = 0;
  while (wPos < prTexto.size() && wQtd < prCaracteres) {
    const unsigned char c = static_cast<unsigned char>(prTexto[wPos]);
    wPos += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++wQtd;
  }
  return prTexto.substr(0, std::min(wPos, prTexto.size()));
}

// The characters of a UTF-8 text (its bytes less those that continue a character).
inline int CaracteresUtf8(std::string_view prTexto) {
  int n = 0;
  for (char c : prTexto) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

inline std::string CortaTextoUtf8(std::string_view prTexto, int prCaracteres) {
  return std::string(CorteUtf8(prTexto, prCaracteres));
}

}  // namespace escrita
