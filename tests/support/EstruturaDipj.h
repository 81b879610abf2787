#pragma once
// The structure of a DIPJ file as its layout states it: the header first, every record a known
// register with exactly its layout's length, the registers in the file's order (the opening
// records per company, the quarterly ones per quarter, the group R19 to R26 per establishment), the end record last with the file's number of lines; the rankings
// of each establishment (R23 to R26) numbered 0001, 0002 ... in order of value, larger first, at
// most 100 participants (R23, R25) or 50 products (R24, R26), the NCM of eight digits and the value
// of digits only; the IPI entries and exits (R21, R22) "00" and a column of two digits in positions
// 5-8, their amounts digits only and the reserved end blank. Answers the problems found, one line
// each (none: the file is sound).

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Encoding.h"

namespace escrita::teste {

inline std::vector<std::string> EstruturaDipj(const std::vector<std::string>& prLinhas) {
  // Register (positions 1-4), length and place in the file.
  static const std::map<std::string, std::pair<int, int>> kRegistros = {
      {"DIPJ", {32, 0}},    {"R01 ", {128, 1}},  {"R02 ", {624, 2}},  {"R03 ", {665, 3}},  {"R04 ", {-1, 4}},
      {"R13 ", {1056, 5}},  {"R14A", {1098, 6}}, {"R14B", {1098, 6}}, {"R18A", {552, 7}},  {"R19 ", {52, 8}},
      {"R20 ", {98, 9}},    {"R21 ", {292, 10}}, {"R22 ", {306, 11}}, {"R23 ", {70, 12}},  {"R24 ", {121, 13}},
      {"R25 ", {70, 14}},   {"R26 ", {121, 15}}, {"R54 ", {61, 16}},  {"R59 ", {319, 17}}, {"R60 ", {275, 18}},
      {"R61A", {275, 19}},  {"T9", {18, 20}}};
  std::vector<std::string> w;
  int wLugar = -1;
  // The ranking being read: its register, the last number and value.
  std::string wRanking;
  int wNumero = 0;
  std::string wValorAnterior;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    const std::string n = "linha " + std::to_string(i + 1) + ": ";
    std::string r = l.substr(0, 2) == "T9" ? "T9" : l.substr(0, 4);
    const auto it = kRegistros.find(r);
    if (it == kRegistros.end()) {
      w.push_back(n + "registro desconhecido \"" + r + "\"");
      continue;
    }
    const int wTam = Utf8Length(l);
    if (it->second.first > 0 && wTam != it->second.first)
      w.push_back(n + r + " com " + std::to_string(wTam) + " caracteres, o leiaute tem " + std::to_string(it->second.first));
    const int wNovo = it->second.second;
    // Records written per row of one result come in turns: the opening records per company, the
    // quarterly ones per quarter, the establishment group per establishment.
    const bool wVolta = (wLugar >= 1 && wLugar <= 3 && wNovo >= 1) || (wLugar >= 5 && wLugar <= 7 && wNovo >= 5) ||
                        (wLugar >= 8 && wLugar <= 15 && wNovo >= 8);
    if (wNovo < wLugar && !wVolta) w.push_back(n + r + " fora da ordem dos registros");
    if ((i == 0) != (r == "DIPJ")) w.push_back(n + "o cabeçalho é a primeira linha, e só ela");
    if (r == "R23 " || r == "R24 " || r == "R25 " || r == "R26 ") {
      const bool wProduto = r == "R24 " || r == "R26 ";
      if (r != wRanking) wRanking = r, wNumero = 0, wValorAnterior.clear();
      // Positions in characters: a description may hold accented letters.
      const auto Campo = [&l](int prPos, int prTam) {
        if (Utf8Length(l) < prPos + prTam) return std::string();
        const size_t a = Utf8Offset(l, prPos), b = Utf8Offset(l, prPos + prTam);
        return l.substr(a, b - a);
      };
      const std::string wNum = Campo(4, 4), wValor = Campo(wProduto ? 96 : 44, 14);
      const auto SoDigitos = [](const std::string& t, size_t n) {
        return t.size() == n && t.find_first_not_of("0123456789") == std::string::npos;
      };
      ++wNumero;
      if (wNum != std::string(4 - std::min<size_t>(4, std::to_string(wNumero).size()), '0') + std::to_string(wNumero))
        w.push_back(n + r + " numerado " + wNum + ", esperado o " + std::to_string(wNumero) + "º");
      if (wNumero > (wProduto ? 50 : 100)) w.push_back(n + r + " além do limite de " + (wProduto ? "50" : "100"));
      if (!SoDigitos(wValor, 14)) w.push_back(n + r + " com valor fora do leiaute \"" + wValor + "\"");
      else if (!wValorAnterior.empty() && wValor > wValorAnterior)
        w.push_back(n + r + " com valor maior que o do anterior");
      wValorAnterior = wValor;
      if (wProduto && !SoDigitos(Campo(30, 8), 8)) w.push_back(n + r + " com NCM fora do leiaute \"" + Campo(30, 8) + "\"");
    } else {
      wRanking.clear();
    }
    if ((r == "R21 " || r == "R22 ") && wTam == it->second.first) {
      const size_t wFim = l.size() - 10;
      if (l.substr(4, 2) != "00" || l.substr(6, 2).find_first_not_of("0123456789") != std::string::npos)
        w.push_back(n + r + " com coluna fora do leiaute \"" + l.substr(4, 4) + "\"");
      if (l.substr(30, wFim - 30).find_first_not_of("0123456789") != std::string::npos)
        w.push_back(n + r + " com valor fora do leiaute");
      if (l.substr(wFim) != std::string(10, ' ')) w.push_back(n + r + " sem o fim reservado em branco");
    }
    if (r == "T9") {
      if (i + 1 != prLinhas.size()) w.push_back(n + "o registro final não é a última linha");
      if (l.substr(2, 6) != std::string(6 - std::to_string(prLinhas.size()).size(), '0') + std::to_string(prLinhas.size()))
        w.push_back(n + "o registro final conta " + l.substr(2, 6) + " linhas, o arquivo tem " + std::to_string(prLinhas.size()));
    }
    wLugar = wNovo;
  }
  if (prLinhas.empty() || prLinhas.back().substr(0, 2) != "T9") w.push_back("arquivo sem o registro final");
  return w;
}

}  // namespace escrita::teste
