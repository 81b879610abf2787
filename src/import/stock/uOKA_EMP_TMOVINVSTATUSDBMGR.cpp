/*
 * Creates the status history manager, numbering its rows in memory through the shared
 * LigacaoStatus binding.
 */
#include "import/stock/uOKA_EMP_TMOVINVSTATUSDBMGR.h"

namespace escrita {

TOKA_EMP_TMOVINVSTATUSMGR* TOKA_EMP_TMOVINVSTATUSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVINVSTATUSMGR>(prOwner, LigacaoStatus("OKA_EMP_TMOVINVSTATUS", prCad, tpMemory));
}

}  // namespace escrita
