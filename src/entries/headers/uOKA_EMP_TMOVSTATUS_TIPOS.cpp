// Creation of the status-history managers of incoming, outgoing and service entries. The three
// take their two flags in different orders and settle the case of both flags differently.

#include "entries/headers/uOKA_EMP_TMOVENTSTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"

namespace escrita {

TOKA_EMP_TMOVENTSTATUSSMGR* TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                 bool prIntegracao) {
  TTypePost wPost = prIntegracao ? tpIntegracao : prMemory ? tpMemory : tpTable;
  return CriaMgrTabela<TOKA_EMP_TMOVENTSTATUSSMGR>(prOwner, LigacaoStatus("OKA_EMP_TMOVENTSTATUS", prCad, wPost));
}

TOKA_EMP_TMOVSAISTATUSMGR* TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                               bool prMemory) {
  TTypePost wPost = !prMemory ? tpTable : prIntegracao ? tpIntegracao : tpMemory;
  return CriaMgrTabela<TOKA_EMP_TMOVSAISTATUSMGR>(prOwner, LigacaoStatus("OKA_EMP_TMOVSAISTATUS", prCad, wPost));
}

TOKA_EMP_TMOVSERSTATUSMGR* TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                               bool prIntegracao) {
  TTypePost wPost = prMemory ? tpMemory : prIntegracao ? tpIntegracao : tpTable;
  return CriaMgrTabela<TOKA_EMP_TMOVSERSTATUSMGR>(prOwner, LigacaoStatus("OKA_EMP_TMOVSERSTATUS", prCad, wPost));
}

}  // namespace escrita
