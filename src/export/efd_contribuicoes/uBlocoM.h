#pragma once
// The writer of the PIS and COFINS assessment (block M) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoMemory.h"

namespace escrita::contribuicoes {

class TBlocoM : public TBlocoMemory {
  KVT_CLASS(TBlocoM, TBlocoMemory)

public:
  TBlocoM(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
    SetTipoRegistro("M");
  }
};

}  // namespace escrita::contribuicoes
