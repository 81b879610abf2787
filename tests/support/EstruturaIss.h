#pragma once
// The structural checks of the municipal ISS files, written from the layouts of the city systems,
// that every ISS test runs on the files it got:
// - every file: Windows-1252 bytes (no UTF-8 sequence, none of the five undefined bytes), every line
//   ended by CR LF;
// - GISS Online: "C" (issued) and "T" (received) lines, the date DD/MM/YYYY and the value in 12
//   digits at their positions, the line's length fixed by its kind (widths in characters);
// - DEISS: H (9 fields) first and T (10) last, N (13) each followed by its I (7) records, texts
//   between single quotes, the trailer's counts and sums equal to the records it closes;
// - Belo Horizonte: H first, then E (53 fields), R (44) and D (23), separated by "|".
//
//   std::vector<std::string> p;
//   const auto wLinhas = teste::LinhasArquivoIss(wCaminho, p);
//   p += ProblemasEstruturaGiss(wLinhas) ...; EXPECT_EQ(p, std::vector<std::string>{});

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"

namespace escrita::teste {

// The file's lines as text (read from Windows-1252), with the problems of its bytes and line ends.
inline std::vector<std::string> LinhasArquivoIss(const std::string& prCaminho, std::vector<std::string>& prProblemas) {
  std::ifstream f(prCaminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string b = s.str();
  for (size_t i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
      prProblemas.push_back("byte fora do Windows-1252 na posição " + std::to_string(i));
    if (c >= 0xC2 && c <= 0xF4 && i + 1 < b.size() && (static_cast<unsigned char>(b[i + 1]) & 0xC0) == 0x80 &&
        IsValidUtf8(b.substr(i, c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4)))
      prProblemas.push_back("sequência UTF-8 na posição " + std::to_string(i));
    if (c == '\n' && (i == 0 || b[i - 1] != '\r')) prProblemas.push_back("fim de linha sem CR na posição " + std::to_string(i));
  }
  if (!b.empty() && (b.size() < 2 || b.substr(b.size() - 2) != "\r\n")) prProblemas.push_back("última linha sem CR LF");
  std::vector<std::string> w;
  const std::string t = Win1252ToUtf8(b);
  for (size_t i = 0; i < t.size();) {
    const size_t j = t.find("\r\n", i);
    if (j == std::string::npos) {
      w.push_back(t.substr(i));
      break;
    }
    w.push_back(t.substr(i, j - i));
    i = j + 2;
  }
  return w;
}

namespace estrutura_iss {
inline bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
inline bool DataValida(const std::string& s) {
  return s.size() == 10 && s[2] == '/' && s[5] == '/' && SoDigitos(s.substr(0, 2)) && SoDigitos(s.substr(3, 2)) &&
         SoDigitos(s.substr(6, 4)) && std::stoi(s.substr(0, 2)) >= 1 && std::stoi(s.substr(0, 2)) <= 31 &&
         std::stoi(s.substr(3, 2)) >= 1 && std::stoi(s.substr(3, 2)) <= 12;
}
// Characters [prPos, prPos + prTam) counting from 1.
inline std::string Trecho(const std::string& s, int prPos, int prTam) {
  const int n = Utf8Length(s);
  if (prPos - 1 >= n) return std::string();
  const size_t a = Utf8Offset(s, prPos - 1);
  const size_t z = prPos - 1 + prTam >= n ? s.size() : Utf8Offset(s, prPos - 1 + prTam);
  return s.substr(a, z - a);
}
// Fields of a DEISS record: commas outside single quotes; a quoted field is kept with its quotes.
inline std::vector<std::string> CamposDeiss(const std::string& s) {
  std::vector<std::string> w(1);
  bool q = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'') {
      if (q && i + 1 < s.size() && s[i + 1] == '\'') {
        w.back() += "''";
        ++i;
        continue;
      }
      q = !q;
    } else if (c == ',' && !q) {
      w.emplace_back();
      continue;
    }
    w.back() += c;
  }
  return w;
}
inline Currency Valor(const std::string& s) { return Currency::Parse(s); }
}  // namespace estrutura_iss

