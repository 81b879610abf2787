#pragma once
// The writer of the contribution on gross revenue (block P) of the EFD Contribuições file: the
// establishments with their activities (P010/P100) and the contribution by period with its
// adjustments (P200/P210), gathered from the block P generation and its adjustments.

#include <memory>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TBlocoP : public TBlocoMemory {
  KVT_CLASS(TBlocoP, TBlocoMemory)

public:
  TBlocoP(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
    SetTipoRegistro("P");
    Cria();
  }
  void DestroyCollection() override {
    FListaP010.reset();
    FListaP200.reset();
    FVARIACAO_RECEITA.reset();
  }
  void LimpaColecao() override {
    DestroyCollection();
    Cria();
  }

  TListaObjetos& ListaP010() { return *FListaP010; }
  TListaObjetos& ListaP200() { return *FListaP200; }
  // The variation of each revenue code written in P200 (keyed by the code).
  TListaObjetos& VariacaoReceita() { return *FVARIACAO_RECEITA; }

private:
  void Cria() {
    FListaP010 = std::make_unique<TListaObjetos>();
    FListaP200 = std::make_unique<TListaObjetos>();
    FVARIACAO_RECEITA = std::make_unique<TListaObjetos>();
  }

  std::unique_ptr<TListaObjetos> FListaP010, FListaP200, FVARIACAO_RECEITA;
};

}  // namespace escrita::contribuicoes
