#include "support/EstruturaSintegra.h"

#include <map>
#include <string>

#include "platform/rtl/Encoding.h"

namespace escrita::teste {

namespace EstruturaSintegra_ {

// The register types of the layout in the order a file holds them (60 with its sub-types M, A,
// D, I and R; 61 with 61R; 88 with the states' sub-types).
const std::vector<std::string>& TiposNaOrdem() {
  static const std::vector<std::string> w{"10", "11", "50", "51", "53", "54", "55", "56", "57", "60", "61",
                                          "70", "71", "74", "75", "76", "77", "85", "86", "88", "90"};
  return w;
}

int Posicao(const std::string& prTipo) {
  const auto& t = TiposNaOrdem();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == prTipo) return static_cast<int>(i);
  return -1;
}

bool SoDigitos(const std::string& prLinha, int prIni, int prFim) {
  if (static_cast<int>(prLinha.size()) < prFim) return false;
  for (int i = prIni - 1; i < prFim; ++i)
    if (prLinha[i] < '0' || prLinha[i] > '9') return false;
  return true;
}

int Numero(const std::string& prLinha, int prIni, int prFim) {
  return SoDigitos(prLinha, prIni, prFim) ? std::stoi(prLinha.substr(prIni - 1, prFim - prIni + 1)) : -1;
}

bool DataValida(const std::string& prLinha, int prIni) {
  if (!SoDigitos(prLinha, prIni, prIni + 7)) return false;
  const int a = Numero(prLinha, prIni, prIni + 3), m = Numero(prLinha, prIni + 4, prIni + 5),
            d = Numero(prLinha, prIni + 6, prIni + 7);
  if (a < 1900 || m < 1 || m > 12 || d < 1) return false;
  static const int cDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool wBissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  return d <= cDias[m - 1] + (m == 2 && wBissexto ? 1 : 0);
}

}  // namespace EstruturaSintegra_

using namespace EstruturaSintegra_;

std::vector<std::string> LinhasSintegra(const std::string& prBytes) {
  std::vector<std::string> w;
  size_t p = 0;
  while (p < prBytes.size()) {
    size_t f = prBytes.find("\r\n", p);
    if (f == std::string::npos) f = prBytes.size();
    w.push_back(Win1252ToUtf8(prBytes.substr(p, f - p)));
    p = f + 2;
  }
  return w;
}

std::string CampoSintegra(const std::string& prLinha, int prIni, int prFim) {
  const size_t a = Utf8Offset(prLinha, prIni - 1), b = Utf8Offset(prLinha, prFim);
  return a >= prLinha.size() ? std::string() : prLinha.substr(a, b - a);
}

