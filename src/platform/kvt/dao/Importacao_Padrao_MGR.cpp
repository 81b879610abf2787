/*
 * Splits text lines into fields and keeps the state shared by text importers: the findings, the
 * current fields and the status frame. Execute empties what the previous run left, SetArrCampos
 * then loads one line at a time and GetCampo reads from it. The frame may be destroyed from
 * outside, so its pointer is cleared through Notification.
 */
#include "platform/kvt/dao/Importacao_Padrao_MGR.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"

namespace escrita {

std::vector<std::string> SplitCamposLinha(std::string_view prLinha, char prSeparador) {
  std::vector<std::string> w;
  SplitCamposLinhaEm(prLinha, w, prSeparador);
  return w;
}

namespace Importacao_Padrao_MGR_ {

// Hands prCampo each field of the line in turn (see SplitCamposLinha); answers their count.
template <class TCampo>
size_t CadaCampo(std::string_view prLinha, char prSeparador, TCampo&& prCampo) {
  // For "a||b|" the start moves 0, 2, 3, 5 and the fields are "a", "" and "b"; at 5, the line's
  // size, the loop ends and 3 is returned. An empty line gives 0.
  size_t n = 0, wInicio = 0;
  while (wInicio < prLinha.size()) {
    size_t wFim = prLinha.find(prSeparador, wInicio);
    if (wFim == std::string_view::npos) {
      prCampo(n++, prLinha.substr(wInicio));
      break;
    }
    prCampo(n++, prLinha.substr(wInicio, wFim - wInicio));
    wInicio = wFim + 1;
  }
  return n;
}

}  // namespace Importacao_Padrao_MGR_

void SplitCamposLinhaEm(std::string_view prLinha, std::vector<std::string>& prCampos, char prSeparador) {
  const size_t n = Importacao_Padrao_MGR_::CadaCampo(prLinha, prSeparador, [&](size_t i, std::string_view prTexto) {
    // A kept text takes the field by an append into its room (cheaper than a general assign).
    if (i < prCampos.size()) {
      prCampos[i].clear();
      prCampos[i].append(prTexto);
    } else {
      prCampos.emplace_back(prTexto);
    }
  });
  // Drops texts left by a longer line: after five fields, a line of three must not leave the old
  // fourth and fifth for GetCampo to return.
  prCampos.resize(n);
}

void SplitCamposLinhaEm(std::string_view prLinha, std::vector<std::string_view>& prCampos, char prSeparador) {
  prCampos.clear();
  Importacao_Padrao_MGR_::CadaCampo(prLinha, prSeparador,
                                    [&](size_t, std::string_view prTexto) { prCampos.push_back(prTexto); });
}

TImportacao_Padrao_MGR::TImportacao_Padrao_MGR(TComponent* prOwner, const std::string& prDataModule,
                                               const std::string& prDataSet, const std::string& prTable,
                                               int prTipoBanco, TTypePost prTypePost, const std::string& prOrderField)
    : TSQLMGR(prOwner, prDataModule, prDataSet, prTable, prTipoBanco, prTypePost, prOrderField) {}

TImportacao_Padrao_MGR::~TImportacao_Padrao_MGR() { FStatus = nullptr; }

bool TImportacao_Padrao_MGR::Inicializa() {
  TSQLMGR::Inicializa();
  FStatus = nullptr;
  FArrCampos.clear();
  if (FInconsistencias == nullptr) FInconsistencias = new TInconsistencias_KVT(this);
  return true;
}

void TImportacao_Padrao_MGR::Execute() {
  // Also created here, so that Execute works when Inicializa has not run or the list was destroyed
  // since.
  if (FInconsistencias == nullptr) FInconsistencias = new TInconsistencias_KVT(this);
  FInconsistencias->Clear();
  FArrCampos.clear();
  FSLArquivo.Clear();
}

void TImportacao_Padrao_MGR::CriaDAONodos() {}

void TImportacao_Padrao_MGR::SetArrCampos(const std::string& prLinha) { SplitCamposLinhaEm(prLinha, FArrCampos); }

std::string TImportacao_Padrao_MGR::GetCampo(int prIndex) const {
  // Tested as int before the cast below, where a negative index would become a huge one.
  if (prIndex < 0 || prIndex >= static_cast<int>(FArrCampos.size())) return std::string();
  return FArrCampos[static_cast<size_t>(prIndex)];
}

TfrStatusProcesso* TImportacao_Padrao_MGR::SetCriaBarra(TComponent* prOwner, int prTipo) {
  // Closes the frame of an earlier call, so the manager holds one at a time.
  SetFinalizaBarra();
  FStatus = TfrStatusProcesso::SetCriaBarra(prOwner ? prOwner : this, prTipo);
  // prOwner may destroy the frame first; the notification then clears FStatus and SetFinalizaBarra
  // does not delete it twice.
  FStatus->FreeNotification(this);
  return FStatus;
}

void TImportacao_Padrao_MGR::SetFinalizaBarra() {
  if (FStatus == nullptr) return;
  TfrStatusProcesso* w = FStatus;
  // Cleared before the frame is finalized and deleted, so code reached from those calls, such as
  // Cancelado, finds no frame instead of a dying one.
  FStatus = nullptr;
  w->Finalize();
  delete w;
}

void TImportacao_Padrao_MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TSQLMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove) {
    if (prComponent == FStatus) FStatus = nullptr;
    if (prComponent == FInconsistencias) FInconsistencias = nullptr;
  }
}

}  // namespace escrita
