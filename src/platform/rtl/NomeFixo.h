#pragma once
// A name written in the code, taken by a string-literal operator as a template argument (the column
// handles of the datasets and of the data-access objects: "BDVLRITEM"_cds, "BDVLRITEM"_dao).

#include <algorithm>
#include <cstddef>

namespace escrita::cds {

template <size_t N>
struct TNomeFixo {
  char Texto[N];
  constexpr TNomeFixo(const char (&prTexto)[N]) { std::copy_n(prTexto, N, Texto); }
};

}  // namespace escrita::cds
