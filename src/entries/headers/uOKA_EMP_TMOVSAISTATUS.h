#pragma once
// Status history of outgoing entries (OKA_EMP_TMOVSAISTATUS, headers OKA_EMP_TMOVSAI).

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"

namespace escrita {

class TOKA_EMP_TMOVSAISTATUSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAISTATUSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)

  // Dataset "tbOKA_EMP_TMOVSAISTATUS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  // Note the order of the flags. Post mode: prMemory false -> tpTable (whatever prIntegracao is);
  // prMemory and prIntegracao -> tpIntegracao; prMemory alone -> tpMemory numbering BDORDEMSTATUS.
  static TOKA_EMP_TMOVSAISTATUSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                              bool prMemory = false);
};

}  // namespace escrita
