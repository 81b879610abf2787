// The structural check of an NF Paulista file (EstruturaNfPaulista.h).

#include "support/EstruturaNfPaulista.h"

#include <map>
#include <regex>

#include "platform/rtl/Encoding.h"

namespace escrita::teste {

namespace EstruturaNfPaulista_ {

// Amounts of two decimals with a comma, as the layout writes them.
bool Valor(const std::string& s) {
  static const std::regex r("-?[0-9]+,[0-9]{2}");
  return std::regex_match(s, r);
}

long long Centavos(const std::string& s) {
  const size_t v = s.find(',');
  return std::stoll(s.substr(0, v)) * 100 + (s[0] == '-' ? -1 : 1) * std::stoll(s.substr(v + 1));
}

}  // namespace EstruturaNfPaulista_

using namespace EstruturaNfPaulista_;

std::vector<std::string> CamposNfPaulista(const std::string& prLinha) {
  std::vector<std::string> w;
  size_t i = 0;
  while (true) {
    const size_t p = prLinha.find('|', i);
    w.push_back(prLinha.substr(i, p == std::string::npos ? std::string::npos : p - i));
    if (p == std::string::npos) break;
    i = p + 1;
  }
  return w;
}

std::vector<std::string> LinhasNfPaulista(const std::string& prBytes) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < prBytes.size()) {
    size_t p = prBytes.find("\r\n", i);
    if (p == std::string::npos) p = prBytes.size();
    w.push_back(Win1252ToUtf8(prBytes.substr(i, p - i)));
    i = p + 2;
  }
  return w;
}

std::vector<std::string> ProblemasEstruturaNfPaulista(const std::string& prBytes) {
  std::vector<std::string> w;
  if (prBytes.size() < 2 || prBytes.compare(prBytes.size() - 2, 2, "\r\n") != 0) w.push_back("arquivo sem CR LF no fim");
  if (IsValidUtf8(prBytes) && !IsAscii(prBytes)) w.push_back("arquivo em UTF-8, não em Windows-1252");
  const auto wLinhas = LinhasNfPaulista(prBytes);
  for (size_t i = 0; i + 1 < wLinhas.size(); ++i)
    if (wLinhas[i].find('\r') != std::string::npos || wLinhas[i].find('\n') != std::string::npos)
      w.push_back("linha " + std::to_string(i + 1) + ": quebra de linha sem CR LF");
  if (wLinhas.empty()) {
    w.push_back("arquivo vazio");
    return w;
  }
  const auto c10 = CamposNfPaulista(wLinhas[0]);
  if (c10[0] != "10" || c10.size() < 2 || (c10[1] != "1,00" && c10[1] != "1.00")) {
    w.push_back("linha 1: não é o registro 10 de versão 1,00 ou 1.00");
    return w;
  }
  const bool m1 = c10[1] == "1,00";
  const std::map<std::string, size_t> wCampos =
      m1 ? std::map<std::string, size_t>{{"10", 5}, {"20", 24}, {"30", 12}, {"40", 15}, {"50", 18}, {"90", 6}}
         : std::map<std::string, size_t>{{"10", 5}, {"20", 36}, {"21", 9}, {"90", 5}};
  const std::map<std::string, std::vector<int>> wValores =
      m1 ? std::map<std::string, std::vector<int>>{{"30", {8, 10, 11, 12}},
                                                  {"40", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}}
         : std::map<std::string, std::vector<int>>{{"20", {17, 18, 19, 20, 21, 23, 34, 35}}, {"21", {8, 9}}};
  std::map<std::string, int> n;
  long long wSoma21 = 0;
  std::string wAnterior;  // what the previous line asks next: "" any 20 or 90, "3040" 30 or 40, "50", "21"
  int wSeq21 = 0;
  for (size_t i = 0; i < wLinhas.size(); ++i) {
    const std::string wOnde = "linha " + std::to_string(i + 1) + ": ";
    const auto c = CamposNfPaulista(wLinhas[i]);
    const std::string& r = c[0];
    if (!wCampos.count(r)) {
      w.push_back(wOnde + "registro " + r + " fora do modelo " + (m1 ? "1" : "2"));
      continue;
    }
    if (c.size() != wCampos.at(r))
      w.push_back(wOnde + "registro " + r + " com " + std::to_string(c.size()) + " campos, não " +
                  std::to_string(wCampos.at(r)));
    if (wValores.count(r))
      for (int f : wValores.at(r))
        if (static_cast<size_t>(f) <= c.size() && !Valor(c[f - 1]))
          w.push_back(wOnde + "registro " + r + " campo " + std::to_string(f) + " não é valor: \"" + c[f - 1] + "\"");
    ++n[r];
    if ((r == "10") != (i == 0)) w.push_back(wOnde + "registro 10 fora do início");
    if ((r == "90") != (i + 1 == wLinhas.size())) w.push_back(wOnde + "registro 90 fora do fim");
    if (m1) {
      const bool ok = wAnterior.empty() ? (r == "10" || r == "20" || r == "90")
                      : wAnterior == "3040" ? (r == "30" || r == "40")
                                             : r == wAnterior;
      if (!ok) w.push_back(wOnde + "registro " + r + " fora de ordem");
      if (r == "20") wAnterior = c.size() > 1 && c[1] == "C" ? "" : "3040";
      else if (r == "40") wAnterior = "50";
      else if (r == "50") wAnterior = "";
      if (r == "20" && c.size() > 1 && c[1] != "C" && c[1] != "I") w.push_back(wOnde + "situação \"" + c[1] + "\"");
    } else {
      if (r == "20") wSeq21 = 0;
      if (r == "21") {
        if (i == 0 || (CamposNfPaulista(wLinhas[i - 1])[0] != "20" && CamposNfPaulista(wLinhas[i - 1])[0] != "21"))
          w.push_back(wOnde + "registro 21 sem registro 20");
        if (c.size() > 1 && c[1] != std::to_string(++wSeq21)) w.push_back(wOnde + "sequência " + c[1] + " do registro 21");
        if (c.size() == 9 && Valor(c[8])) wSoma21 += Centavos(c[8]);
      }
    }
  }
  const auto c90 = CamposNfPaulista(wLinhas.back());
  if (c90[0] == "90" && c90.size() == wCampos.at("90")) {
    auto n5 = [](int v) {
      std::string s = std::to_string(v);
      return std::string(s.size() < 5 ? 5 - s.size() : 0, '0') + s;
    };
    const std::vector<std::string> wEsperado =
        m1 ? std::vector<std::string>{"90", n5(n["20"]), n5(n["30"]), n5(n["40"]), n5(n["50"]), "00000"}
           : std::vector<std::string>{"90", std::to_string(n["20"]), std::to_string(n["21"]), "0"};
    for (size_t f = 1; f < wEsperado.size(); ++f)
      if (c90[f] != wEsperado[f])
        w.push_back("registro 90 campo " + std::to_string(f + 1) + ": \"" + c90[f] + "\", as linhas contam \"" +
                    wEsperado[f] + "\"");
    if (!m1 && (!Valor(c90[4]) || Centavos(c90[4]) != wSoma21))
      w.push_back("registro 90: total do lote \"" + c90[4] + "\" não é a soma dos registros 21");
  }
  return w;
}

}  // namespace escrita::teste