std::vector<std::string> ProblemasEstruturaSintegra(const std::string& prBytes) {
  std::vector<std::string> w;
  if (prBytes.empty()) return {"arquivo vazio"};
  if (prBytes.size() < 2 || prBytes.compare(prBytes.size() - 2, 2, "\r\n") != 0)
    w.push_back("a última linha não termina em CR LF");
  // Bytes: no line feed or carriage return outside the CR LF pairs, no byte Windows-1252 leaves
  // undefined.
  for (size_t i = 0; i < prBytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(prBytes[i]);
    if (c == '\r' && (i + 1 >= prBytes.size() || prBytes[i + 1] != '\n'))
      w.push_back("CR sem LF no byte " + std::to_string(i));
    if (c == '\n' && (i == 0 || prBytes[i - 1] != '\r')) w.push_back("LF sem CR no byte " + std::to_string(i));
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || (c < 0x20 && c != '\r' && c != '\n'))
      w.push_back("byte " + std::to_string(c) + " fora do Windows-1252 na posição " + std::to_string(i));
  }
  std::vector<std::string> wLinhas;
  {
    size_t p = 0;
    while (p < prBytes.size()) {
      size_t f = prBytes.find("\r\n", p);
      if (f == std::string::npos) f = prBytes.size();
      wLinhas.push_back(prBytes.substr(p, f - p));
      p = f + 2;
    }
  }
  std::map<std::string, int> wQtd;
  int wUltima = -1;
  int wQtd90 = 0;
  for (size_t n = 0; n < wLinhas.size(); ++n) {
    const std::string& l = wLinhas[n];
    const std::string wPref = "linha " + std::to_string(n + 1) + ": ";
    if (l.size() != 126) w.push_back(wPref + std::to_string(l.size()) + " caracteres");
    const std::string t = l.substr(0, 2);
    const int wPos = Posicao(t);
    if (wPos < 0) {
      w.push_back(wPref + "registro desconhecido " + t);
      continue;
    }
    if (wPos < wUltima) w.push_back(wPref + "registro " + t + " fora da ordem do leiaute");
    wUltima = std::max(wUltima, wPos);
    ++wQtd[t];
    if (n == 0 && t != "10") w.push_back(wPref + "o arquivo não começa pelo registro 10");
    if (n == 1 && t != "11") w.push_back(wPref + "o registro 11 não vem logo após o 10");
    if (t == "10") {
      if (!SoDigitos(l, 3, 16)) w.push_back(wPref + "CNPJ do registro 10 não numérico");
      if (!SoDigitos(l, 98, 107)) w.push_back(wPref + "fax do registro 10 não numérico");
      if (!DataValida(l, 108) || !DataValida(l, 116)) {
        w.push_back(wPref + "período do registro 10 inválido");
      } else if (l.substr(107, 6) != l.substr(115, 6) || l.substr(113, 2) != "01" ||
                 DataValida(l.substr(0, 115) + std::to_string(Numero(l, 122, 123) + 1), 116)) {
        w.push_back(wPref + "o período do registro 10 não é um mês inteiro");
      }
      if (l.size() >= 126) {
        if (l[123] != '3') w.push_back(wPref + "código do convênio diferente de 3");
        if (l[124] < '1' || l[124] > '3') w.push_back(wPref + "natureza das operações inválida");
        if (l[125] != '1' && l[125] != '2' && l[125] != '3' && l[125] != '5')
          w.push_back(wPref + "finalidade inválida");
      }
    } else if (t == "11") {
      if (!SoDigitos(l, 37, 41)) w.push_back(wPref + "número do endereço não numérico");
      if (!SoDigitos(l, 79, 86)) w.push_back(wPref + "CEP não numérico");
      if (!SoDigitos(l, 115, 126)) w.push_back(wPref + "telefone do contato não numérico");
    } else if (t == "90") {
      ++wQtd90;
      if (!SoDigitos(l, 3, 16)) w.push_back(wPref + "CNPJ do registro 90 não numérico");
    }
  }
  for (const char* t : {"10", "11"})
    if (wQtd[t] != 1) w.push_back("registro " + std::string(t) + " " + std::to_string(wQtd[t]) + " vez(es)");
  if (wQtd90 == 0) return w.push_back("sem registro 90"), w;

  // Register 90: the pairs of every line, each type's count and the total.
  std::map<std::string, int> wDeclarado;
  int wTotal = -1;
  for (size_t n = wLinhas.size() - static_cast<size_t>(wQtd90); n < wLinhas.size(); ++n) {
    const std::string& l = wLinhas[n];
    const std::string wPref = "linha " + std::to_string(n + 1) + ": ";
    if (l.size() < 126) continue;
    if (l.substr(0, 2) != "90") {
      w.push_back(wPref + "registro 90 fora do fim do arquivo");
      continue;
    }
    if (l[125] - '0' != wQtd90) w.push_back(wPref + "quantidade de registros 90 na posição 126 diferente de " +
                                            std::to_string(wQtd90));
    int p = 31;
    for (; p + 9 <= 125 && l[p - 1] != ' '; p += 10) {
      const std::string wTipo = l.substr(p - 1, 2);
      if (!SoDigitos(l, p + 2, p + 9)) {
        w.push_back(wPref + "quantidade não numérica do tipo " + wTipo);
        continue;
      }
      const int q = Numero(l, p + 2, p + 9);
      if (wTipo == "99")
        wTotal = q;
      else
        wDeclarado[wTipo] += q;
    }
    for (int i = p; i <= 125; ++i)
      if (l[i - 1] != ' ') {
        w.push_back(wPref + "registro 90 sem brancos após os totais");
        break;
      }
  }
  for (const auto& [t, q] : wQtd) {
    if (t == "10" || t == "11" || t == "90") continue;
    if (wDeclarado[t] != q)
      w.push_back("registro 90: tipo " + t + " declara " + std::to_string(wDeclarado[t]) + ", o arquivo tem " +
                  std::to_string(q));
  }
  for (const auto& [t, q] : wDeclarado)
    if (!wQtd.count(t)) w.push_back("registro 90: tipo " + t + " declarado sem linhas");
  if (wTotal != static_cast<int>(wLinhas.size()))
    w.push_back("registro 90: total " + std::to_string(wTotal) + ", o arquivo tem " + std::to_string(wLinhas.size()));
  return w;
}

}  // namespace escrita::teste
