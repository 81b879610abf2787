#include "support/EstruturaGiaSp.h"

#include <map>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {

namespace EstruturaGiaSp_ {

// The width of each register of the layout, in characters.
const std::map<std::string, int>& Larguras() {
  static const std::map<std::string, int> w{{"01", 30}, {"05", 165}, {"10", 147}, {"14", 144},
                                            {"18", 53}, {"20", 439}, {"25", 29},  {"26", 50},
                                            {"27", 38}, {"28", 29},  {"30", 24},  {"31", 17}};
  return w;
}

// The register's group in the order of the file: a line may not follow one of a later group.
int Grupo(const std::string& prCR) {
  if (prCR == "01") return 0;
  if (prCR == "05") return 1;
  if (prCR == "10" || prCR == "14" || prCR == "18") return 2;
  if (prCR == "20" || prCR == "25" || prCR == "26" || prCR == "27" || prCR == "28") return 3;
  if (prCR == "30") return 4;
  return 5;
}

bool Digitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace EstruturaGiaSp_

using namespace EstruturaGiaSp_;

std::vector<std::string> LinhasGiaSp(const std::string& prBytes) {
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

std::string CampoGiaSp(const std::string& prLinha, int prIni, int prTamanho) { return Copy(prLinha, prIni, prTamanho); }

std::vector<std::string> ProblemasEstruturaGiaSp(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("o arquivo não termina em CR LF");
  const std::vector<std::string> l = LinhasGiaSp(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  // Counts declared by a parent line, checked when the parent's children end.
  struct TConta {
    size_t Linha;
    int Posicao;
    std::string Filho;
    int Achados = 0;
  };
  std::vector<TConta> w05, w10, w14, w20;
  int wGrupo = 0;
  int n01 = 0, n05 = 0;
  auto Fecha = [&](std::vector<TConta>& prContas) {
    for (const TConta& c : prContas) {
      if (c.Filho == "18" && CampoGiaSp(l[c.Linha], 140, 1) != (c.Achados > 0 ? "1" : "0"))
        p.push_back(Linha(c.Linha) + "indicador de CR 18 \"" + CampoGiaSp(l[c.Linha], 140, 1) + "\" com " +
                    std::to_string(c.Achados) + " CR 18");
      const std::string d = CampoGiaSp(l[c.Linha], c.Posicao, 4);
      if (!Digitos(d) || std::stoi(d) != c.Achados)
        p.push_back(Linha(c.Linha) + "quantidade de CR " + c.Filho + " \"" + d + "\", no arquivo " +
                    std::to_string(c.Achados));
    }
    prContas.clear();
  };
  auto Conta = [](std::vector<TConta>& prContas, const std::string& prFilho) {
    for (TConta& c : prContas)
      if (c.Filho == prFilho) ++c.Achados;
  };
  for (size_t i = 0; i < l.size(); ++i) {
    const std::string cr = Copy(l[i], 1, 2);
    auto f = Larguras().find(cr);
    if (f == Larguras().end()) {
      p.push_back(Linha(i) + "registro desconhecido \"" + cr + "\"");
      continue;
    }
    if (Length(l[i]) != f->second)
      p.push_back(Linha(i) + "CR " + cr + " de " + std::to_string(Length(l[i])) + " caracteres (o leiaute pede " +
                  std::to_string(f->second) + ")");
    const int g = Grupo(cr);
    if (g < wGrupo) p.push_back(Linha(i) + "CR " + cr + " fora da ordem do leiaute");
    wGrupo = std::max(wGrupo, g);
    if (i == 0 && cr != "01") p.push_back(Linha(i) + "o arquivo não começa pelo CR 01");
    if (cr == "01") {
      ++n01;
      if (CampoGiaSp(l[i], 23, 4) != "0210") p.push_back(Linha(i) + "versão do leiaute diferente de 0210");
      w05.push_back({i, 27, "05"});
    } else if (cr == "05") {
      ++n05;
      Conta(w05, "05");
      if (i != 1) p.push_back(Linha(i) + "o CR 05 não segue o CR 01");
      w10 = {};
      for (auto [pos, filho] : std::vector<std::pair<int, std::string>>{
               {146, "07"}, {150, "10"}, {154, "20"}, {158, "30"}, {162, "31"}})
        w20.push_back({i, pos, filho});  // the header's counts, closed at the end
    } else if (cr == "10") {
      Fecha(w14);
      Fecha(w10);
      Conta(w20, "10");
      if (!Digitos(CampoGiaSp(l[i], 9, 135))) p.push_back(Linha(i) + "valores do CR 10 com caracteres não numéricos");
      w10.push_back({i, 144, "14"});
    } else if (cr == "14") {
      Fecha(w14);
      Conta(w10, "14");
      if (w10.empty()) p.push_back(Linha(i) + "CR 14 sem o seu CR 10");
      if (!Digitos(CampoGiaSp(l[i], 5, 135))) p.push_back(Linha(i) + "valores do CR 14 com caracteres não numéricos");
      w14.push_back({i, 141, "18"});
    } else if (cr == "18") {
      Conta(w14, "18");
      if (w14.empty()) p.push_back(Linha(i) + "CR 18 sem o seu CR 14");
    } else if (cr == "20") {
      Fecha(w14);
      Fecha(w10);
      Conta(w20, "20");
      // A new CR 20 closes the previous one's children.
      std::vector<TConta> wCab, wFilhos;
      for (const TConta& c : w20) (c.Linha == 1 ? wCab : wFilhos).push_back(c);
      Fecha(wFilhos);
      w20 = wCab;
      for (auto [pos, filho] :
           std::vector<std::pair<int, std::string>>{{424, "25"}, {428, "26"}, {432, "27"}, {436, "28"}})
        w20.push_back({i, pos, filho});
    } else if (cr == "25" || cr == "26" || cr == "27" || cr == "28") {
      Conta(w20, cr);
    } else if (cr == "30" || cr == "31") {
      Fecha(w14);
      Fecha(w10);
      Conta(w20, cr);
    }
  }
  Fecha(w14);
  Fecha(w10);
  Fecha(w20);
  Fecha(w05);
  if (n01 != 1) p.push_back("CR 01 " + std::to_string(n01) + " vez(es)");
  if (n05 != 1) p.push_back("CR 05 " + std::to_string(n05) + " vez(es)");
  return p;
}

}  // namespace escrita::teste
