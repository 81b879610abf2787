#pragma once
// Numbers read from the fields of imported files. A field that is not a number, or a number the
// program cannot hold, is refused with its reason: it is never taken as 0.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"

namespace escrita {

// How a field reads.
enum TLeituraValor : int {
  lvValido,        // a number within the range
  lvVazio,         // nothing but blanks: the caller decides whether that is 0 or a fault
  lvNaoNumerico,   // anything else than a number
  lvForaDoLimite   // a number beyond the range (of Currency, or of the integer asked for)
};

// An amount or a percentage: blanks around it, an optional sign, digits with at most one decimal
// separator ("." or ","), nothing else (no thousands grouping, no exponent). More than four
// decimals round half to even. prValor is set (0 when empty) unless the field is refused.
TLeituraValor LeValorArquivo(std::string_view prTexto, Currency& prValor);

// A whole number: blanks around it, an optional sign and digits only; within the int range.
TLeituraValor LeInteiroArquivo(std::string_view prTexto, int& prValor);

// The field's text as a message shows it: at most 30 characters, "..." when cut.
std::string TrechoDoCampo(std::string_view prTexto);

// The reason a field was refused, naming the field: "Valor não numérico no campo base do ICMS:
// 12a.34", "Valor fora do limite no campo ...: 999...", "Valor não informado no campo ..." (lvVazio);
// empty for lvValido.
std::string MotivoCampoRecusado(TLeituraValor prLeitura, std::string_view prCampo, std::string_view prTexto);

}  // namespace escrita
