#pragma once
// The structural check of an EFD Contribuições file, written from the official layout's register
// list, that every export test of that file runs on the bytes it got: known registers with the
// field count of the file's layout version (0000's COD_VER), each child after its parent, blocks
// in the layout's order (0, A, C, D, F, I, M, P, 1, 9), every X001 telling whether its block has
// data and every X990 its lines, 9900 per register equal to its lines, 9990 and 9999; the
// participants, items, units, natures and texts a document line names declared under the 0140 of
// the establishment of its X010, each once there; accounts declared in 0500; a cancelled C100 with
// its identification only; C175 only under an NFC-e and C170 never; Latin-1 text and CR LF.
//
//   EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The problems found, one line each ("linha 12: C170 com 36 campos, esperados 37"); empty when the
// file is sound.
std::vector<std::string> ProblemasEstruturaEfdContribuicoes(const std::string& prBytes);

}  // namespace escrita::teste
