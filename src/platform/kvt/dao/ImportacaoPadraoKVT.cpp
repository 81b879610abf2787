/*
 * Drives one import from start to review. IniciaProcesso runs the held importer between two
 * settings hooks and, unless the run was cancelled, passes its staged rows and the run's context
 * to the review utility, whose answer becomes the result. The importer and the utility set here
 * are borrowed: the setters register for their free notifications, and Notification forgets them
 * when they are destroyed.
 */
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"

#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

namespace escrita {

TImportacaoPadraoKVT::TImportacaoPadraoKVT(TComponent* prOwner, TTipoDocumentoXML prTipo, bool prPulvoKVT,
                                           bool prTrovo, bool prChamarTreeview, int prTipoProcesso)
    : TComponent(prOwner), FTipoDocPulvo(prTipo), FTipoProcesso(prTipoProcesso), FChamarTreeview(prChamarTreeview),
      PulvoFree(!prPulvoKVT) {
  // prPulvoKVT wins when both flags are true; with neither, the kind stays tiaNenhum from the
  // field's initialiser.
  if (prPulvoKVT) FTipoImportacaoAutomatica = tiaPulvo;
  else if (prTrovo) FTipoImportacaoAutomatica = tiaTrovo;
}

TImportacaoPadraoKVT::~TImportacaoPadraoKVT() {
  SetImportador(nullptr);
  SetUtilImportacaoBase(nullptr);
}

void TImportacaoPadraoKVT::SetImportador(TComponent* prImportador) {
  if (FImportador == prImportador) return;
  if (FImportador) FImportador->RemoveFreeNotification(this);
  FImportador = prImportador;
  if (FImportador) FImportador->FreeNotification(this);
}

void TImportacaoPadraoKVT::SetUtilImportacaoBase(TUtilImportacao_Padrao_Treeview* prUtil) {
  if (FUtil == prUtil) return;
  if (FUtil) FUtil->RemoveFreeNotification(this);
  FUtil = prUtil;
  if (FUtil) FUtil->FreeNotification(this);
}

void TImportacaoPadraoKVT::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  // Separate tests, not an else chain: after a run with the base's GetUtilImportacao, FUtil and
  // FRevisaoExecutada point to the same object and both must be cleared.
  if (prComponent == FImportador) FImportador = nullptr;
  if (prComponent == FUtil) FUtil = nullptr;
  if (prComponent == FRevisaoExecutada) FRevisaoExecutada = nullptr;
}

IImportacaoKVT* TImportacaoPadraoKVT::GetClasseImportacao() { return dynamic_cast<IImportacaoKVT*>(FImportador); }

TUtilImportacao_Padrao_Treeview* TImportacaoPadraoKVT::GetUtilImportacao() { return FUtil; }

bool TImportacaoPadraoKVT::IniciaProcesso() {
  // Cleared first, so a run that ends early does not show the review of the run before it.
  FRevisaoExecutada = nullptr;
  IImportacaoKVT* wImportador = GetClasseImportacao();
  if (!wImportador) return false;
  SetDadosEspecificos();
  wImportador->ExecutaImportacaoKVT();
  GetDadosEspecificos();
  // An unfinished run confirms nothing.
  if (wImportador->GetCanceladoKVT()) return false;
  TUtilImportacao_Padrao_Treeview* u = GetUtilImportacao();
  // Without a review utility the finished run counts as a success, with nothing confirmed.
  if (!u) return true;
  if (u->GetListaDAO().empty()) u->SetListaDAO(wImportador->GetListaDAOImportacao());
  u->SetImportacaoPadrao(this);
  u->SetTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
  u->SetTipoParceiro(FTipoParceiro);
  u->SetContexto(FContexto);
  u->SetSemTela(!FChamarTreeview);
  // Fills a gap only: a utility already set to company 5 keeps it even when FCodEmp is 7.
  if (FCodEmp > 0 && u->GetCodEmp() == 0) u->SetCodEmp(FCodEmp);
  FRevisaoExecutada = u;
  return wImportador->ConfirmaKVT(u);
}

bool IImportacaoKVT::ConfirmaKVT(TUtilImportacao_Padrao_Treeview* prRevisao) { return prRevisao->ExecutaImportacao(); }

}  // namespace escrita
