#pragma once
// The CPF or CNPJ of a participant named by a plan file: reduced to its digits and compared with the
// registry's by its digits, whether either writes it with its dots, slash and dash or not.

#include <string>
#include <string_view>

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// The digits of a CPF (11) or a CNPJ (14) typed with or without its dots, slash, dash and blanks;
// empty for any other text.
std::string DigitosCPFCNPJ(std::string_view prTexto);

// The condition "the CPF/CNPJ column prColuna (a column name, e.g. "T.BDCGCTER") holds the digits
// prDigitos", the digits as a quoted value.
TTextoSQL CondicaoDigitosCPFCNPJ(std::string_view prColuna, const std::string& prDigitos);

}  // namespace escrita
