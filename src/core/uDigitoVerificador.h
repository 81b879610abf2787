#pragma once
// Check digits of the numbers a fiscal document carries: a CNPJ (14 digits), a CPF (11) and an
// access key of NF-e, CT-e and their kin (44), each by modulus 11 over the characters before it.

#include <string>
#include <string_view>

namespace escrita {

// The check digit ('0' to '9') of an access key's first 43 characters: weights 2 to 9 from the
// last leftwards, a letter counting its code less that of '0'; remainders 0 and 1 give '0'.
char DigitoChaveAcesso(std::string_view prChave43);

// Why a document's number fails: "<prCampo> "<number>" com dígito verificador errado" when
// prNumero (with or without its punctuation) is 11, 14 or 44 digits (a CNPJ's first twelve and a
// key's may be letters) whose check digits disagree;
// "" when they agree, when it is empty or all zeros (no number given), or when it is not of those
// sizes of digits (a number of another kind is judged by whoever reads it).
std::string DigitoVerificadorErrado(std::string_view prCampo, std::string_view prNumero);

}  // namespace escrita
