#pragma once
// The writer of the contribution on gross revenue (block P) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoMemory.h"

namespace escrita::contribuicoes {

class TBlocoP : public TBlocoMemory {
  KVT_CLASS(TBlocoP, TBlocoMemory)

public:
  TBlocoP(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
    SetTipoRegistro("P");
  }
};

}  // namespace escrita::contribuicoes
