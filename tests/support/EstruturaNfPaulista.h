#pragma once
// The structural check of an NF Paulista file, run by every test on the bytes it got: every line
// ended by CR LF and readable as Windows-1252; the model read from the header (10 with version
// "1,00": model 1/1A; "1.00": model 2); only the record codes of the model, each with its number of
// fields (model 1: 10 5, 20 24, 30 12, 40 15, 50 18, 90 6; model 2: 10 5, 20 36, 21 9, 90 5); one 10
// first and one 90 last; model 1: a register 20 "C" alone, a register 20 "I" followed by its 30s, one
// 40 and one 50; model 2: each 20 followed by its 21s numbered 1, 2, 3...; amounts written "1234,50";
// and register 90's counts equal to the lines they count (model 1: 20, 30, 40, 50 in five digits
// and "00000"; model 2: 20, 21, "0" and the sum of the 21 values).
//
//   EXPECT_EQ(teste::ProblemasEstruturaNfPaulista(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The problems found, one line each ("linha 3: registro 30 com 11 campos"); empty when the file is sound.
std::vector<std::string> ProblemasEstruturaNfPaulista(const std::string& prBytes);

// The lines of the file (as UTF-8) without their CR LF.
std::vector<std::string> LinhasNfPaulista(const std::string& prBytes);

// The fields of a line (field 1 is the record code).
std::vector<std::string> CamposNfPaulista(const std::string& prLinha);

}  // namespace escrita::teste
