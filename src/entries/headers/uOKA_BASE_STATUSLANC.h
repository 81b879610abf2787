#pragma once
// Registry of the review statuses of entries (OKA_BASE_STATUSLANC, shared by every company):
// 1 reviewed, 2 not reviewed, 3 pending, with the description shown next to the entry.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_STATUSLANC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_STATUSLANC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODSTATUSLAN)
  KVT_COLUNA_STRING(DESSTATUS)
};

class TOKA_BASE_STATUSLANCMGR : public TOKA_BASE_STATUSLANC {
  KVT_CLASS(TOKA_BASE_STATUSLANCMGR, TOKA_BASE_STATUSLANC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_STATUSLANC)

  // Dataset "tbOKA_BASE_STATUSLANC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable.
  static TOKA_BASE_STATUSLANCMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
