#pragma once
// The connection module's routines for values read from outside files: amounts and rates written
// with a decimal comma or point, dates between their written forms, the IBGE codes of states and
// cities, the check digits of CNPJ and CPF, CSV lines and the automatic decoding of text files.
// Decimal commas are a fixed rule here, never the machine's locale.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita {

// The amount of a text with a decimal comma or point and no thousands mark ("1234,56", "1234.56");
// 0 for a blank text. Any other text raises EConvertError "'<texto>' não é um valor válido".
Currency fRetornaValor(std::string_view prTexto);

// A rate as a percentage: a value of 100 or more is taken as hundredths (500 -> 5), a value between
// 0 and 1 as a fraction (0.05 -> 5), any other as written (2.5 -> 2.5). The text form reads as
// fRetornaValor does (blank -> 0; not a number raises EConvertError).
Currency fRetornaAliq(Currency prValor);
Currency fRetornaAliq(std::string_view prTexto);

// A date from one written form to another: form 3 day/month/year ("05/03/2024", "5/3/2024"),
// form 0 eight digits year, month, day ("20240305"), form 1 year-month-day ("2024-03-05"), form 2
// eight digits day, month, year ("05032024"). A text that is not a valid date of the given form
// gives an empty text.
std::string GetStringToDataDWKVT(std::string_view prData, int prFormaDada, int prFormaDesejada);

// The last day of the month (1 to 12) of the year; 0 for a month outside 1 to 12.
int GetUltimoDiaMes(int prMes, int prAno);

// The state of a two-digit IBGE state code ("42" -> "SC"), empty when none; and the other way
// ("sc" -> "42").
std::string fRetornaUFPorCodIBGE(std::string_view prCodigo);
std::string fRetornaCodIGBEPorUF(std::string_view prUF);
// A six-digit IBGE city code with its check digit (seven digits); the text unchanged when it is
// not six digits.
std::string fDigitoValidadorIBGE(std::string_view prCodigo);

// Check digits: a CPF of 11 digits, a CNPJ (CGC) of 14 digits, either (the text's digits; a text
// with other characters than digits and punctuation is none).
bool fCPFCorreto(std::string_view prTexto);
bool fCGCCorreto(std::string_view prTexto);
bool fCNPJ_CPF_Correto(std::string_view prTexto);
// The digits of a CNPJ (14) or CPF (11) with their mask; any other text trimmed.
std::string fRetornaCNPJCPFFormatado(std::string_view prDigitos);

class TStringUtilsUnificado {
public:
  // The file's text decoded from its detected encoding (valid UTF-8 as UTF-8, otherwise
  // Windows-1252; a byte-order mark dropped). Raises Exception naming the file when it cannot be
  // read.
  static std::string retornaTextoDeArquivoDecodificadoAutomatico(const std::string& prArquivo);
};

}  // namespace escrita
