/*
 * Supplies only creation and initialization for the DIPJ entity kinds; it defines no selection of
 * its own, so callers rely on what TDAOFactory offers.
 */
#include "core/uOKA_BASE_TTABTPENTIDADE_DIPJDBMGR.h"

namespace escrita {

TOKA_BASE_TTABTPENTIDADE_DIPJMGR* TOKA_BASE_TTABTPENTIDADE_DIPJMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTPENTIDADE_DIPJMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTPENTIDADE_DIPJ", prCad, false, false, "", "TBOKA_BASE_TTABTPENTIDADE_DIPJ"));
}

bool TOKA_BASE_TTABTPENTIDADE_DIPJMGR::Inicializa() {
  TOKA_BASE_TTABTPENTIDADE_DIPJ::Inicializa();
  return true;
}

}  // namespace escrita
