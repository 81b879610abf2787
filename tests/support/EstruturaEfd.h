#pragma once
// The structural check of an EFD ICMS/IPI file, written from the official layout's register list,
// that every export test runs on the bytes it got: known registers with the field count of the
// period's layout, each child after its parent, blocks in the layout's order, every X001 telling
// whether its block has data and every X990 its lines, 9900 per register equal to its lines, 9990
// and 9999, participants, items and units declared in block 0 before use, Latin-1 text and CR LF.
//
//   EXPECT_EQ(teste::ProblemasEstruturaEfd(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The problems found, one line each ("linha 12: C170 com 36 campos, esperados 38"); empty when the
// file is sound.
std::vector<std::string> ProblemasEstruturaEfd(const std::string& prBytes);

// The problems of the file's bytes (an SPED file of either kind): lines ended by CR LF only, Latin-1
// text (no C1 control bytes, no UTF-8 sequences).
std::vector<std::string> ProblemasBytesEfd(const std::string& prBytes);

// The lines of the file without their CR LF.
std::vector<std::string> LinhasEfd(const std::string& prBytes);

// The fields of a line as the layout numbers them: field 1 is the register ("|C100|0|" gives "",
// "C100", "0", "").
std::vector<std::string> CamposEfd(const std::string& prLinha);

// The fields prCampos (numbered as CamposEfd numbers them) of each register prReg of the file, in the
// file's order, joined by "|"; "?" for a field the line does not have.
std::vector<std::string> CamposRegistrosEfd(const std::string& prBytes, const std::string& prReg,
                                            const std::vector<int>& prCampos);

}  // namespace escrita::teste
