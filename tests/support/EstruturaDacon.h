#pragma once
// The structural check of a DACON file that every DACON test runs on the lines it got: the header
// "DACONMS " first (374 characters), then R01 (106), R02 (680) and R03 (641), the value fichas (518),
// fichas 13-A/23-A (sequence, credit type, amounts of 14 digits, ten "0"), R30 (sequence 001, 002 ...
// per file) and the closing T9 (243) last, whose count is the number of records after the header;
// every line plain ASCII; the company CNPJ the same in the header, R01 and R02; the month of R01 the
// one of the header's year.
//
//   EXPECT_EQ(teste::ProblemasEstruturaDacon(wLinhas), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

inline std::vector<std::string> ProblemasEstruturaDacon(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  auto Erro = [&w](size_t i, const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
  auto Digitos = [](const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (prLinhas.size() < 5) {
    w.push_back("o arquivo tem " + std::to_string(prLinhas.size()) + " linhas, o mínimo é 5");
    return w;
  }
  const std::string& h = prLinhas[0];
  if (h.size() != 374 || h.compare(0, 12, "DACONMS 0000") != 0 || h.compare(16, 4, "0000") != 0)
    Erro(0, "o cabeçalho \"DACONMS 0000\" + ano + \"0000\" de 374 caracteres vem primeiro");
  const std::string wAno = h.size() >= 16 ? h.substr(12, 4) : std::string();
  const std::string wCNPJ = h.size() >= 35 ? h.substr(21, 14) : std::string();
  if (!Digitos(wAno) || !Digitos(wCNPJ)) Erro(0, "ano ou CNPJ do cabeçalho sem dígitos");
  const std::vector<std::pair<std::string, size_t>> cFixos = {{"R01 ", 106}, {"R02 ", 680}, {"R03 ", 641}};
  for (size_t i = 0; i < cFixos.size(); ++i) {
    const std::string& l = prLinhas[i + 1];
    if (l.compare(0, 4, cFixos[i].first) != 0 || l.size() != cFixos[i].second)
      Erro(i + 1, cFixos[i].first + "de " + std::to_string(cFixos[i].second) + " caracteres esperado");
    else if (i < 2 && l.compare(4, 14, wCNPJ) != 0)
      Erro(i + 1, "CNPJ diferente do cabeçalho");
  }
  if (prLinhas[1].size() >= 25 && prLinhas[1].compare(19, 4, wAno) != 0) Erro(1, "referência de outro ano");
  int wSeq30 = 0;
  for (size_t i = 4; i + 1 < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    for (char c : l)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
        Erro(i, "caractere fora do ASCII");
        break;
      }
    if (l.compare(0, 4, "R30 ") == 0) {
      if (l.size() < 35 || (l.size() - 35) % 14 != 0) Erro(i, "R30 sem montantes de 14 dígitos");
      else if (l.substr(4, 3) != std::string(3 - std::to_string(wSeq30 + 1).size(), '0') + std::to_string(wSeq30 + 1))
        Erro(i, "sequência do R30 fora de ordem");
      else if (!Digitos(l.substr(21, 4)) || !Digitos(l.substr(25)))
        Erro(i, "código de receita ou montantes do R30 sem dígitos");
      ++wSeq30;
    } else if (l.size() >= 4 && (l.compare(0, 4, "R13A") == 0 || l.compare(0, 4, "R23A") == 0)) {
      if (l.size() < 51 || l.compare(l.size() - 10, 10, "0000000000") != 0) Erro(i, "ficha 13-A/23-A incompleta");
    } else if (l.size() == 518 && l[0] == 'R') {
      if (!Digitos(l.substr(4)))
        Erro(i, "ficha de valores com caracteres que não são dígitos");
    } else {
      Erro(i, "registro desconhecido ou de tamanho errado: " + l.substr(0, 4) + " (" + std::to_string(l.size()) + ")");
    }
  }
  const std::string& t = prLinhas.back();
  if (t.size() != 243 || t.compare(0, 2, "T9") != 0) Erro(prLinhas.size() - 1, "T9 de 243 caracteres vem por último");
  else if (t.substr(2, 3) != std::string(3 - std::to_string(prLinhas.size() - 2).size(), '0') +
                                  std::to_string(prLinhas.size() - 2))
    Erro(prLinhas.size() - 1, "T9 não conta os registros depois do cabeçalho");
  return w;
}

}  // namespace escrita::teste
