/*
 * Binds a manager to the kinds of devices and adds no query of its own; Inicializa returns true
 * whatever the base returns.
 */
#include "core/uOKA_BASE_TTABTIPODISPDBMGR.h"

namespace escrita {

TOKA_BASE_TTABTIPODISPMGR* TOKA_BASE_TTABTIPODISPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPODISPMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTIPODISP", prCad, false, false, "", "TBOKA_BASE_TTABTIPODISP"));
}

bool TOKA_BASE_TTABTIPODISPMGR::Inicializa() {
  TOKA_BASE_TTABTIPODISP::Inicializa();
  return true;
}

}  // namespace escrita
