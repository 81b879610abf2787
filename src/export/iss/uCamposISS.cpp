#include "export/iss/uCamposISS.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::iss {

std::string Inicio(std::string_view prTexto, int prTam) {
  if (Utf8Length(prTexto) <= prTam) return std::string(prTexto);
  return std::string(prTexto.substr(0, Utf8Offset(prTexto, prTam)));
}

std::string BrancosDireita(std::string_view prTexto, int prTam) {
  std::string w = Inicio(prTexto, prTam);
  const int n = Utf8Length(w);
  if (n < prTam) w.append(static_cast<size_t>(prTam - n), ' ');
  return w;
}

std::string PreencheEsquerda(std::string_view prTexto, int prTam, char prPreenche) {
  const int n = Utf8Length(prTexto);
  if (n >= prTam) return std::string(prTexto.substr(Utf8Offset(prTexto, n - prTam)));
  return std::string(static_cast<size_t>(prTam - n), prPreenche) + std::string(prTexto);
}

std::string Digitos(std::string_view prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

std::string Valor2(Currency prValor) { return StringReplace(FormatFloat("0.00", prValor), ",", ".", {rfReplaceAll}); }

std::string Valor4(Currency prValor) { return StringReplace(FormatFloat("0.0000", prValor), ",", ".", {rfReplaceAll}); }

std::string Centavos(Currency prValor, int prTam) { return PreencheEsquerda(Digitos(FormatFloat("0.00", prValor)), prTam, '0'); }

std::string EscapaXml(std::string_view prTexto) {
  std::string w;
  w.reserve(prTexto.size());
  for (char c : prTexto) switch (c) {
      case '&': w += "&amp;"; break;
      case '<': w += "&lt;"; break;
      case '>': w += "&gt;"; break;
      case '"': w += "&quot;"; break;
      case '\'': w += "&apos;"; break;
      default: w += c;
    }
  return w;
}

std::string AspasXml(std::string_view prTexto) { return "'" + EscapaXml(prTexto) + "'"; }

char TipoDocumento(std::string_view prDocumento) {
  const size_t n = Digitos(prDocumento).size();
  return n == 11 ? 'F' : n == 14 ? 'J' : ' ';
}

}  // namespace escrita::iss
