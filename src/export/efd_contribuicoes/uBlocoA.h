#pragma once
// The writer of services (block A) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBlocoA : public TBlocoPadrao {
  KVT_CLASS(TBlocoA, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;

  // A001 (indicator 0 once an A010 was written), the writer's lines, A990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override {
    EnquadraBloco(prListaPrincipal, "A", FContaRegistros->GetQuantidadeReg("A010") > 0);
  }
  // Empties what the writer gathered for the company.
  void LimpaColecao() {}
};

}  // namespace escrita::contribuicoes
