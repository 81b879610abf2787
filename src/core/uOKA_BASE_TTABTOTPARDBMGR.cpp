/*
 * Creates a manager for the partial totalizers on the connection prCad picks; getConsulta then
 * loads the table without filter or order, so callers must not rely on row sequence.
 */
#include "core/uOKA_BASE_TTABTOTPARDBMGR.h"

namespace escrita {

TOKA_BASE_TTABTOTPARMGR* TOKA_BASE_TTABTOTPARMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTOTPARMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTOTPAR", prCad, false, false, "", "TBOKA_BASE_TTABTOTPAR"));
}

bool TOKA_BASE_TTABTOTPARMGR::Inicializa() {
  TOKA_BASE_TTABTOTPAR::Inicializa();
  return true;
}

void TOKA_BASE_TTABTOTPARMGR::getConsulta() {
  CommandText("select * from OKA_BASE_TTABTOTPAR");
}

}  // namespace escrita
