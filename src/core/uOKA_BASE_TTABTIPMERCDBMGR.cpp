/*
 * Binds a manager to the kinds of goods; getConsulta is a separate step after creation and selects
 * every row without a fixed order.
 */
#include "core/uOKA_BASE_TTABTIPMERCDBMGR.h"

namespace escrita {

TOKA_BASE_TTABTIPMERCMGR* TOKA_BASE_TTABTIPMERCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPMERCMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTIPMERC", prCad, false, false, "", "tbOKA_BASE_TTABTIPMERC"));
}

bool TOKA_BASE_TTABTIPMERCMGR::Inicializa() {
  TOKA_BASE_TTABTIPMERC::Inicializa();
  return true;
}

void TOKA_BASE_TTABTIPMERCMGR::getConsulta() {
  CommandText("select * from OKA_BASE_TTABTIPMERC");
}

}  // namespace escrita
