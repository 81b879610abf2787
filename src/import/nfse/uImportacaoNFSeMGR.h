#pragma once
// Import manager of NFS-e files: the owner of the service entry manager while notes are imported.
// The entry checks read how the import was started (1: notes fed by the document-capture service),
// through the answer this unit installs in the service entry manager.

#include <string>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TOKA_EMP_TA170MGR;

class TImportacaoNFSeMGR : public TComponent {
  KVT_CLASS(TImportacaoNFSeMGR, TComponent)

public:
  explicit TImportacaoNFSeMGR(TComponent* prOwner);

  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhuma;

  // True when the city's ISS link (OKA_BASE_TVINCULOISS) names that layout (BDCODTIPOISS) in one
  // of its rows.
  static bool GetEmpresaExportaPorCidadeUF(int prTipoISS, int prCidade);

  // The A170 rows of the current service line for a layout that lists its service items (none in
  // the base layout).
  virtual void pLancaA170ISS(TOKA_EMP_TA170MGR* /*prA170*/, const std::string& /*prCodServico*/) {}
};

// The NFS-e layout dispatcher: the import of NFS-e files of processes without a partner.
class TImportacaoNFSePadraoDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSePadraoDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFSePadraoDBMgr* CreateMgr(TComponent* prOwner) { return new TImportacaoNFSePadraoDBMgr(prOwner); }
};

// Installs in the service entry manager the answer of how its owning import was started: the
// NFS-e import's own FTipoImportacaoAutomatica (idempotent).
void RegistraConsultaImportacaoNFSe();

}  // namespace escrita
