#pragma once
// DMED data of a service entry (OKA_EMP_TMOVSERDMED): who paid and who was served.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVSERDMED : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVSERDMED, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
};

class TOKA_EMP_TMOVSERDMEDMGR : public TOKA_EMP_TMOVSERDMED {
  KVT_CLASS(TOKA_EMP_TMOVSERDMEDMGR, TOKA_EMP_TMOVSERDMED)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERDMED)

  // Table OKA_EMP_TMOVSERDMED, dataset "TBOKA_EMP_TMOVSERDMED", tree aggregation 2; data module
  // by prCad; import posting with prIntegracao, else normal.
  static TOKA_EMP_TMOVSERDMEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
