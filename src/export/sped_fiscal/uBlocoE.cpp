// Block E of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoE.h"

namespace escrita {

TBlocoE::TBlocoE(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoE::GetREGE001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  FDaoPrivado = DaoAgSped;
  AddLinha(FListaBlocoE, LinhaAbertura("E001", prNumReg > 0));
  FReader = true;
}

void TBlocoE::GetREGE990() { AddLinha(FListaBlocoE, LinhaEncerramento("E990", FListaBlocoE.Count() + 1)); }

}  // namespace escrita
