#pragma once
// The fixed-width fields of a Sintegra line, written by the line base's fixed-width fields
// (core/uLinhaArquivoOficial.h, arquivo::fixo): a numeric field holds digits right-aligned and
// filled with zeros on the left, a text field is left-aligned and filled with blanks on the right;
// both are cut to their width. Widths count characters (the file is written in Windows-1252, one
// byte a character), never bytes of the UTF-8 text held here. The registers' layouts are in
// uLeiauteSintegra.h.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCampoSintegra {
public:
  // prTexto (the caller's digits) zero-filled on the left to prTamanho; a longer text keeps its
  // last prTamanho characters (the low-order digits of a number, the end of a document number).
  static std::string Numerico(std::string_view prTexto, int prTamanho);
  static std::string Numerico(long long prValor, int prTamanho);
  // prTexto blank-filled on the right to prTamanho; a longer text keeps its first prTamanho
  // characters. Characters Windows-1252 lacks take their closest form first, and control
  // characters (a line break typed in a registry) become blanks.
  static std::string Texto(std::string_view prTexto, int prTamanho);
  // An amount with two implied decimals, without sign or separators, zero-filled on the left
  // (12.5 in 4 positions: "1250"). False, with prSaida zero-filled to the width, when the amount is
  // negative or its digits do not fit: the line keeps its width and the caller reports the field.
  static bool Valor(Currency prValor, int prTamanho, std::string& prSaida);
  // The characters of a UTF-8 text.
  static int Caracteres(std::string_view prTexto);

  // The fields every register repeats: a CNPJ/CPF as 14 digits; a state registration without
  // punctuation, blank-filled to 14 ("ISENTO" kept); a UF blank-filled to 2 on the left (registers
  // 50 to 86) or on the right (88); a date AAAAMMDD (zeros without one); blanks and zeros.
  static std::string Cnpj(std::string_view prTexto);
  static std::string InscricaoEstadual(std::string_view prTexto);
  static std::string UF(std::string_view prTexto, bool prEsquerda);
  static std::string Data(TDateTime prData);
  static std::string Brancos(int prQtd) { return std::string(static_cast<size_t>(prQtd), ' '); }
  static std::string Zeros(int prQtd) { return std::string(static_cast<size_t>(prQtd), '0'); }
};

}  // namespace escrita
