#include "export/uIntegracao_Padrao_ICMS_MGR.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TIntegracao_Padrao_ICMS_MGR::~TIntegracao_Padrao_ICMS_MGR() {
  SetTipoDeclaracao(nullptr);
  SetContador(nullptr);
}

TIntegracao_Padrao_ICMS_MGR* TIntegracao_Padrao_ICMS_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TIntegracao_Padrao_ICMS_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
}

bool TIntegracao_Padrao_ICMS_MGR::Inicializa() {
  const bool w = TIntegracao_Empresa_Padrao_KVT_MGR::Inicializa();
  FReferenciaInicial = 0;
  FReferenciaFinal = 0;
  SetTipoDeclaracao(nullptr);
  SetContador(nullptr);
  FIsSequencia = false;
  return w;
}

void TIntegracao_Padrao_ICMS_MGR::SetTipoDeclaracao(TComboBox* prCombo) {
  TrocaReferencia(this, FTipoDeclaracao, prCombo);
}

void TIntegracao_Padrao_ICMS_MGR::SetContador(TEdit_Codigo_Search_KVT* prEdit) {
  TrocaReferencia(this, FContador, prEdit);
}

void TIntegracao_Padrao_ICMS_MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_Padrao_KVT_MGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FTipoDeclaracao) FTipoDeclaracao = nullptr;
  if (prComponent == FContador) FContador = nullptr;
}

}  // namespace escrita
