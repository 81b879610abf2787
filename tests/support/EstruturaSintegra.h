#pragma once
// The structural check of a Sintegra file (Convênio ICMS 57/95), written from the official
// layout's register list, that every Sintegra export test runs on the bytes it got: known register
// types in the layout's order, 10 and 11 first and once each, every line of 126 characters ended
// by CR LF (the last one too), Windows-1252 text, the numeric fields and dates of registers 10,
// 11 and 90 valid, register 10's period one whole month, register 90's pairs equal to the lines of
// each type, its total to all lines and its last position to its own lines.
//
//   EXPECT_EQ(teste::ProblemasEstruturaSintegra(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The problems found, one line each ("linha 3: 127 caracteres"); empty when the file is sound.
std::vector<std::string> ProblemasEstruturaSintegra(const std::string& prBytes);

// The lines of the file (as UTF-8) without their CR LF.
std::vector<std::string> LinhasSintegra(const std::string& prBytes);

// The characters prIni to prFim (from 1, both included) of a line of LinhasSintegra, as the
// layout gives a field's positions.
std::string CampoSintegra(const std::string& prLinha, int prIni, int prFim);

}  // namespace escrita::teste
