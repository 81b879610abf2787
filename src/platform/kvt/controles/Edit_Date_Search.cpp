#include "platform/kvt/controles/Edit_Date_Search.h"

#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TEdit_Date_Search::TEdit_Date_Search(TComponent* prOwner) : TEdit_Date_Padrao_KVT(prOwner) {}

TEdit_Date_Search::~TEdit_Date_Search() { SetEditMaster(nullptr); }

void TEdit_Date_Search::SetEditMaster(TCustomEdit* prEdit) {
  if (FEditMaster == prEdit) return;
  if (FEditMaster) FEditMaster->RemoveFreeNotification(this);
  FEditMaster = prEdit;
  if (FEditMaster) FEditMaster->FreeNotification(this);
}

void TEdit_Date_Search::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit_Date_Padrao_KVT::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FEditMaster) FEditMaster = nullptr;
}

void TEdit_Date_Search::KeyDown(uint16_t& prKey, TShiftState prShift) {
  FTeclaEsc = prKey == VK_ESCAPE;
  FTeclaShiftTab = prKey == VK_TAB && prShift.Contains(ssShift);
  FTeclaCima = prKey == VK_UP;
  TEdit_Date_Padrao_KVT::KeyDown(prKey, prShift);
}

void TEdit_Date_Search::DoExit() {
  TEdit_Date_Padrao_KVT::DoExit();
  if (SaidaSemPesquisa()) return;
  // The value is checked again from scratch.
  FInconsistente = false;
  Search();
}

void TEdit_Date_Search::Change() {
  FInconsistente = false;
  TEdit_Date_Padrao_KVT::Change();
}

bool TEdit_Date_Search::TextoVazio() const { return Trim(GetTextSemMask()).empty(); }

void TEdit_Date_Search::pInconsistencia(const std::string& prMensagem) {
  if (!prMensagem.empty()) DlgInfOk(prMensagem);
  FInconsistente = true;
}

}  // namespace escrita
