#include "platform/kvt/controles/Importacao_TreeView_KVT.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

namespace escrita {

namespace Importacao_TreeView_KVT_ {

std::string Junta(const std::vector<std::string>& prCampos) {
  std::string w;
  for (const auto& c : prCampos) w += (w.empty() ? "" : ";") + c;
  return w;
}

}  // namespace Importacao_TreeView_KVT_

// ---- review screen ----------------------------------------------------------------------------

TfrImportacao_Padrao_TreeView_KVT::TfrImportacao_Padrao_TreeView_KVT(TComponent* prOwner) : TForm(prOwner) {
  grGrid = CriaControle<TDBGrid>(this, "grGrid");
}

TfrImportacao_Padrao_TreeView_KVT::~TfrImportacao_Padrao_TreeView_KVT() { SetCodEmp(nullptr); }

void TfrImportacao_Padrao_TreeView_KVT::SetCodEmp(TEdit_Codigo_Search_KVT* prEdit) {
  if (FCodEmp == prEdit) return;
  if (FCodEmp) FCodEmp->RemoveFreeNotification(this);
  FCodEmp = prEdit;
  if (FCodEmp) FCodEmp->FreeNotification(this);
}

void TfrImportacao_Padrao_TreeView_KVT::Notification(TComponent* prComponent, TOperation prOperation) {
  TForm::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FCodEmp) FCodEmp = nullptr;
}

void TfrImportacao_Padrao_TreeView_KVT::SetListaObj(const std::vector<TObject*>& prLista) {
  FListaObj = prLista;
  AfterListaObj();
}

const TNoGrupoImportacao* TfrImportacao_Padrao_TreeView_KVT::NoSelecionado() const {
  if (FSelecionado < 0 || FSelecionado >= static_cast<int>(tvGrupos.size())) return nullptr;
  return &tvGrupos[static_cast<size_t>(FSelecionado)];
}

void TfrImportacao_Padrao_TreeView_KVT::SelecionaGrupo(int prIndice) {
  FSelecionado = prIndice >= 0 && prIndice < static_cast<int>(tvGrupos.size()) ? prIndice : -1;
  const TNoGrupoImportacao* wNo = NoSelecionado();
  grGrid->SetDataSet(wNo ? wNo->DAO : nullptr);
}

void TfrImportacao_Padrao_TreeView_KVT::spImportacaoClick() {
  OnAntesImportar();
  ++FImportacoes;
  if (!FUtil) return;
  // The utility confirms the objects of the tree unless it was handed its own nodes.
  if (FUtil->GetListaDAO().empty()) {
    std::vector<TDAOFactory*> wNodos;
    for (TObject* o : FListaObj)
      if (auto* d = dynamic_cast<TDAOFactory*>(o)) wNodos.push_back(d);
    FUtil->SetListaDAO(wNodos);
  }
  if (!FUtil->GetListaDAO().empty()) FUtil->ExecutaImportacao();
}

// ---- review screen with detail rows ---------------------------------------------------------

TfrImportacao_Padrao_Itens_TreeView_KVT::TfrImportacao_Padrao_Itens_TreeView_KVT(TComponent* prOwner)
    : TfrImportacao_Padrao_TreeView_KVT(prOwner) {
  pnGridItens = CriaControle<TPanel>(this, "pnGridItens");
  grGridItens = CriaControle<TDBGrid>(this, "grGridItens", pnGridItens);
}

void TfrImportacao_Padrao_Itens_TreeView_KVT::SelecionaGrupo(int prIndice) {
  TfrImportacao_Padrao_TreeView_KVT::SelecionaGrupo(prIndice);
  const TNoGrupoImportacao* wNo = NoSelecionado();
  FDAODetalhe = wNo ? wNo->DAODetalhe : nullptr;
  if (wNo && wNo->DAO) wNo->DAO->SetIndexFieldNamesProperty(GetIndexFieldNames(*wNo));
  grGridItens->SetEnabled(FDAODetalhe != nullptr);
  grGridItens->SetDataSet(FDAODetalhe);
  if (FDAODetalhe) DefineMasterSource();
}

std::string TfrImportacao_Padrao_Itens_TreeView_KVT::IndexFieldNames() const {
  return FDAODetalhe ? FDAODetalhe->GetIndexFieldNamesProperty() : std::string();
}

void TfrImportacao_Padrao_Itens_TreeView_KVT::AtualizaDadosHugeFile() { ++FAtualizacoes; }

std::string TfrImportacao_Padrao_Itens_TreeView_KVT::GetIndexFieldNames(const TNoGrupoImportacao& prNo) {
  return prNo.DAO ? Importacao_TreeView_KVT_::Junta(prNo.DAO->GetPrimaryKeyFields()) : std::string();
}

void TfrImportacao_Padrao_Itens_TreeView_KVT::LigaDetalhe(const std::string& prMasterFields,
                                                           const std::string& prIndexFields) {
  if (!MantemSelecaoAgregado) FMasterSource = grGrid->DataSet();
  FMasterFields = prMasterFields;
  if (FDAODetalhe) FDAODetalhe->SetIndexFieldNamesProperty(prIndexFields);
}

void TfrImportacao_Padrao_Itens_TreeView_KVT::DesligaDetalhe() {
  FMasterSource = nullptr;
  FMasterFields.clear();
  grGridItens->SetDataSet(nullptr);
  grGridItens->SetEnabled(false);
}

void TfrImportacao_Padrao_Itens_TreeView_KVT::DefineMasterSource() {
  if (FDAODetalhe == nullptr) return;
  LigaDetalhe("BDCODEMP;BDCHAVE", Importacao_TreeView_KVT_::Junta(FDAODetalhe->GetPrimaryKeyFields()));
}

std::vector<std::string> TfrImportacao_Padrao_Itens_TreeView_KVT::GetPKClientIntegracao(TDAOFactory* prDAO) {
  return prDAO ? prDAO->GetPrimaryKeyFields() : std::vector<std::string>();
}

}  // namespace escrita
