#pragma once
// The base of the state declaration exporters (GIA and DIME files): initial and final
// references, the declaration-type combo, the accountant edit and whether it runs inside a report
// sequence.

#include "platform/kvt/controles/Integracao_Padrao_KVT.h"

namespace escrita {

class TComboBox;

class TIntegracao_Padrao_ICMS_MGR : public TIntegracao_Empresa_Padrao_KVT_MGR {
  KVT_CLASS(TIntegracao_Padrao_ICMS_MGR, TIntegracao_Empresa_Padrao_KVT_MGR)

public:
  using TIntegracao_Empresa_Padrao_KVT_MGR::TIntegracao_Empresa_Padrao_KVT_MGR;
  ~TIntegracao_Padrao_ICMS_MGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "")
  static TIntegracao_Padrao_ICMS_MGR* CreateMgr(TComponent* prOwner);

  // The base's; no references, no declaration-type combo, no accountant edit, not in a sequence.
  bool Inicializa() override;

  void SetReferenciaInicial(int prReferencia) { FReferenciaInicial = prReferencia; }
  void SetReferenciaFinal(int prReferencia) { FReferenciaFinal = prReferencia; }
  // The declaration-type combo and the accountant edit of the screen (handed).
  void SetTipoDeclaracao(TComboBox* prCombo);
  void SetContador(TEdit_Codigo_Search_KVT* prEdit);
  void SetIsSequencia(bool prSequencia) { FIsSequencia = prSequencia; }

  int GetReferenciaInicial() const { return FReferenciaInicial; }
  int GetReferenciaFinal() const { return FReferenciaFinal; }
  TComboBox* GetTipoDeclaracao() const { return FTipoDeclaracao; }
  TEdit_Codigo_Search_KVT* GetContador() const { return FContador; }
  bool GetIsSequencia() const { return FIsSequencia; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  int FReferenciaInicial = 0;
  int FReferenciaFinal = 0;
  TComboBox* FTipoDeclaracao = nullptr;         // handed
  TEdit_Codigo_Search_KVT* FContador = nullptr;  // handed
  bool FIsSequencia = false;
};

}  // namespace escrita
