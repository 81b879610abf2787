#pragma once
// The structural check of a DeSTDA file in the SEDIF-SN layout, written from the layout's register
// list, that every DeSTDA test runs on the bytes it got: lines ended by CR LF, Windows-1252 text (no
// UTF-8 sequences), each line opened and closed by a bar; only the layout's registers, each with its
// field count (register included: 0000 20, 0001 2, 0002 3, 0005 14, 0030 18, 0100 18, 0990 2, G001
// 2, G020 4, G600 4, G605 5, G610 4, G615 5, G620 7, G625 6, G990 2, 9001 2, 9900 3, 9990 2, 9999 2);
// blocks 0, G and 9 in that order, each opened first and closed last (0000 before 0001); the four
// G605 of situations 0 to 3 in order; 0990, G990 and 9990 equal to their blocks' lines, 9999 to the
// file's; one 9900 per register equal to its lines, none for a register absent; the indicators 0 or
// 1; dates DDMMYYYY; amounts with two decimals after a comma.
//
//   EXPECT_EQ(teste::ProblemasEstruturaSedifSn(wBytes), std::vector<std::string>{});

#include <map>
#include <string>
#include <vector>

namespace escrita::teste {

// The lines of the file without their CR LF (bytes as written).
inline std::vector<std::string> LinhasSedifSn(const std::string& prBytes) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < prBytes.size()) {
    size_t j = prBytes.find("\r\n", i);
    if (j == std::string::npos) j = prBytes.size();
    w.push_back(prBytes.substr(i, j - i));
    i = j + 2;
  }
  return w;
}

// The fields of a line, the register first ("|G605|0|||0,00|" gives "G605", "0", "", "", "0,00").
inline std::vector<std::string> CamposSedifSn(const std::string& prLinha) {
  std::vector<std::string> w;
  if (prLinha.size() < 2) return w;
  std::string c;
  for (size_t i = 1; i + 1 < prLinha.size(); ++i) {
    if (prLinha[i] == '|') {
      w.push_back(c);
      c.clear();
    } else {
      c += prLinha[i];
    }
  }
  w.push_back(c);
  return w;
}

