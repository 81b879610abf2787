#include "support/EstruturaRessarcimentoSt.h"

#include <map>
#include <sstream>

namespace escrita::teste {

namespace EstruturaRessarcimentoSt_ {

// The kinds of field: digits (N), amount (V), date DDMMYYYY or empty (D), month MMYYYY (M), text (T).
struct TRegistroSt {
  const char* Campos;  // one letter per field
  int Largura;         // the widest text field
};

const std::map<std::string, TRegistroSt>& RegistrosSt(TArquivoSt prTipo) {
  static const std::map<std::string, TRegistroSt> cDrcst = {
      {"0000", {"TNDDNND", 18}}, {"2100", {"MVVVV", 0}}, {"2110", {"MTTVVVVVV", 250}},
      {"2130", {"MTTDVVV", 60}}, {"9999", {"N", 0}}};
  static const std::map<std::string, TRegistroSt> cCat42 = {
      {"0000", {"TNMN", 18}}, {"1050", {"TVVVVVV", 60}}, {"1100", {"TNNVVVV", 60}}, {"9999", {"N", 0}}};
  static const std::map<std::string, TRegistroSt> cAdrcst = {{"0000", {"TNDDNNDNNNN", 18}}, {"9999", {"N", 0}}};
  return prTipo == TArquivoSt::Drcst ? cDrcst : prTipo == TArquivoSt::Cat42 ? cCat42 : cAdrcst;
}

std::vector<std::string> CamposSt(const std::string& prLinha) {
  std::vector<std::string> w;
  std::string c;
  for (size_t i = 1; i < prLinha.size(); ++i) {
    if (prLinha[i] == '|') {
      w.push_back(c);
      c.clear();
    } else {
      c += prLinha[i];
    }
  }
  return w;
}

bool DigitosSt(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ValorSt(const std::string& s) {
  const size_t v = s.find(',');
  if (v == std::string::npos || s.size() - v != 3) return false;
  std::string i = s.substr(0, v);
  if (!i.empty() && i[0] == '-') i = i.substr(1);
  return DigitosSt(i) && DigitosSt(s.substr(v + 1));
}

bool DataSt(const std::string& s) {
  if (s.empty()) return true;
  if (s.size() != 8 || !DigitosSt(s)) return false;
  const int d = std::stoi(s.substr(0, 2)), m = std::stoi(s.substr(2, 2));
  return d >= 1 && d <= 31 && m >= 1 && m <= 12;
}

bool MesSt(const std::string& s) { return s.size() == 6 && DigitosSt(s) && std::stoi(s.substr(0, 2)) >= 1 && std::stoi(s.substr(0, 2)) <= 12; }

long long CentavosSt(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c != ',') d += c;
  return std::stoll(d);
}

std::vector<std::string> LinhasSt(const std::string& prTexto, std::vector<std::string>* prProblemas) {
  std::vector<std::string> w;
  size_t p = 0;
  while (p < prTexto.size()) {
    const size_t f = prTexto.find("\r\n", p);
    if (f == std::string::npos) {
      if (prProblemas) prProblemas->push_back("última linha sem CR LF");
      w.push_back(prTexto.substr(p));
      break;
    }
    w.push_back(prTexto.substr(p, f - p));
    p = f + 2;
  }
  return w;
}

}  // namespace EstruturaRessarcimentoSt_

std::vector<std::vector<std::string>> LinhasRessarcimentoSt(const std::string& prTexto, const std::string& prReg) {
  using namespace EstruturaRessarcimentoSt_;
  std::vector<std::vector<std::string>> w;
  for (const std::string& l : LinhasSt(prTexto, nullptr)) {
    std::vector<std::string> c = CamposSt(l);
    if (c.empty() || c[0] != prReg) continue;
    c.erase(c.begin());
    w.push_back(std::move(c));
  }
  return w;
}

std::vector<std::string> ProblemasEstruturaRessarcimentoSt(const std::string& prTexto, TArquivoSt prTipo) {
  using namespace EstruturaRessarcimentoSt_;
  std::vector<std::string> wProblemas;
  const std::vector<std::string> wLinhas = LinhasSt(prTexto, &wProblemas);
  if (wLinhas.empty()) return {"arquivo vazio"};
  const auto& r = RegistrosSt(prTipo);
  std::map<std::string, long long> wTotal2110Rest, wTotal2110Compl;
  std::map<std::string, std::pair<long long, long long>> w2100;
  for (size_t i = 0; i < wLinhas.size(); ++i) {
    const std::string& l = wLinhas[i];
    std::ostringstream n;
    n << "linha " << i + 1;
    if (l.size() < 2 || l.front() != '|' || l.back() != '|') {
      wProblemas.push_back(n.str() + ": não começa e termina com |");
      continue;
    }
    const std::vector<std::string> c = CamposSt(l);
    const std::string wReg = c.empty() ? std::string() : c[0];
    const auto k = r.find(wReg);
    if (k == r.end()) {
      wProblemas.push_back(n.str() + ": registro desconhecido \"" + wReg + "\"");
      continue;
    }
    n << " (" << wReg << ")";
    if ((i == 0) != (wReg == "0000")) wProblemas.push_back(n.str() + ": 0000 só na primeira linha");
    if ((i + 1 == wLinhas.size()) != (wReg == "9999")) wProblemas.push_back(n.str() + ": 9999 só na última linha");
    const std::string wTipos = k->second.Campos;
    if (c.size() - 1 != wTipos.size()) {
      wProblemas.push_back(n.str() + ": " + std::to_string(c.size() - 1) + " campos, o leiaute pede " +
                           std::to_string(wTipos.size()));
      continue;
    }
    for (size_t j = 0; j < wTipos.size(); ++j) {
      const std::string& v = c[j + 1];
      const char t = wTipos[j];
      const bool ok = t == 'N' ? DigitosSt(v) : t == 'V' ? ValorSt(v) : t == 'D' ? DataSt(v) : t == 'M' ? MesSt(v)
                                                                     : static_cast<int>(v.size()) <= k->second.Largura;
      if (!ok) wProblemas.push_back(n.str() + ": campo " + std::to_string(j + 2) + " inválido: \"" + v + "\"");
    }
    if (wReg == "9999" && DigitosSt(c[1]) && std::stoul(c[1]) != wLinhas.size())
      wProblemas.push_back(n.str() + ": " + c[1] + " linhas declaradas, o arquivo tem " + std::to_string(wLinhas.size()));
    if (prTipo == TArquivoSt::Drcst && wReg == "2110" && ValorSt(c[8]) && ValorSt(c[9])) {
      wTotal2110Rest[c[1]] += CentavosSt(c[8]);
      wTotal2110Compl[c[1]] += CentavosSt(c[9]);
    }
    if (prTipo == TArquivoSt::Drcst && wReg == "2100" && ValorSt(c[2]) && ValorSt(c[3]))
      w2100[c[1]] = {CentavosSt(c[2]), CentavosSt(c[3])};
  }
  for (const auto& [m, t] : w2100)
    if (t.first != wTotal2110Rest[m] || t.second != wTotal2110Compl[m])
      wProblemas.push_back("mês " + m + ": 2100 difere da soma dos 2110");
  return wProblemas;
}

}  // namespace escrita::teste
