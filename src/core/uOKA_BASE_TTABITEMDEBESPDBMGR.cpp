/*
 * Binds a manager to the special-debit items and, through a separate GetConsulta call, selects the
 * whole table; the query has no "order by", so row order is not guaranteed.
 */
#include "core/uOKA_BASE_TTABITEMDEBESPDBMGR.h"

namespace escrita {

TOKA_BASE_TTABITEMDEBESPMGR* TOKA_BASE_TTABITEMDEBESPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABITEMDEBESPMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABITEMDEBESP", prCad, false, false, "", "TBOKA_BASE_TTABITEMDEBESP"));
}

bool TOKA_BASE_TTABITEMDEBESPMGR::Inicializa() {
  TOKA_BASE_TTABITEMDEBESP::Inicializa();
  return true;
}

void TOKA_BASE_TTABITEMDEBESPMGR::GetConsulta() {
  CommandText("select * from OKA_BASE_TTABITEMDEBESP");
}

}  // namespace escrita