inline std::vector<std::string> ProblemasEstruturaSedifSn(const std::string& prBytes) {
  std::vector<std::string> w;
  auto Erro = [&w](size_t i, const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
  for (size_t i = 0; i < prBytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(prBytes[i]);
    if (c == '\n' && (i == 0 || prBytes[i - 1] != '\r')) {
      w.push_back("fim de linha sem CR");
      break;
    }
    if (c == 0xC3 && i + 1 < prBytes.size() && (static_cast<unsigned char>(prBytes[i + 1]) & 0xC0) == 0x80) {
      w.push_back("texto em UTF-8, não em Windows-1252");
      break;
    }
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      w.push_back("byte fora do Windows-1252");
      break;
    }
  }
  if (prBytes.size() < 2 || prBytes.compare(prBytes.size() - 2, 2, "\r\n") != 0) w.push_back("última linha sem CR LF");
  const std::vector<std::string> L = LinhasSedifSn(prBytes);
  const std::map<std::string, size_t> cCampos = {
      {"0000", 20}, {"0001", 2}, {"0002", 3}, {"0005", 14}, {"0030", 18}, {"0100", 18}, {"0990", 2},
      {"G001", 2},  {"G020", 4}, {"G600", 4}, {"G605", 5},  {"G610", 4},  {"G615", 5},  {"G620", 7},
      {"G625", 6},  {"G990", 2}, {"9001", 2}, {"9900", 3},  {"9990", 2},  {"9999", 2}};
  auto Digitos = [](const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  auto Valor = [&Digitos](const std::string& s) {
    const size_t v = s.find(',');
    if (v == std::string::npos || s.size() - v != 3) return false;
    const std::string i = s[0] == '-' ? s.substr(1, v - 1) : s.substr(0, v);
    return Digitos(i) && Digitos(s.substr(v + 1));
  };
  auto Data = [&Digitos](const std::string& s) {
    if (s.size() != 8 || !Digitos(s)) return false;
    const int d = std::stoi(s.substr(0, 2)), m = std::stoi(s.substr(2, 2));
    return d >= 1 && d <= 31 && m >= 1 && m <= 12;
  };
  const std::map<std::string, std::vector<size_t>> cValores = {
      {"G600", {3}}, {"G605", {4}}, {"G610", {1, 3}}, {"G615", {2, 4}}, {"G620", {5, 6}}, {"G625", {5}}};
  std::map<std::string, int> wQtd;
  std::map<char, int> wBloco;
  std::map<std::string, int> w9900;
  int wQtd9900 = 0;
  char wBlocoAtual = 0;
  std::string wAnterior;
  int wSituacao = 0;
  for (size_t i = 0; i < L.size(); ++i) {
    const std::string& l = L[i];
    if (l.size() < 2 || l.front() != '|' || l.back() != '|') {
      Erro(i, "linha sem barra de abertura ou de fechamento");
      continue;
    }
    const std::vector<std::string> f = CamposSedifSn(l);
    const std::string& r = f[0];
    const auto k = cCampos.find(r);
    if (k == cCampos.end()) {
      Erro(i, "registro desconhecido " + r);
      continue;
    }
    if (f.size() != k->second)
      Erro(i, r + " com " + std::to_string(f.size()) + " campos, esperados " + std::to_string(k->second));
    ++wQtd[r];
    const char b = r[0] == '0' ? '0' : r[0];
    const std::string cOrdem = "0G9";
    if (wBlocoAtual && cOrdem.find(b) < cOrdem.find(wBlocoAtual)) Erro(i, r + " fora da ordem dos blocos");
    if (b != wBlocoAtual) {
      if (wBlocoAtual && wAnterior != std::string(wBlocoAtual == '0' ? "0990" : (wBlocoAtual == 'G' ? "G990" : "9999")))
        Erro(i, std::string("o bloco ") + wBlocoAtual + " não termina no seu registro de encerramento");
      if (r != (b == '0' ? "0000" : (b == 'G' ? "G001" : "9001"))) Erro(i, r + " abre o bloco " + b);
      wBlocoAtual = b;
    }
    ++wBloco[b];
    if (i == 1 && r != "0001") Erro(i, "0001 vem logo após 0000");
    if ((r == "0001" || r == "G001" || r == "9001") && f.size() > 1 && f[1] != "0" && f[1] != "1")
      Erro(i, r + " com indicador " + f[1]);
    if ((r == "0000" || r == "G020") && f.size() > 3 && (!Data(f[2]) || !Data(f[3]))) Erro(i, r + " com data inválida");
    if (const auto v = cValores.find(r); v != cValores.end())
      for (size_t c : v->second)
        if (c < f.size() && !Valor(f[c])) Erro(i, r + " com valor \"" + f[c] + "\" no campo " + std::to_string(c + 1));
    if (r == "G605" && f.size() > 1) {
      if (f[1] != std::to_string(wSituacao)) Erro(i, "G605 da situação " + f[1] + ", esperada " + std::to_string(wSituacao));
      ++wSituacao;
    }
    // 9990 counts block 9 with the 9999 that follows it.
    const int wLinhasBloco = wBloco[b] + (r == "9990" ? 1 : 0);
    if ((r == "0990" || r == "G990" || r == "9990") && f.size() > 1 && f[1] != std::to_string(wLinhasBloco))
      Erro(i, r + " conta " + f[1] + ", o bloco tem " + std::to_string(wLinhasBloco));
    if (r == "9999" && f.size() > 1 && f[1] != std::to_string(L.size()))
      Erro(i, "9999 conta " + f[1] + ", o arquivo tem " + std::to_string(L.size()));
    if (r == "9900" && f.size() == 3) {
      ++wQtd9900;
      if (w9900.count(f[1])) Erro(i, "9900 repetido de " + f[1]);
      w9900[f[1]] = Digitos(f[2]) ? std::stoi(f[2]) : -1;
    }
    wAnterior = r;
  }
  if (wAnterior != "9999") w.push_back("o arquivo não termina em 9999");
  const auto Qtd = [&wQtd](const char* r) {
    const auto x = wQtd.find(r);
    return x == wQtd.end() ? 0 : x->second;
  };
  if (Qtd("0000") != 1 || Qtd("0001") != 1 || Qtd("0005") != 1 || Qtd("0030") != 1 || Qtd("0100") != 1)
    w.push_back("0000, 0001, 0005, 0030 e 0100 uma vez cada");
  if (Qtd("G020") != 1 || Qtd("G600") != 1 || wSituacao != 4) w.push_back("G020 e G600 uma vez, G605 quatro vezes");
  if (Qtd("G610") > 1 || Qtd("G620") > 1) w.push_back("G610 ou G620 repetido");
  if (Qtd("G615") > 0 && Qtd("G610") != 1) w.push_back("G615 sem G610");
  if (Qtd("G625") > 0 && Qtd("G620") != 1) w.push_back("G625 sem G620");
  for (const auto& [r, q] : wQtd) {
    const int wEsperado = r == "9900" ? wQtd9900 : q;
    const auto x = w9900.find(r);
    if (x == w9900.end())
      w.push_back("sem 9900 de " + r);
    else if (x->second != wEsperado)
      w.push_back("9900 de " + r + " conta " + std::to_string(x->second) + ", o arquivo tem " + std::to_string(wEsperado));
  }
  for (const auto& [r, q] : w9900)
    if (!wQtd.count(r)) w.push_back("9900 de " + r + ", registro ausente");
  return w;
}

}  // namespace escrita::teste
