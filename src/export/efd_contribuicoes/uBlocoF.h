#pragma once
// The writer of other documents and operations (block F) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoMemory.h"

namespace escrita::contribuicoes {

class TBlocoF : public TBlocoMemory {
  KVT_CLASS(TBlocoF, TBlocoMemory)

public:
  TBlocoF(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
    SetTipoRegistro("F");
  }
  // The block 1 writer this block feeds (not owned).
  void SetBloco1(TComponent* prValor) { FBloco1 = prValor; }
  TComponent* GetBloco1() const { return FBloco1; }

private:
  TComponent* FBloco1 = nullptr;  // not owned
};

}  // namespace escrita::contribuicoes
