/*
 * Creates a manager bound to the consultation connection, whose GetConsulta then selects the whole
 * service type table, unfiltered and unordered.
 */
#include "core/uOKA_BASE_TTABTIPOSERTFDBMGR.h"

namespace escrita {

TOKA_BASE_TTABTIPOSERTFMGR* TOKA_BASE_TTABTIPOSERTFMGR::CreateMgr(TComponent* prOwner) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPOSERTFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABTIPOSERTF", false, false, false, "", "TBOKA_BASE_TTABTIPOSERTF"));
}

void TOKA_BASE_TTABTIPOSERTFMGR::GetConsulta() { CommandText("select * from OKA_BASE_TTABTIPOSERTF"); }

}  // namespace escrita
