#pragma once
// The writer of transport and communication documents (block D) of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoMemory.h"

namespace escrita::contribuicoes {

class TBlocoD : public TBlocoMemory {
  KVT_CLASS(TBlocoD, TBlocoMemory)

public:
  TBlocoD(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
    SetTipoRegistro("D");
  }
};

}  // namespace escrita::contribuicoes
