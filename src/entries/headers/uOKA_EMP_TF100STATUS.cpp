/*
 * Creates the manager of the status history, held in memory or backed by the table as prMemory
 * chooses.
 */
#include "entries/headers/uOKA_EMP_TF100STATUS.h"

namespace escrita {

TOKA_EMP_TF100STATUSMGR* TOKA_EMP_TF100STATUSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory) {
  return CriaMgrTabela<TOKA_EMP_TF100STATUSMGR>(
      prOwner, LigacaoStatus("OKA_EMP_TF100STATUS", prCad, prMemory ? tpMemory : tpTable));
}

}  // namespace escrita
