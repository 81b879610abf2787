#pragma once
// The structural check of a DCTF file, written from the declaration program's import layout, that
// every DCTF test runs on the lines it got: the header (DCTFM) first, then R01, R02 and R03, the debt
// and quota records (R10, R11, R12, R20, R30, R31), the trailer T9 last; every line of its record's
// width and plain ASCII; the matrix CNPJ and the reference the same on every record; the common
// prefix and the amounts in digits; the T9 count equal to the number of lines.
//
//   EXPECT_EQ(teste::ProblemasEstruturaDctf(wLinhas), std::vector<std::string>{});

#include <algorithm>
#include <string>
#include <vector>

namespace escrita::teste {

inline std::vector<std::string> ProblemasEstruturaDctf(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  auto Erro = [&w](size_t i, const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
  auto Digitos = [](const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (prLinhas.size() < 5) w.push_back("o arquivo tem " + std::to_string(prLinhas.size()) + " linhas, o mínimo é 5");
  if (prLinhas.empty()) return w;
  const std::string& h = prLinhas[0];
  if (h.size() != 374 || h.compare(0, 5, "DCTFM") != 0) Erro(0, "o cabeçalho DCTFM de 374 caracteres vem primeiro");
  const std::string wCNPJ = h.size() >= 35 ? h.substr(21, 14) : std::string();
  const std::string wPeriodo = h.size() >= 120 ? h.substr(114, 6) : std::string();
  if (!Digitos(wCNPJ) || !Digitos(wPeriodo)) Erro(0, "CNPJ ou período do cabeçalho sem dígitos");
  const bool wNovo = wPeriodo > "201407";
  const std::vector<std::pair<std::string, size_t>> cRegistros = {
      {"R01", wNovo ? 86u : 85u}, {"R02", wNovo ? 390u : 388u}, {"R03", wNovo ? 343u : 339u},
      {"R10", 98}, {"R11", 187}, {"R12", 119}, {"R20", 98}, {"R30", 80}, {"R31", 187}};
  for (size_t i = 1; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    for (char c : l)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
        Erro(i, "caractere fora do ASCII");
        break;
      }
    const bool wUltima = i + 1 == prLinhas.size();
    if (l.compare(0, 2, "T9") == 0) {
      if (!wUltima) Erro(i, "T9 antes do fim");
      if (l.size() != 102) Erro(i, std::to_string(l.size()) + " caracteres, o T9 tem 102");
      if (l.substr(2, 14) != wCNPJ || l.substr(16, 6) != wPeriodo) Erro(i, "CNPJ ou período diferentes do cabeçalho");
      if (l.size() >= 36 && l.substr(31, 5) != std::string(5 - std::min<size_t>(5, std::to_string(prLinhas.size()).size()), '0') + std::to_string(prLinhas.size()))
        Erro(i, "o T9 conta " + l.substr(31, 5) + " linhas, o arquivo tem " + std::to_string(prLinhas.size()));
      continue;
    }
    if (wUltima) Erro(i, "a última linha não é o T9");
    const std::string r = l.substr(0, 3);
    size_t wLargura = 0;
    for (const auto& [c, n] : cRegistros)
      if (c == r) wLargura = n;
    if (!wLargura) {
      Erro(i, "registro desconhecido \"" + r + "\"");
      continue;
    }
    if ((i == 1 && r != "R01") || (i == 2 && r != "R02") || (i == 3 && r != "R03") || (i > 3 && r < "R10"))
      Erro(i, r + " fora da ordem R01, R02, R03, débitos");
    if (l.size() != wLargura) Erro(i, r + ": " + std::to_string(l.size()) + " caracteres, o leiaute pede " + std::to_string(wLargura));
    if (l.substr(3, 14) != wCNPJ || l.substr(17, 6) != wPeriodo) Erro(i, r + ": CNPJ ou período diferentes do cabeçalho");
    if (!Digitos(l.substr(3, 29))) Erro(i, r + ": prefixo comum sem dígitos");
    if ((r == "R10" || r == "R12" || r == "R20") && l.size() >= 84 && !Digitos(l.substr(70, 14)))
      Erro(i, r + ": valor sem dígitos");
    if ((r == "R11" || r == "R31") && l.size() >= 177 && !Digitos(l.substr(121, 56))) Erro(i, r + ": valores sem dígitos");
  }
  return w;
}

}  // namespace escrita::teste
