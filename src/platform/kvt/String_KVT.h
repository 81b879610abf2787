#pragma once
// The framework's text routines the official-file writers use: patterns with %d and %s places,
// zero-filled numbers, signs and digits, telephone numbers and CNPJ/CPF masks. Positions and
// lengths count characters (see StrUtils.h).

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace escrita {

// The pattern with each %d and %s place replaced, in order, by the next value as text ("%%" is a
// percent sign). A pattern with more places than values raises Exception (a fault of the caller),
// as do values left over.
std::string Format_KVT(const std::string& prPadrao, const std::vector<Variant>& prValores);

// The value rounded to prDecimais places (half away from zero, as the framework rounds).
Currency ArredondaKVT(Currency prValor, int prDecimais);

class TString_KVT {
public:
  // The value with prDecimais decimals (decimal comma), left-filled with zeros to prTamanho
  // characters; a negative value keeps its minus sign in front of the zeros. GetStrZero(18, 3, 0)
  // is "018"; GetStrZero(7.5, 6, 2) is "007,50".
  static std::string GetStrZero(Currency prValor, int prTamanho, int prDecimais);
  // Without punctuation signs (dots, commas, slashes, hyphens, parentheses, blanks and the like).
  static std::string GetTiraTodosSinais(const std::string& prTexto);
  // Its digits only.
  static std::string GetRetornaSoNumeros(const std::string& prTexto);
  // True when the text is not empty and holds digits only.
  static bool GetSoNumeros(const std::string& prTexto);
  // Every occurrence of prDe replaced by prPara (prFlag: without regard to case).
  static std::string GetStrTran(const std::string& prTexto, const std::string& prDe, const std::string& prPara,
                                bool prFlag = false);
  // 1-based position of the last prSimbolo in the text; 0 when absent.
  static int GetPosicaoUltimoSimbolo(const std::string& prTexto, char prSimbolo);
  static std::string GetReplicate(const std::string& prTexto, int prVezes);
  static std::string GetIntToStrKVT(int64_t prValor);
  // The pieces of the text between the separators, in order (an empty text gives one empty piece;
  // "a,,b" gives "a", "", "b").
  static std::vector<std::string> Split(const std::string& prTexto, char prSeparador);
};

class TStrings_Padrao_KVT_Unificado {
public:
  // The text left-filled with prCaracter to prTamanho characters (a longer text stays whole).
  static std::string GetPreencheEsquerda(const std::string& prTexto, int prTamanho, char prCaracter);
  static std::string GetRetornaSoNumeros(const std::string& prTexto) { return TString_KVT::GetRetornaSoNumeros(prTexto); }
  // How many times prPedaco occurs in the text (occurrences do not overlap; 0 for an empty piece).
  static int GetNVezes(const std::string& prTexto, const std::string& prPedaco);
  // The pieces of the text between the separators, in order, empty ones kept (as TString_KVT::Split).
  static std::vector<std::string> Split(const std::string& prTexto, char prSeparador) {
    return TString_KVT::Split(prTexto, prSeparador);
  }
  // The fields of a CSV line, from position 0: separated by prSeparador; a field that starts with a
  // double quote runs to the closing quote (separators inside it are text, a doubled quote is one
  // quote) and is given without its quotes. An empty line gives no field; a line ending in the
  // separator ends with an empty field. The line end (CR, LF) is not part of the last field.
  static std::vector<std::string> GetQuebraLinhaCSV(const std::string& prLinha, char prSeparador = ',');
};

class TDigitosTelefone {
public:
  // The telephone number's digits only, reduced to its last prDigitos (8 or 9) digits; shorter
  // numbers stay whole. prSeparador is a character the caller's number may carry (removed like any
  // other sign).
  static std::string GetFone(const std::string& prNumero, const std::string& prSeparador, int prDigitos);
};

class TCNPJ_CPF_CEI_CAEPF_KVT {
public:
  // The document's digits with its mask: 14 digits a CNPJ ("11.222.333/0001-81"; of letters and
  // digits "12.ABC.345/01DE-35"), 11 a CPF ("123.456.789-09"), 12 a CEI ("12.345.67890/12"); any
  // other text as it is, trimmed.
  static std::string GetMascara_CCNPJ_CCPF_CCEI_CAEPF(const std::string& prTexto);
  // A CNPJ or CPF as the registries keep it (masked); any other text trimmed.
  static std::string TrataCPFCNPJ(const std::string& prTexto);
  // The document without its punctuation, as the official files write it and as two documents are
  // compared: a CNPJ of letters and digits (with or without its mask) its 14 characters, letters
  // upper-cased ("12.abc.345/01DE-35" -> "12ABC34501DE35"); any other text its digits.
  static std::string SemPontuacao(const std::string& prTexto);
  // Whether the text is a CNPJ (14 digits, or twelve upper-case letters and digits and two check
  // digits) or a CPF (11 digits) whose check digits agree; a text with anything else, or with every
  // character the same, is none.
  static bool IsCPFCNPJValido(const std::string& prTexto);
};

// Postcodes.
class TCEP {
public:
  // The postcode's digits in the mask "99999-999", as far as they go: "12345678" -> "12345-678",
  // "12345" -> "12345-", "123" -> "123", "" -> ""; digits beyond the eighth are left out.
  static std::string GetMascaraCEP(const std::string& prCEP);
};

}  // namespace escrita
