// Block K of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoK.h"

namespace escrita {

TBlocoK::TBlocoK(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoK::SetK001(bool prPossuiLan) {
  AddLinha(FListaBlocoK, LinhaAbertura("K001", prPossuiLan));
  FTemRegistro = prPossuiLan;
  FReader = true;
}

void TBlocoK::GetRegK001() {
  if (FReader) return;
  SetK001(false);
}

void TBlocoK::SetRegistrosK(TDaoAgregadoSped* prDaoAgSped, TfrStatusProcesso* /*prStatusProgresso*/) {
  FDaoPrivado = prDaoAgSped;
  GetRegK001();
}

void TBlocoK::GetRegK990() { AddLinha(FListaBlocoK, LinhaEncerramento("K990", FListaBlocoK.Count() + 1)); }

}  // namespace escrita
