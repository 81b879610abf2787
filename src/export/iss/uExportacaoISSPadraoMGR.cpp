#include "export/iss/uExportacaoISSPadraoMGR.h"

#include "platform/vcl/StdCtrls.h"

namespace escrita {

TExportacaoISSPadraoMGR::~TExportacaoISSPadraoMGR() { SetTipoLanc(nullptr); }

TExportacaoISSPadraoMGR* TExportacaoISSPadraoMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSPadraoMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacaoISSPadraoMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetTipoLanc(nullptr);
  FTipoVincISS = tvcNenhum;
  return w;
}

void TExportacaoISSPadraoMGR::SetTipoLanc(TComboBox* prCombo) { TrocaReferencia(this, FTipoLanc, prCombo); }

TTipoLancExp TExportacaoISSPadraoMGR::GetTipoLancExp() const {
  switch (FTipoLanc ? FTipoLanc->ItemIndex() : -1) {
    case txEmitidos:
      return txEmitidos;
    case txRecebidos:
      return txRecebidos;
    default:
      return txAmbos;
  }
}

void TExportacaoISSPadraoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FTipoLanc) FTipoLanc = nullptr;
}

}  // namespace escrita
