// The access keys of the documents the tests write (NF-e, CT-e): 43 digits and their check digit.
#pragma once

#include <string>

namespace escrita::teste {

// prChave (the key's first 43 digits) with its check digit: the weighted sum (2 to 9 from the right)
// modulo 11, 0 when the rest is below 2.
inline std::string ComDigitoChave(std::string prChave) {
  int s = 0, p = 2;
  for (auto it = prChave.rbegin(); it != prChave.rend(); ++it) {
    s += (*it - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return prChave + std::to_string(r < 2 ? 0 : 11 - r);
}

}  // namespace escrita::teste
