#include "platform/kvt/controles/Importacao_Itens_Grid_KVT.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT::TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT(TComponent* prOwner)
    : TForm(prOwner) {
  grGrid = CriaControle<TDBGrid>(this, "grGrid");
}

void TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT::SetListaObj(const std::vector<TObject*>& prLista) {
  FListaObj = prLista;
  grGrid->SetDataSet(prLista.empty() ? nullptr : dynamic_cast<TDAOFactory*>(prLista.front()));
}

void TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT::SetListaObj(const std::vector<TObject*>& prLista) {
  TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT::SetListaObj(prLista);
  TEdit_Codigo_Search_KVT* wCodEmp = nullptr;
  for (TObject* w : prLista)
    if ((wCodEmp = dynamic_cast<TEdit_Codigo_Search_KVT*>(w)) != nullptr) break;
  TrocaReferencia(this, FCodEmp, wCodEmp);
}

void TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT::Notification(TComponent* prComponent,
                                                                     TOperation prOperation) {
  TfrImportacao_Padrao_Itens_Grid_Vinculado_KVT::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FCodEmp) FCodEmp = nullptr;
}

}  // namespace escrita
