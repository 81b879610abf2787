/*
 * Binds a manager to the special regime origins and selects a fixed subset of them.
 */
#include "core/uOKA_BASE_TTABORIGREGESPDBMGR.h"

namespace escrita {

TOKA_BASE_TTABORIGREGESPMGR* TOKA_BASE_TTABORIGREGESPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABORIGREGESPMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABORIGREGESP", prCad, false, false, "", "TBOKA_BASE_TTABORIGREGESP"));
}

bool TOKA_BASE_TTABORIGREGESPMGR::Inicializa() {
  TOKA_BASE_TTABORIGREGESP::Inicializa();
  return true;
}

void TOKA_BASE_TTABORIGREGESPMGR::GetConsulta() {
  // The list is closed: an origin added to the table stays out of the consultation until its
  // number is added here.
  CommandText("select * from OKA_BASE_TTABORIGREGESP where BDORIGEMREGESP in (1,5,6,7,8,9,10,11)");
}

}  // namespace escrita
