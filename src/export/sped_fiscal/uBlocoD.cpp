// Block D of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoD.h"

namespace escrita {

TBlocoD::TBlocoD(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoD::GetREGD001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  if (FReader) return;
  FDaoPrivado = DaoAgSped;
  AddLinha(FListaBlocoD, LinhaAbertura("D001", prNumReg > 0));
  FReader = true;
}

void TBlocoD::GetREGD990(TStringListWriter& prStr) {
  AddLinha(prStr, LinhaEncerramento("D990", FListaBlocoD.Count() + 1));
}

}  // namespace escrita
