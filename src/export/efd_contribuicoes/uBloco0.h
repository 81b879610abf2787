#pragma once
// The writer of block 0 of the EFD Contribuições file: the opening, the regime and the registries
// the other blocks reference.

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBloco0 : public TBlocoPadrao {
  KVT_CLASS(TBloco0, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;

  // Empties what the writer gathered for the company; block P is exported again only when the
  // next company's opening asks for it.
  void LimpaColecao() { FExportaBlocoP = false; }
  // The revenue totals of register 0900, from zero for each company.
  void InicializaValoresReceitas() {
    FValorRecBrutaBlocoA = FValorRecBrutaBlocoC = FValorRecBrutaBlocoD = FValorRecBrutaBlocoF = Currency();
    FValorRecBrutaBlocoI = FValorRecBrutaBloco1_RET = Currency();
  }

  // The company's file carries block P (its opening declared register 0145).
  bool FExportaBlocoP = false;
  Currency FValorRecBrutaBlocoA, FValorRecBrutaBlocoC, FValorRecBrutaBlocoD, FValorRecBrutaBlocoF;
  Currency FValorRecBrutaBlocoI, FValorRecBrutaBloco1_RET;
};

}  // namespace escrita::contribuicoes
