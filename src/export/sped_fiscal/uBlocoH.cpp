// Block H of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoH.h"

#include "export/sped_fiscal/uDaoAgregadoSped.h"

namespace escrita {

TBlocoH::TBlocoH(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

bool TBlocoH::GetExportaH005Vazio() const { return FDaoPrivado && MonthOf(FDaoPrivado->GetDataIni()) == 2; }

void TBlocoH::GetREGH001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  FDaoPrivado = DaoAgSped;
  AddLinha(FListaBlocoH, LinhaAbertura("H001", GetExportaH005Vazio() || prNumReg > 0));
  FReader = true;
}

void TBlocoH::GetREGH990() { AddLinha(FListaBlocoH, LinhaEncerramento("H990", FListaBlocoH.Count() + 1)); }

}  // namespace escrita
