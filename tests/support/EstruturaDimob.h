#pragma once
// The structural check of a DIMOB file, written from the federal revenue's import layout of the
// declaration program, that every DIMOB export test runs on the bytes it got: the header first,
// one R01 next, then R02, R03 and R04 lines in that order, one T9 last; every line of its type's
// width ended by CR LF; only ASCII 32 to 126; the type, CNPJ and year the same on every record;
// each field of its kind (digits, dates ddmmyyyy or zeros, CPF/CNPJ of 11 or 14 digits, amounts,
// the yes/no flags, U or R, reserved blanks); the sequential of R02 to R04 running 1, 2, 3 within
// its type. The sequential has 7 digits from the year 2015 and 5 before, and every later field
// moves with it.
//
//   EXPECT_EQ(teste::ProblemasEstruturaDimob(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The problems found, one line each ("linha 3 (R02): 798 caracteres, o leiaute pede 799"); empty
// when the file is sound.
std::vector<std::string> ProblemasEstruturaDimob(const std::string& prBytes);

// A field of a DIMOB line by its name in the layout ("Valor da Operação", "Sequencial", "CEP", the
// months' "Aluguel 1" to "Aluguel 12", "Comissão 1", "Imposto 1" ...), for the line's type and
// year; throws when the type has no field of that name.
std::string CampoDimob(const std::string& prLinha, const std::string& prCampo);

}  // namespace escrita::teste
