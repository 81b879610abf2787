#pragma once
// The writer of financial institutions (block I) of the EFD Contribuições file: the establishment
// (I010) with its revenue (I100 to I399), gathered from the financial-institution entries.

#include <memory>

#include "export/efd_contribuicoes/uBlocoPadrao.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TBlocoI : public TBlocoPadrao {
  KVT_CLASS(TBlocoI, TBlocoPadrao)

public:
  TBlocoI(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoPadrao(AOwner, prDaoAgregado) { Cria(); }

  // I001 (indicator 0 once an I010 was written), the writer's lines, I990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override {
    EnquadraBloco(prListaPrincipal, "I", FContaRegistros->GetQuantidadeReg("I010") > 0);
  }
  // Empties what the writer gathered for the company.
  void LimpaColecao() { Cria(); }
  // The block 1 writer this block feeds (not owned).
  void SetBloco1(TComponent* prValor) { FBloco1 = prValor; }
  TComponent* GetBloco1() const { return FBloco1; }
  TListaObjetos& ListaI010() { return *FListaI010; }

private:
  void Cria() { FListaI010 = std::make_unique<TListaObjetos>(); }

  TComponent* FBloco1 = nullptr;  // not owned
  std::unique_ptr<TListaObjetos> FListaI010;
};

}  // namespace escrita::contribuicoes