inline std::vector<std::string> ProblemasEstruturaGiss(const std::vector<std::string>& prLinhas) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const int n = Utf8Length(l);
    if (l.empty() || (l[0] != 'C' && l[0] != 'T')) {
      Erro("tipo de registro");
      continue;
    }
    const bool c = l[0] == 'C';
    if (!SoDigitos(Trecho(l, 2, 10))) Erro("número do documento");
    if (c && !SoDigitos(Trecho(l, 22, 10))) Erro("número final do documento");
    if (!DataValida(Trecho(l, c ? 32 : 22, 10))) Erro("data de emissão");
    if (!SoDigitos(Trecho(l, c ? 43 : 33, 12))) Erro("valor");
    if (c) {
      const std::string k = Trecho(l, 65, 1);
      const bool wAceito = (k == "1" && (n == 65 || n == 66 || n == 87 || n == 88)) ||
                           (k == "2" && Trecho(l, 66, 1) == "P" && n == 269) || (k == "2" && (n == 429 || n == 451));
      if (!wAceito) Erro("tamanho " + std::to_string(n) + " para o tipo de tomador " + k);
    } else {
      const bool wAceito = n == 425 || n == 426 || n == 458 || n == 459 || n == 257;
      if (!wAceito) Erro("tamanho " + std::to_string(n) + " do serviço tomado");
      else if (n != 257 && Trecho(l, n - 5, 6) != "     0") Erro("final do serviço tomado");
    }
  }
  return w;
}

inline std::vector<std::string> ProblemasEstruturaDeiss(const std::vector<std::string>& prLinhas) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  if (prLinhas.size() < 2) return {"arquivo sem cabeçalho e trailer"};
  int wNotas = 0, wE = 0, wR = 0, wItens = 0;
  Currency wVlrE, wVlrR, wIssE, wIssR;
  bool wEmitida = false, wPlaceholder = false;
  static const std::map<std::string, size_t> cCampos = {{"'H'", 9}, {"'N'", 13}, {"'I'", 7}, {"'T'", 10}};
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const std::vector<std::string> f = CamposDeiss(prLinhas[i]);
    if (f.size() < 2 || f[0] != "'3'" || !cCampos.count(f[1])) {
      Erro("registro desconhecido");
      continue;
    }
    if (f.size() != cCampos.at(f[1])) Erro(f[1] + " com " + std::to_string(f.size()) + " campos");
    const bool wPrimeiro = i == 0, wUltimo = i + 1 == prLinhas.size();
    if ((f[1] == "'H'") != wPrimeiro) Erro("H fora do início");
    if ((f[1] == "'T'") != wUltimo) Erro("T fora do fim");
    if (f[1] == "'N'" && f.size() == 13) {
      if (i + 1 >= prLinhas.size() || CamposDeiss(prLinhas[i + 1])[1] != "'I'") Erro("nota sem item");
      wPlaceholder = f[9] == "'Z'";
      wEmitida = f[3] == "'E'";
      if (f[3] != "'E'" && f[3] != "'R'") Erro("direção da nota");
      if (!wPlaceholder) {
        ++wNotas;
        (wEmitida ? wE : wR)++;
        (wEmitida ? wVlrE : wVlrR) += Valor(f[8]);
      }
    }
    if (f[1] == "'I'" && f.size() == 7 && !wPlaceholder) {
      ++wItens;
      (wEmitida ? wIssE : wIssR) += Valor(f[6]);
    }
    if (f[1] == "'T'" && f.size() == 10) {
      if (std::stoi(f[2]) != wNotas || std::stoi(f[3]) != wE || std::stoi(f[7]) != wR) Erro("contagens do trailer");
      if (Valor(f[4]) != wVlrE || Valor(f[8]) != wVlrR) Erro("valores das notas no trailer");
      if (Valor(f[5]) != wIssE || Valor(f[9]) != wIssR) Erro("ISS no trailer");
    }
  }
  return w;
}

inline std::vector<std::string> ProblemasEstruturaBH(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  static const std::map<char, size_t> cCampos = {{'E', 53}, {'R', 44}, {'D', 23}};
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    if (l.size() < 2 || l[1] != '|') {
      Erro("registro desconhecido");
      continue;
    }
    if ((l[0] == 'H') != (i == 0)) Erro("H fora do início");
    if (l[0] == 'H') continue;
    if (!cCampos.count(l[0])) {
      Erro("registro desconhecido");
      continue;
    }
    // E and R end their last field without "|"; every field of D ends with one.
    size_t n = l[0] == 'D' ? 0 : 1;
    for (size_t k = 2; k < l.size(); ++k) n += l[k] == '|';
    if (n != cCampos.at(l[0])) Erro(std::string(1, l[0]) + " com " + std::to_string(n) + " campos");
    if (l[0] == 'D' && l.back() != '|') Erro("D sem \"|\" no fim");
  }
  return w;
}

}  // namespace escrita::teste
