// Block C of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoC.h"

namespace escrita {

TBlocoC::TBlocoC(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoC::GetREGC001(TDaoAgregadoSped* DaoAgSped, int prNumReg, bool prsair) {
  FDaoPrivado = DaoAgSped;
  if (FReader || prsair) return;
  AddLinha(FListaBlocoC, LinhaAbertura("C001", prNumReg > 0));
  FReader = true;
}

void TBlocoC::GetREGC990(TStringListWriter& prStr, int prLinhasEmDisco) {
  AddLinha(prStr, LinhaEncerramento("C990", FListaBlocoC.Count() + prLinhasEmDisco + 1));
}

}  // namespace escrita
