#pragma once
// The writer of block 0 of the EFD Contribuições file: the opening, the regime and the registries
// the other blocks reference.

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBloco0 : public TBlocoPadrao {
  KVT_CLASS(TBloco0, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;

  // Empties what the writer gathered for the company.
  void LimpaColecao() {}
};

}  // namespace escrita::contribuicoes
