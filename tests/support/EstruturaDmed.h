#pragma once
// The structural check of a DMED import file, written from the declaration program's import layout,
// that every DMED test runs on the lines it got: Dmed first (6 fields), RESPO (8), DECPJ (10), PSS,
// then holders RPPSS (4) each followed by its beneficiaries BRPPSS (5), FIMDmed last; every field
// followed by "|"; CPF and CNPJ with their check digits, holders in the order of their CPF, amounts
// and dates in digits, names within their widths and without the separator.
//
//   EXPECT_EQ(teste::ProblemasEstruturaDmed(wLinhas), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

inline std::vector<std::string> ProblemasEstruturaDmed(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  auto Erro = [&w](size_t i, const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
  auto Digitos = [](const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  auto Valido = [&Digitos](const std::string& d) {
    if ((d.size() != 11 && d.size() != 14) || !Digitos(d)) return false;
    if (d.size() == 11) {
      for (int k = 9; k <= 10; ++k) {
        int s = 0;
        for (int i = 0; i < k; ++i) s += (d[static_cast<size_t>(i)] - '0') * (k + 1 - i);
        const int r = (s * 10) % 11 % 10;
        if (r != d[static_cast<size_t>(k)] - '0') return false;
      }
      return true;
    }
    static const int p[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int n = 12; n <= 13; ++n) {
      int s = 0;
      for (int i = 0; i < n; ++i) s += (d[static_cast<size_t>(i)] - '0') * p[13 - n + i];
      const int r = s % 11 < 2 ? 0 : 11 - s % 11;
      if (r != d[static_cast<size_t>(n)] - '0') return false;
    }
    return true;
  };
  auto Campos = [](const std::string& l) {
    std::vector<std::string> f;
    std::string c;
    for (char x : l) {
      if (x == '|') {
        f.push_back(c);
        c.clear();
      } else {
        c += x;
      }
    }
    if (!c.empty()) f.push_back("#sem separador final#" + c);
    return f;
  };
  if (prLinhas.size() < 6) {
    w.push_back("o arquivo tem " + std::to_string(prLinhas.size()) + " linhas, o mínimo é 6");
    return w;
  }
  const std::vector<std::pair<std::string, size_t>> cRegistros = {{"Dmed", 6}, {"RESPO", 8}, {"DECPJ", 10}, {"PSS", 1},
                                                                   {"RPPSS", 4}, {"BRPPSS", 5}, {"FIMDmed", 1}};
  std::string wAnterior, wUltimoCPF;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const auto f = Campos(prLinhas[i]);
    if (f.empty() || f.back().rfind("#sem separador final#", 0) == 0) {
      Erro(i, "campo sem o \"|\" que o fecha");
      continue;
    }
    size_t wEsperados = 0;
    for (const auto& [r, n] : cRegistros)
      if (r == f[0]) wEsperados = n;
    if (wEsperados == 0) {
      Erro(i, "registro desconhecido: " + f[0]);
      continue;
    }
    if (f.size() != wEsperados) Erro(i, f[0] + " com " + std::to_string(f.size()) + " campos");
    const std::string& r = f[0];
    if (i == 0 && r != "Dmed") Erro(i, "o arquivo começa pelo Dmed");
    if (i + 1 == prLinhas.size() && r != "FIMDmed") Erro(i, "o arquivo termina pelo FIMDmed");
    if (r == "DECPJ" && wAnterior != "RESPO" && wAnterior != "Dmed") Erro(i, "DECPJ fora do lugar");
    if (r == "PSS" && wAnterior != "DECPJ") Erro(i, "PSS depois do DECPJ");
    if (r == "RPPSS" && wAnterior != "PSS" && wAnterior != "RPPSS" && wAnterior != "BRPPSS") Erro(i, "RPPSS fora do lugar");
    if (r == "BRPPSS" && wAnterior != "RPPSS" && wAnterior != "BRPPSS") Erro(i, "BRPPSS sem titular");
    if (f.size() != wEsperados) {
      wAnterior = r;
      continue;
    }
    if (r == "Dmed" && (f[1].size() != 4 || !Digitos(f[1]) || f[2].size() != 4 || !Digitos(f[2]) ||
                        (f[3] != "S" && f[3] != "N") || (f[3] == "N" && !f[4].empty())))
      Erro(i, "Dmed: anos, indicador de retificadora ou recibo");
    if (r == "RESPO" && (!Valido(f[1]) || f[1].size() != 11 || f[2].size() > 60 || f[3].size() > 2 || f[4].size() > 9))
      Erro(i, "RESPO: CPF, nome, DDD ou telefone");
    if (r == "DECPJ" && (!Valido(f[1]) || f[1].size() != 14 || f[2].size() > 150 || (f[7] != "S" && f[7] != "N") ||
                         (!f[8].empty() && (f[8].size() != 8 || !Digitos(f[8])))))
      Erro(i, "DECPJ: CNPJ, nome, situação especial ou data do evento");
    if (r == "RPPSS") {
      if (!Valido(f[1]) || f[1].size() != 11) Erro(i, "RPPSS: CPF do titular inválido: " + f[1]);
      if (!wUltimoCPF.empty() && f[1] <= wUltimoCPF) Erro(i, "RPPSS fora da ordem dos CPF");
      wUltimoCPF = f[1];
      if (!f[3].empty() && !Digitos(f[3])) Erro(i, "RPPSS: valor sem dígitos");
    }
    if (r == "BRPPSS") {
      if (!f[1].empty() && (!Valido(f[1]) || f[1].size() != 11)) Erro(i, "BRPPSS: CPF inválido: " + f[1]);
      if (!f[2].empty() && (f[2].size() != 8 || !Digitos(f[2]))) Erro(i, "BRPPSS: nascimento não AAAAMMDD");
      if (f[3].empty()) Erro(i, "BRPPSS sem nome");
      if (!Digitos(f[4])) Erro(i, "BRPPSS: valor sem dígitos");
    }
    wAnterior = r;
  }
  return w;
}

}  // namespace escrita::teste
