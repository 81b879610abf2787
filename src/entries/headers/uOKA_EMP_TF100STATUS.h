#pragma once
// Status history of other-document entries (OKA_EMP_TF100STATUS).

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"

namespace escrita {

class TOKA_EMP_TF100STATUSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TF100STATUSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)

  // Dataset "tbOKA_EMP_TF100STATUS"; tpMemory numbering BDORDEMSTATUS with prMemory, else tpTable.
  static TOKA_EMP_TF100STATUSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false);
};

}  // namespace escrita
