// Block G of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoG.h"

namespace escrita {

TBlocoG::TBlocoG(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoG::GetREGG001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  FDaoPrivado = DaoAgSped;
  AddLinha(FListaBlocoG, LinhaAbertura("G001", prNumReg > 0));
  FReader = true;
}

void TBlocoG::GetREGG990() { AddLinha(FListaBlocoG, LinhaEncerramento("G990", FListaBlocoG.Count() + 1)); }

}  // namespace escrita
