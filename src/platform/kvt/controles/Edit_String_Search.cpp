#include "platform/kvt/controles/Edit_String_Search.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

TEdit_String_Search::~TEdit_String_Search() { SetEditMaster(nullptr); }

void TEdit_String_Search::SetEditMaster(TEdit_Codigo_Search_KVT* prEdit) {
  if (FEditMaster) FEditMaster->RemoveFreeNotification(this);
  FEditMaster = prEdit;
  if (FEditMaster) FEditMaster->FreeNotification(this);
}

void TEdit_String_Search::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FEditMaster) FEditMaster = nullptr;
}

void TEdit_String_Search::pInconsistencia(const std::string& prMensagem) {
  if (!prMensagem.empty()) DlgInfOk(prMensagem);
  FInconsistencia = true;
}

void TEdit_String_Search::KeyDown(uint16_t& prKey, TShiftState prShift) {
  FTeclouEsc = prKey == VK_ESCAPE;
  TEdit::KeyDown(prKey, prShift);
  if (prKey != 0 && OnKeyDownGrid) OnKeyDownGrid(this, prKey, prShift);
}

void TEdit_String_Search::DoExit() {
  TEdit::DoExit();
  if (!FTeclouEsc) Search();
  if (OnExitGrid) OnExitGrid(this, !FInconsistencia);
}

void TEdit_String_Search::Change() {
  FInconsistencia = false;
  FTeclouEsc = false;
  TEdit::Change();
}

}  // namespace escrita
