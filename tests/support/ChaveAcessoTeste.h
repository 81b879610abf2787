// The check digits of the numbers the documents the tests write carry: the access keys (NF-e,
// CT-e), 43 digits and their check digit, and the CNPJ of the parties, 12 digits and their two.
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

// A CNPJ of base prBase (12 digits) with its two check digits, each the weighted sum (2 to 9 from
// the right) of the digits before it modulo 11, 0 when the rest is below 2.
inline std::string ComDigitosCNPJ(std::string prBase) {
  for (int d = 0; d < 2; ++d) {
    int s = 0;
    for (size_t i = 0; i < prBase.size(); ++i) s += (prBase[prBase.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
    prBase += std::to_string(s % 11 < 2 ? 0 : 11 - s % 11);
  }
  return prBase;
}

}  // namespace escrita::teste
