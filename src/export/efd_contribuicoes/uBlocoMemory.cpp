// The base of the EFD Contribuições writers kept in memory.

#include "export/efd_contribuicoes/uBlocoMemory.h"

namespace escrita::contribuicoes {

void TBlocoMemory::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  EnquadraBloco(prListaPrincipal, FREG, FContaRegistros->GetQuantidadeReg(FREG + "010") > 0);
}

}  // namespace escrita::contribuicoes
