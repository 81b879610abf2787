#pragma once
// The structural check of an e-CredAc file (the state's layout of the accumulated-credit statement:
// blocks 0, 5 and 9 of delimited registers), run by every test on the bytes it got: every line ended
// by CR LF, readable as Windows-1252, begun and ended by "|"; only the layout's registers, each with
// its number of fields (0000 10, 0001 2, 0150 14, 0300 11, 0990 2, 5001 2, 5315 9, 5325 6, 5990 2,
// 9001 2, 9900 3, 9990 2, 9999 2); 0000 first and 9999 last, the blocks in order (0, 5, 9), each
// opened by its x001 and closed by its x990 with the count of its lines; 0000's period MMYYYY and a
// purpose 1 to 4; 5325 only under a 5315; dates DDMMYYYY and amounts "1234,50"; each 5325's framing
// and each 5315's participant declared in 0300 and 0150; 9900 counting each register of the file
// once, 9990 the lines of block 9 and 9999 the lines of the file.
//
//   EXPECT_EQ(teste::ProblemasEstruturaECredAc(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The problems found, one line each ("linha 3: registro 5315 com 8 campos"); empty when sound.
std::vector<std::string> ProblemasEstruturaECredAc(const std::string& prBytes);

// The lines of a delimited file (as UTF-8) without their CR LF.
std::vector<std::string> LinhasECredAc(const std::string& prBytes);

// The fields of a line without the leading and closing "|" (field 1 is the register).
std::vector<std::string> CamposECredAc(const std::string& prLinha);

}  // namespace escrita::teste
