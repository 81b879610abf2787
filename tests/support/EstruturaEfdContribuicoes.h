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

#include <map>
#include <set>
#include <string>
#include <vector>

namespace escrita::teste {

// The participants of one establishment of a file: the codes its 0150 declare under its 0140, and
// the codes the document registers under its X010 name (COD_PART of A100, C100, C395, C500, D100,
// D500, F100). A participant is declared only when a register names it.
struct TParticipantesEstabelecimento {
  std::set<std::string> Declarados, Citados;
  bool operator==(const TParticipantesEstabelecimento&) const = default;
};
// By the establishment's CNPJ (0140 and X010).
std::map<std::string, TParticipantesEstabelecimento> ParticipantesEfdContribuicoes(const std::string& prBytes);

// The problems found, one line each ("linha 12: C170 com 36 campos, esperados 37"); empty when the
// file is sound.
std::vector<std::string> ProblemasEstruturaEfdContribuicoes(const std::string& prBytes);

}  // namespace escrita::teste
