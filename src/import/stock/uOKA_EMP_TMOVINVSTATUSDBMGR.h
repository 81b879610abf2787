#pragma once

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"

namespace escrita {

// The status history of the inventory rows (OKA_EMP_TMOVINVSTATUS), written by the status base.
class TOKA_EMP_TMOVINVSTATUSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVINVSTATUSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)
  // Dataset "tbOKA_EMP_TMOVINVSTATUS", numbering BDORDEMSTATUS in memory.
  static TOKA_EMP_TMOVINVSTATUSMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
