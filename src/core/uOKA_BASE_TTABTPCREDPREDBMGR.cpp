/*
 * Loads the kinds of presumed credit through a manager that must be given its competence before it
 * selects.
 */
#include "core/uOKA_BASE_TTABTPCREDPREDBMGR.h"

#include "platform/kvt/Ambiente.h"

namespace escrita {

TOKA_BASE_TTABTPCREDPREMGR* TOKA_BASE_TTABTPCREDPREMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTPCREDPREMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTPCREDPRE", prCad, false, false, "", "TBOKA_BASE_TTABTPCREDPRE"));
}

bool TOKA_BASE_TTABTPCREDPREMGR::Inicializa() {
  TOKA_BASE_TTABTPCREDPRE::Inicializa();
  return true;
}

void TOKA_BASE_TTABTPCREDPREMGR::GetConsulta() {
  // Keep this ahead of CommandText, so the selection never runs under a previously set competence.
  SetCompentencia(GetRefMicro());
  CommandText("select * from OKA_BASE_TTABTPCREDPRE ");
}

}  // namespace escrita
