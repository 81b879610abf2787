#include "platform/rtl/ValorArquivo.h"

#include <limits>

#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace ValorArquivo_ {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks and control characters around it.
std::string_view SemBrancos(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace ValorArquivo_

TLeituraValor LeValorArquivo(std::string_view prTexto, Currency& prValor) {
  using namespace ValorArquivo_;
  const std::string_view w = SemBrancos(prTexto);
  if (w.empty()) {
    prValor = Currency();
    return lvVazio;
  }
  size_t i = (w.front() == '-' || w.front() == '+') ? 1 : 0;
  size_t wDigitos = 0, wSeparadores = 0;
  for (; i < w.size(); ++i) {
    if (EhDigito(w[i]))
      ++wDigitos;
    else if (w[i] == '.' || w[i] == ',')
      ++wSeparadores;
    else
      return lvNaoNumerico;
  }
  if (wDigitos == 0 || wSeparadores > 1) return lvNaoNumerico;
  // The grammar is a part of Currency's: what fails now is the range.
  Currency v;
  if (!Currency::TryParse(w, v)) return lvForaDoLimite;
  prValor = v;
  return lvValido;
}

TLeituraValor LeInteiroArquivo(std::string_view prTexto, int& prValor) {
  using namespace ValorArquivo_;
  const std::string_view w = SemBrancos(prTexto);
  if (w.empty()) {
    prValor = 0;
    return lvVazio;
  }
  const bool wNegativo = w.front() == '-';
  size_t i = (w.front() == '-' || w.front() == '+') ? 1 : 0;
  if (i == w.size()) return lvNaoNumerico;
  long long wValor = 0;
  bool wExcede = false;
  for (; i < w.size(); ++i) {
    if (!EhDigito(w[i])) return lvNaoNumerico;
    if (!wExcede) {
      wValor = wValor * 10 + (w[i] - '0');
      if (wValor > static_cast<long long>(std::numeric_limits<int>::max()) + 1) wExcede = true;
    }
  }
  if (wNegativo) wValor = -wValor;
  if (wExcede || wValor > std::numeric_limits<int>::max() || wValor < std::numeric_limits<int>::min())
    return lvForaDoLimite;
  prValor = static_cast<int>(wValor);
  return lvValido;
}

std::string TrechoDoCampo(std::string_view prTexto) {
  constexpr int cMaximo = 30;
  if (prTexto.size() <= static_cast<size_t>(cMaximo) || Length(prTexto) <= cMaximo) return std::string(prTexto);
  return Copy(prTexto, 1, cMaximo) + "...";
}

std::string MotivoCampoRecusado(TLeituraValor prLeitura, std::string_view prCampo, std::string_view prTexto) {
  const std::string wCampo = " no campo " + std::string(prCampo);
  switch (prLeitura) {
    case lvVazio:
      return "Valor não informado" + wCampo;
    case lvNaoNumerico:
      return "Valor não numérico" + wCampo + ": " + TrechoDoCampo(prTexto);
    case lvForaDoLimite:
      return "Valor fora do limite" + wCampo + ": " + TrechoDoCampo(prTexto);
    default:
      return std::string();
  }
}

}  // namespace escrita
