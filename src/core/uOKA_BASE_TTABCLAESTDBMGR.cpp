/*
 * Creates the manager bound to OKA_BASE_TTABCLAEST, for registration or for consultation.
 */
#include "core/uOKA_BASE_TTABCLAESTDBMGR.h"

namespace escrita {

TOKA_BASE_TTABCLAESTMGR* TOKA_BASE_TTABCLAESTMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCLAESTMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABCLAEST", prCad, false, false, "", "TBOKA_BASE_TTABCLAEST"));
}

// Initialisation adds nothing to that of the table class.
bool TOKA_BASE_TTABCLAESTMGR::Inicializa() {
  TOKA_BASE_TTABCLAEST::Inicializa();
  return true;
}

}  // namespace escrita
