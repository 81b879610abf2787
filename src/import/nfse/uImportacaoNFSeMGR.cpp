#include "import/nfse/uImportacaoNFSeMGR.h"

#include "entries/headers/uLancamentoServicoDB.h"

namespace escrita {

TImportacaoNFSeMGR::TImportacaoNFSeMGR(TComponent* prOwner) : TComponent(prOwner) {}

void RegistraConsultaImportacaoNFSe() {
  if (TLancamentoServicoMGR::TemConsultaImportacao()) return;
  TLancamentoServicoMGR::SetConsultaImportacao([](const TComponent* prOwner) {
    const auto* w = dynamic_cast<const TImportacaoNFSeMGR*>(prOwner);
    return w != nullptr ? w->FTipoImportacaoAutomatica : tiaNenhuma;
  });
}

namespace uImportacaoNFSeMGR_ {
// Installed before main by every program that can make an NFS-e import: the constructor above is
// in this unit, so whatever links it links this too.
const bool gRegistro = (RegistraConsultaImportacaoNFSe(), true);
}  // namespace uImportacaoNFSeMGR_

}  // namespace escrita
