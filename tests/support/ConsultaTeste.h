#pragma once
// What a query answers, as texts the tests compare: for fixtures and assertions over stored rows.

#include <string>
#include <vector>

namespace escrita::teste {

// Every row, its columns joined by blanks ("null" for a null column).
std::vector<std::string> Linhas(const std::string& prSQL);
// The first column of every row.
std::vector<std::string> Coluna(const std::string& prSQL);

}  // namespace escrita::teste
