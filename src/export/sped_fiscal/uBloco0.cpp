// Block 0 of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBloco0.h"

namespace escrita {

TBloco0::TBloco0(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBloco0::Registros(TDaoAgregadoSped* DaoAgSped, TfrStatusProcesso* /*prStatus*/,
                        TGuardaCodigo* /*prGuardaCodigo*/) {
  FDaoPrivado = DaoAgSped;
  GetREG0001();
  GetREG0990();
}

void TBloco0::GetREG0001() {
  AddLinha(FListaBloco0, "|0001|0|");
  FReader = true;
}

void TBloco0::GetREG0990() { AddLinha(FListaBloco0, LinhaEncerramento("0990", FListaBloco0.Count() + 1)); }

}  // namespace escrita
