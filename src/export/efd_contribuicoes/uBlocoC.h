#pragma once
// The writer of goods, consumer and utility documents (block C) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBlocoC : public TBlocoPadrao {
  KVT_CLASS(TBlocoC, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;

  // C001 (indicator 0 once an C010 was written), the writer's lines, C990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override {
    EnquadraBloco(prListaPrincipal, "C", FContaRegistros->GetQuantidadeReg("C010") > 0);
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
