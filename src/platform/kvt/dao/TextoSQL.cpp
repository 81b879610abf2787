#include "platform/kvt/dao/TextoSQL.h"

#include <algorithm>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

bool Letra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digito(char c) { return c >= '0' && c <= '9'; }

bool ParteValida(std::string_view prParte) {
  if (prParte.empty() || prParte.size() > 63 || !Letra(prParte[0])) return false;
  for (char c : prParte)
    if (!(Letra(c) || Digito(c) || c == '_' || c == '$')) return false;
  return true;
}

}  // namespace

bool IdentificadorSQLValido(std::string_view prNome) {
  size_t wPonto = prNome.find('.');
  if (wPonto == std::string_view::npos) return ParteValida(prNome);
  return ParteValida(prNome.substr(0, wPonto)) && ParteValida(prNome.substr(wPonto + 1));
}

TTextoSQL& TTextoSQL::operator<<(TTrecho prTrecho) {
  FTexto += prTrecho.Texto();
  return *this;
}

TTextoSQL& TTextoSQL::operator<<(const TTextoSQL& prTexto) {
  FTexto += prTexto.FTexto;
  return *this;
}

TTextoSQL& TTextoSQL::operator<<(Currency prValor) {
  FTexto += prValor.ToFixed(4, '.');
  return *this;
}

TTextoSQL& TTextoSQL::Inteiro(int64_t prValor) {
  FTexto += std::to_string(prValor);
  return *this;
}

TTextoSQL& TTextoSQL::Literal(std::string_view prTexto) {
  FTexto += QuotedStr(Utf8SomenteWin1252(prTexto));
  return *this;
}

TTextoSQL& TTextoSQL::Data(TDateTime prData) {
  if (prData.IsEmpty())
    FTexto += "null";
  else
    FTexto += "'" + FormatDateTime("yyyy-mm-dd", DateOf(prData)) + "'";
  return *this;
}

TTextoSQL& TTextoSQL::Identificador(std::string_view prNome) {
  if (!IdentificadorSQLValido(prNome))
    throw Exception("Nome inválido para um comando SQL: \"" + std::string(prNome) + "\".");
  FTexto += prNome;
  return *this;
}

TTextoSQL& TTextoSQL::Condicao(const TTextoSQL& prCondicao) {
  FTexto += FTexto.empty() ? "where " : " and ";
  FTexto += prCondicao.FTexto;
  return *this;
}

TTextoSQL& TTextoSQL::Troca(TTrecho prDe, TTrecho prPara) {
  const std::string_view wDe = prDe.Texto(), wPara = prPara.Texto();
  if (wDe.empty()) return *this;
  std::string w;
  size_t i = 0;
  for (size_t p; (p = FTexto.find(wDe, i)) != std::string::npos; i = p + wDe.size()) {
    w.append(FTexto, i, p - i);
    w += wPara;
  }
  w.append(FTexto, i, std::string::npos);
  FTexto = std::move(w);
  return *this;
}

std::vector<bool> TTextoSQL::LimitesEmLiteral() const {
  std::vector<bool> w(FTexto.size() + 1, false);
  bool wDentro = false;
  for (size_t i = 0; i < FTexto.size(); ++i) {
    w[i] = wDentro;
    if (FTexto[i] != '\'') continue;
    if (!wDentro) {
      wDentro = true;
    } else if (i + 1 < FTexto.size() && FTexto[i + 1] == '\'') {
      w[++i] = true;  // a doubled quote: both halves inside
    } else {
      wDentro = false;
    }
  }
  w[FTexto.size()] = wDentro;
  return w;
}

TTextoSQL TTextoSQL::Parte(size_t prInicio, size_t prTamanho) const {
  const size_t wInicio = std::min(prInicio, FTexto.size());
  const size_t wFim = wInicio + std::min(prTamanho, FTexto.size() - wInicio);
  const std::vector<bool> wLimites = LimitesEmLiteral();
  if (wLimites[wInicio] || wLimites[wFim])
    throw Exception("Trecho de comando SQL cortado dentro de um texto entre aspas.");
  TTextoSQL w;
  w.FTexto.assign(FTexto, wInicio, wFim - wInicio);
  return w;
}

}  // namespace escrita
