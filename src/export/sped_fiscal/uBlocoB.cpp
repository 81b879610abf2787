// Block B of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoB.h"

#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"

namespace escrita {

TBlocoB::TBlocoB(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoB::GetREGB001(bool prTemMovimento) {
  if (!FExportaBlocoB) return;
  AddLinhaPronta(FListaBlocoB, "B001", LinhaAbertura("B001", prTemMovimento));
  FReader = true;
}

void TBlocoB::GetREGB470() {
  AddLinha(FListaBlocoB, efd_icms_ipi::cB470,
           std::vector<arquivo::TValorCampo>(efd_icms_ipi::cB470.Campos.size(), arquivo::TValorCampo(Currency())));
}

void TBlocoB::GetREGB990(TStringListWriter& prStr) {
  if (!FExportaBlocoB) return;
  AddLinhaPronta(prStr, "B990", LinhaEncerramento("B990"));
}

}  // namespace escrita
