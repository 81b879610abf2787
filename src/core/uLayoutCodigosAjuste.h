#pragma once
// Checks of the official adjustment-code files (text tables published by the states): the code's
// prefix (characters 3 and 4) and the validity dates ddmmyyyy. The files come from outside: a
// field that fails these checks never reaches a statement.

#include <string>
#include <string_view>

namespace escrita {

// Characters 3 and 4 of the code are two digits.
bool PrefixoCodigoAjusteValido(std::string_view prCodigo);
// The prefix as a number (characters 3 and 4); -1 when they are not two digits.
int PrefixoCodigoAjuste(std::string_view prCodigo);

// A date ddmmyyyy of a real day.
bool DataDDMMAAAAValida(std::string_view prData);
// The date ddmmyyyy as yyyy-mm-dd, or as mm-dd-yyyy; empty when the text is not a valid date.
std::string DataDDMMAAAAParaAAAAMMDD(std::string_view prData);
std::string DataDDMMAAAAParaMMDDAAAA(std::string_view prData);

}  // namespace escrita
