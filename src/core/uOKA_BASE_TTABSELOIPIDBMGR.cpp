/*
 * Binds a manager to the IPI control seals; creating it sets no query, and GetConsulta then
 * selects the whole table with no fixed order.
 */
#include "core/uOKA_BASE_TTABSELOIPIDBMGR.h"

namespace escrita {

TOKA_BASE_TTABSELOIPIMGR* TOKA_BASE_TTABSELOIPIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABSELOIPIMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABSELOIPI", prCad, false, false, "", "TBOKA_BASE_TTABSELOIPI"));
}

bool TOKA_BASE_TTABSELOIPIMGR::Inicializa() {
  TOKA_BASE_TTABSELOIPI::Inicializa();
  return true;
}

void TOKA_BASE_TTABSELOIPIMGR::GetConsulta() {
  CommandText("select * from OKA_BASE_TTABSELOIPI");
}

}  // namespace escrita
