/*
 * Binds a manager to the tax payment origins; GetConsulta, called after creation, selects every
 * origin without a fixed order, and Inicializa returns true whatever the base call returns.
 */
#include "core/uOKA_BASE_TTABORIGPAGTOIMPDBMGR.h"

namespace escrita {

TOKA_BASE_TTABORIGPAGTOIMPMGR* TOKA_BASE_TTABORIGPAGTOIMPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABORIGPAGTOIMPMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABORIGPAGTOIMP", prCad, false, false, "", "TBOKA_BASE_TTABORIGPAGTOIMP"));
}

bool TOKA_BASE_TTABORIGPAGTOIMPMGR::Inicializa() {
  TOKA_BASE_TTABORIGPAGTOIMP::Inicializa();
  return true;
}

void TOKA_BASE_TTABORIGPAGTOIMPMGR::GetConsulta() {
  CommandText("select * from OKA_BASE_TTABORIGPAGTOIMP");
}

}  // namespace escrita
