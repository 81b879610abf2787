#pragma once
// Status history of service entries (OKA_EMP_TMOVSERSTATUS, headers OKA_EMP_TMOVSER).

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"

namespace escrita {

class TOKA_EMP_TMOVSERSTATUSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERSTATUSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)

  // Dataset "tbOKA_EMP_TMOVSERSTATUS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  // Post mode: prMemory -> tpMemory numbering BDORDEMSTATUS (also with prIntegracao); else
  // prIntegracao -> tpIntegracao; else tpTable.
  static TOKA_EMP_TMOVSERSTATUSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                              bool prIntegracao = false);
};

}  // namespace escrita
