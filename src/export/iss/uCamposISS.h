#pragma once
// Field forms of the municipal ISS files, one routine per form: widths count characters (UTF-8 text
// inside the program), amounts come from Currency through the platform's FormatFloat, never the locale.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"

namespace escrita::iss {

// Left-aligned, blank-filled on the right, cut to prTam characters.
std::string BrancosDireita(std::string_view prTexto, int prTam);
// Right-aligned, filled on the left with prPreenche, keeping the rightmost prTam characters.
std::string PreencheEsquerda(std::string_view prTexto, int prTam, char prPreenche);
// The digits of the text only.
std::string Digitos(std::string_view prTexto);
// The first prTam characters.
std::string Inicio(std::string_view prTexto, int prTam);
// The amount with two decimals and a point, no grouping, the minus sign kept (1234.50, -1234.50).
std::string Valor2(Currency prValor);
// The same with four decimals (2.5000).
std::string Valor4(Currency prValor);
// The digits of the amount with two decimals (cents), zero-filled to prTam; the caller refuses
// negative amounts first.
std::string Centavos(Currency prValor, int prTam);
// The text with "&", "<", ">", '"' and "'" written as XML references, for element text and for
// attribute values between either quote.
std::string EscapaXml(std::string_view prTexto);
// An attribute value between single quotes, escaped.
std::string AspasXml(std::string_view prTexto);
// A participant's document by its digits: 'F' a CPF (11), 'J' a CNPJ (14), ' ' anything else.
char TipoDocumento(std::string_view prDocumento);

}  // namespace escrita::iss
