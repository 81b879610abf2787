// The dates and the lists of companies of the command line, read the same way by every command.

#include <algorithm>
#include <string>
#include <vector>

#include "Comandos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

const char* const cFormatoData = "AAAA-MM-DD ou DD/MM/AAAA";

TDateTime LeDataComando(const std::string& prOpcao, const std::string& prTexto, int prAnoMinimo) {
  const std::string t = Trim(prTexto);
  int d = 0, m = 0, a = 0;
  bool wOk = false;
  auto Digitos = [&](size_t prIni, size_t prQtd) {
    return t.substr(prIni, prQtd).find_first_not_of("0123456789") == std::string::npos;
  };
  if (t.size() == 10 && t[4] == '-' && t[7] == '-' && Digitos(0, 4) && Digitos(5, 2) && Digitos(8, 2))
    wOk = TryStrToInt(t.substr(0, 4), a) && TryStrToInt(t.substr(5, 2), m) && TryStrToInt(t.substr(8, 2), d);
  else if (t.size() == 10 && t[2] == '/' && t[5] == '/' && Digitos(0, 2) && Digitos(3, 2) && Digitos(6, 4))
    wOk = TryStrToInt(t.substr(0, 2), d) && TryStrToInt(t.substr(3, 2), m) && TryStrToInt(t.substr(6, 4), a);
  TDateTime r;
  if (!wOk || a < prAnoMinimo || a > 2099 || !TryEncodeDate(a, m, d, r))
    throw EUsoComando("Data inválida em " + prOpcao + ": \"" + t + "\" (use " + cFormatoData + ", de " +
                      std::to_string(prAnoMinimo) + " em diante).");
  return r;
}

int LeCodigo(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, const std::string& prDescricao) {
  const auto it = prOpcoes.find(prOpcao);
  if (it == prOpcoes.end()) return 0;
  const std::string t = Trim(it->second);
  int v = 0;
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(t, v) || v < 1)
    throw EUsoComando(prDescricao + " inválido: \"" + it->second + "\".");
  return v;
}

int LeEmpresa(const TValoresOpcoes& prOpcoes, const std::string& prOpcao) {
  const int v = LeCodigo(prOpcoes, prOpcao, "Código de empresa");
  if (v < 1) throw EUsoComando("Informe " + prOpcao + ".");
  return v;
}

std::vector<int> LeEmpresas(const std::string& prTexto) {
  std::vector<int> w;
  std::vector<std::string> wPartes{""};
  for (char c : prTexto) {
    if (c == ',') wPartes.emplace_back();
    else wPartes.back() += c;
  }
  for (const std::string& wParte : wPartes) {
    int wCod = 0;
    if (!TryStrToInt(Trim(wParte), wCod) || wCod <= 0) throw EUsoComando("Código de empresa inválido: \"" + Trim(wParte) + "\".");
    if (std::find(w.begin(), w.end(), wCod) == w.end()) w.push_back(wCod);
  }
  if (w.empty()) throw EUsoComando("Nenhuma empresa informada.");
  return w;
}

}  // namespace escrita::app
