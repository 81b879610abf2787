#include "import/sintegra/uCampoSintegra.h"

#include <algorithm>
#include <string>

#include "platform/rtl/CorteTexto.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

int TCampoSintegra::Caracteres(std::string_view prTexto) { return Utf8Length(prTexto); }

std::string TCampoSintegra::Numerico(std::string_view prTexto, int prTamanho) {
  const int wQtd = Caracteres(prTexto);
  if (wQtd >= prTamanho) return std::string(prTexto.substr(Utf8Offset(prTexto, wQtd - prTamanho)));
  return std::string(static_cast<size_t>(prTamanho - wQtd), '0') + std::string(prTexto);
}

std::string TCampoSintegra::Numerico(long long prValor, int prTamanho) {
  return Numerico(std::to_string(prValor < 0 ? -prValor : prValor), prTamanho);
}

std::string TCampoSintegra::Texto(std::string_view prTexto, int prTamanho) {
  // The characters the file will hold (Windows-1252, others in their closest form), counted before
  // filling; a line break or other control character in a registry text would break the line.
  std::string w = Utf8SomenteWin1252(prTexto);
  for (char& c : w)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  const int wQtd = Caracteres(w);
  if (wQtd >= prTamanho) return CortaTextoUtf8(w, prTamanho);
  return w + std::string(static_cast<size_t>(prTamanho - wQtd), ' ');
}

bool TCampoSintegra::Valor(Currency prValor, int prTamanho, std::string& prSaida) {
  // Two decimals, rounded as the amount's text is (half away from zero), then digits only.
  const std::string wTexto = prValor.ToFixed(2, '.');
  std::string wDigitos;
  for (char c : wTexto)
    if (c >= '0' && c <= '9') wDigitos += c;
  if (prValor < Currency() || static_cast<int>(wDigitos.size()) > prTamanho) {
    prSaida.assign(static_cast<size_t>(prTamanho), '0');
    return false;
  }
  prSaida = Numerico(wDigitos, prTamanho);
  return true;
}

std::string TCampoSintegra::Cnpj(std::string_view prTexto) { return Numerico(SoNumeros(Trim(std::string(prTexto))), 14); }

std::string TCampoSintegra::InscricaoEstadual(std::string_view prTexto) {
  return Texto(TString_KVT::GetTiraTodosSinais(Trim(std::string(prTexto))), 14);
}

std::string TCampoSintegra::UF(std::string_view prTexto, bool prEsquerda) {
  std::string w = Texto(Trim(std::string(prTexto)), 2);
  if (prEsquerda) {
    const std::string t = Trim(w);
    w = std::string(2 - std::min<size_t>(t.size(), 2), ' ') + t;
  }
  return w;
}

std::string TCampoSintegra::Data(TDateTime prData) { return prData.IsEmpty() ? Zeros(8) : FormatDateTime("yyyymmdd", prData); }

}  // namespace escrita
