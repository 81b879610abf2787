#include "platform/kvt/controles/MaskEdit_Search.h"

#include "platform/kvt/Dialogos.h"

namespace escrita {

void TMaskEdit_Search::pInconsistencia(const std::string& prMensagem) {
  if (!prMensagem.empty()) DlgInfOk(prMensagem);
  FInconsistencia = true;
}

void TMaskEdit_Search::KeyDown(uint16_t& prKey, TShiftState prShift) {
  FTeclouEsc = prKey == VK_ESCAPE;
  TMaskEdit::KeyDown(prKey, prShift);
}

void TMaskEdit_Search::DoExit() {
  TMaskEdit::DoExit();
  if (!FTeclouEsc) Search();
}

void TMaskEdit_Search::Change() {
  FInconsistencia = false;
  FTeclouEsc = false;
  TMaskEdit::Change();
}

}  // namespace escrita
