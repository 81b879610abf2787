#include "import/nfse/uImportacaoNFSeMGR.h"

#include "entries/headers/uLancamentoServicoDB.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TImportacaoNFSeMGR::TImportacaoNFSeMGR(TComponent* prOwner) : TComponent(prOwner) {}

bool TImportacaoNFSeMGR::GetEmpresaExportaPorCidadeUF(int prTipoISS, int prCidade) {
  TComponent wDono(nullptr);
  TSQLMGR* w = TSQLMGR::CreateMgr(&wDono);
  TTextoSQL s("select first 1 BDCODCID from OKA_BASE_TVINCULOISS where BDCODCID = ");
  s << prCidade << " and BDCODTIPOISS = " << prTipoISS;
  w->CommandText(s.Texto());
  return !w->IsEmpty();
}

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
