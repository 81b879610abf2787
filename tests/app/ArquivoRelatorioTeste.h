#pragma once
// A report file of the "escrita relatorio ..." commands read back for tests: its bytes, its header
// and its rows, each a map of column to text (the ";" fields as written, Windows-1252 read as UTF-8).

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Encoding.h"

namespace escrita::teste {

struct TArquivoCsv {
  std::string Bytes;
  std::vector<std::string> Colunas;
  std::vector<std::map<std::string, std::string>> Linhas;
};

inline TArquivoCsv LeCsv(const std::filesystem::path& prCaminho) {
  TArquivoCsv w;
  std::ifstream f(prCaminho, std::ios::binary);
  std::stringstream b;
  b << f.rdbuf();
  w.Bytes = b.str();
  std::istringstream e(Win1252ToUtf8(w.Bytes));
  bool wCabecalho = true;
  for (std::string l; std::getline(e, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> c{""};
    for (char ch : l) {
      if (ch == ';')
        c.emplace_back();
      else
        c.back() += ch;
    }
    if (wCabecalho) {
      w.Colunas = c;
      wCabecalho = false;
      continue;
    }
    std::map<std::string, std::string> m;
    for (size_t i = 0; i < c.size() && i < w.Colunas.size(); ++i) m[w.Colunas[i]] = c[i];
    w.Linhas.push_back(m);
  }
  return w;
}

}  // namespace escrita::teste
