#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

TUtilImportacao_Padrao_Treeview::~TUtilImportacao_Padrao_Treeview() { SetEditCodEmp(nullptr); }

void TUtilImportacao_Padrao_Treeview::SetEditCodEmp(TComponent* prEdit) {
  if (FEditCodEmp == prEdit) return;
  if (FEditCodEmp) FEditCodEmp->RemoveFreeNotification(this);
  FEditCodEmp = prEdit;
  if (FEditCodEmp) FEditCodEmp->FreeNotification(this);
}

void TUtilImportacao_Padrao_Treeview::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FEditCodEmp) FEditCodEmp = nullptr;
}

void TUtilImportacao_Padrao_Treeview::SetChaveServidor(TDAOFactory* prDAO, int prChaveNova,
                                                       const std::string& prCampo) {
  TField& f = prDAO->FieldByName(prCampo);
  const std::string wAntiga = f.AsString();
  const bool wEditando = prDAO->GetState() == sdEditDAO || prDAO->GetState() == sdInsertDAO;
  if (!wEditando) prDAO->Edit();
  f.SetAsInteger(prChaveNova);
  if (!wEditando) prDAO->Post();
  prDAO->AddChaveImportacao(wAntiga, prChaveNova);
}

}  // namespace escrita
