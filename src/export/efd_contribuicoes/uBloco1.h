#pragma once
// The writer of complements and credit control (block 1) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoMemory.h"

namespace escrita::contribuicoes {

class TBloco1 : public TBlocoMemory {
  KVT_CLASS(TBloco1, TBlocoMemory)

public:
  TBloco1(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
    SetTipoRegistro("1");
  }
};

}  // namespace escrita::contribuicoes
