#pragma once
// Status history of incoming entries (OKA_EMP_TMOVENTSTATUS, headers OKA_EMP_TMOVENT).

#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"

namespace escrita {

class TOKA_EMP_TMOVENTSTATUSSMGR : public TOKA_EMP_TMOVSTATUS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTSTATUSSMGR, TOKA_EMP_TMOVSTATUS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAOMGR)

  // Dataset "tbOKA_EMP_TMOVENTSTATUS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  // Post mode: prIntegracao -> tpIntegracao; else prMemory -> tpMemory numbering BDORDEMSTATUS;
  // else tpTable.
  static TOKA_EMP_TMOVENTSTATUSSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                               bool prIntegracao = false);
};

}  // namespace escrita
