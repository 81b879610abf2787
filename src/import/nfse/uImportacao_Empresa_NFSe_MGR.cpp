#include "import/nfse/uImportacao_Empresa_NFSe_MGR.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacao_Empresa_NFSe_MGR_ {

// Points prCampo at prNovo, watching it so that a control freed by its screen is forgotten.
template <class T>
void Liga(TComponent* prDono, T*& prCampo, T* prNovo) {
  if (prCampo == prNovo) return;
  if (prCampo) {
    prCampo->RemoveFreeNotification(prDono);
    prDono->RemoveFreeNotification(prCampo);
  }
  prCampo = prNovo;
  if (prCampo) prCampo->FreeNotification(prDono);
}

}  // namespace uImportacao_Empresa_NFSe_MGR_

using namespace uImportacao_Empresa_NFSe_MGR_;

TImportacao_Empresa_NFSe_MGR::~TImportacao_Empresa_NFSe_MGR() {
  Liga<TCustomEdit>(this, FEspecie, nullptr);
  Liga<TComboBox>(this, FTipoLan, nullptr);
  Liga<TEdit_Codigo_Search_KVT>(this, FEditCodProdDefault, nullptr);
}

bool TImportacao_Empresa_NFSe_MGR::Inicializa() {
  TImportacao_Empresa_DataIniFim_MGR::Inicializa();
  Liga<TCustomEdit>(this, FEspecie, nullptr);
  Liga<TComboBox>(this, FTipoLan, nullptr);
  Liga<TEdit_Codigo_Search_KVT>(this, FEditCodProdDefault, nullptr);
  FTipoISS = 0;
  return true;
}

void TImportacao_Empresa_NFSe_MGR::SetEspecie(TCustomEdit* prEdit) { Liga(this, FEspecie, prEdit); }

void TImportacao_Empresa_NFSe_MGR::SetTipoLan(TComboBox* prCombo) { Liga(this, FTipoLan, prCombo); }

void TImportacao_Empresa_NFSe_MGR::SetEditCodProdDefault(TEdit_Codigo_Search_KVT* prEdit) {
  Liga(this, FEditCodProdDefault, prEdit);
}

void TImportacao_Empresa_NFSe_MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TImportacao_Empresa_DataIniFim_MGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FEspecie) FEspecie = nullptr;
  if (prComponent == FTipoLan) FTipoLan = nullptr;
  if (prComponent == FEditCodProdDefault) FEditCodProdDefault = nullptr;
}

}  // namespace escrita
