/*
 * Creates the manager of the status registry, bound to its table through LigacaoTabela.
 */
#include "entries/headers/uOKA_BASE_STATUSLANC.h"

namespace escrita {

TOKA_BASE_STATUSLANCMGR* TOKA_BASE_STATUSLANCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_STATUSLANCMGR>(prOwner, LigacaoTabela("OKA_BASE_STATUSLANC", prCad));
}

}  // namespace escrita
