#pragma once
// The writer of financial institutions (block I) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBlocoI : public TBlocoPadrao {
  KVT_CLASS(TBlocoI, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;

  // I001 (indicator 0 once an I010 was written), the writer's lines, I990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override {
    EnquadraBloco(prListaPrincipal, "I", FContaRegistros->GetQuantidadeReg("I010") > 0);
  }
  // Empties what the writer gathered for the company.
  void LimpaColecao() {}
  // The block 1 writer this block feeds (not owned).
  void SetBloco1(TComponent* prValor) { FBloco1 = prValor; }
  TComponent* GetBloco1() const { return FBloco1; }

private:
  TComponent* FBloco1 = nullptr;  // not owned
};

}  // namespace escrita::contribuicoes
