#pragma once
// Import manager of NFS-e files: the owner of the service entry manager while notes are imported.
// The entry checks read how the import was started (1: notes fed by the document-capture service),
// through the answer this unit installs in the service entry manager.

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TImportacaoNFSeMGR : public TComponent {
  KVT_CLASS(TImportacaoNFSeMGR, TComponent)

public:
  explicit TImportacaoNFSeMGR(TComponent* prOwner);

  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhuma;

  // True when the city's ISS link (OKA_BASE_TVINCULOISS) names that layout (BDCODTIPOISS) in one
  // of its rows.
  static bool GetEmpresaExportaPorCidadeUF(int prTipoISS, int prCidade);
};

// Installs in the service entry manager the answer of how its owning import was started: the
// NFS-e import's own FTipoImportacaoAutomatica (idempotent).
void RegistraConsultaImportacaoNFSe();

}  // namespace escrita
