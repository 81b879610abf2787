#pragma once
// The structural check of a GIA-SP pre-formatted file (layout "0210" of the state's GIA program),
// written from the layout's register list, that every GIA-SP export test runs on the bytes it got:
// every line ended by CR LF, Windows-1252, of its register's width in characters (CR 01 30, 05 165,
// 10 147, 14 144, 18 53, 20 439, 25 29, 26 50, 27 38, 28 29, 30 24, 31 17); CR 01 first and once,
// one CR 05 after it; the registers in the layout's order (10 with its 14 and each 14 with its 18;
// then 20 with its 25 to 28; then 30; then 31); amounts and counts all digits; and every count equal
// to the lines it counts: CR 01 the CR 05, CR 05 the CR 07 (none), 10, 20, 30 and 31, CR 10 its CR
// 14, CR 14 its CR 18 (with the flag "1" exactly when it has some), CR 20 its CR 25, 26, 27 and 28.
//
//   EXPECT_EQ(teste::ProblemasEstruturaGiaSp(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The problems found, one line each ("linha 3: CR 10 de 146 caracteres"); empty when the file is sound.
std::vector<std::string> ProblemasEstruturaGiaSp(const std::string& prBytes);

// The lines of the file (as UTF-8) without their CR LF.
std::vector<std::string> LinhasGiaSp(const std::string& prBytes);

// The characters from prIni (from 1), prTamanho of them, of a line of LinhasGiaSp.
std::string CampoGiaSp(const std::string& prLinha, int prIni, int prTamanho);

}  // namespace escrita::teste
