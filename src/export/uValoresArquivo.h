#pragma once
// Amounts as the official text files write them: decimal comma, no grouping, a fixed number of
// places, rounded half away from zero as the database's cast to fewer places rounds (the lines a
// procedure used to write and the ones the program writes from the same values agree).

#include <cstdint>
#include <string>

namespace escrita::arquivo {

// Appends prValor, a number of prCasas decimal places held as an integer (12345 with 2: "123,45";
// -5 with 2: "-0,05").
void AcrescentaEscalado(std::string& prLinha, int64_t prValor, int prCasas);
// Appends a value of four decimal places held as an integer (as a currency value keeps it) rounded
// to prCasas places, 0 to 4.
void AcrescentaQuatroCasas(std::string& prLinha, int64_t prQuatroCasas, int prCasas);

}  // namespace escrita::arquivo
