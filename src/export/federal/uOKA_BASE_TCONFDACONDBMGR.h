#pragma once
// DACON configurations (OKA_BASE_TCONFDACON), shared by every company, and the listing of the DACON
// quadros of the specific types of form 1424.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_BASE_TCONFDACON : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFDACON, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONFDACON)
  KVT_COLUNA_STRING(DESCDACON)
  KVT_COLUNA_INTEGER(TIPOCONFDACON)
};

class TOKA_BASE_TCONFDACONMGR : public TOKA_BASE_TCONFDACON {
  KVT_CLASS(TOKA_BASE_TCONFDACONMGR, TOKA_BASE_TCONFDACON)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFDACON)
  // Dataset "tbOKA_BASE_TCONFDACON" on "dmKVT" (prCad) or "dmKVTConsulta".
  static TOKA_BASE_TCONFDACONMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Every column of configuration prValor.
  void getSelect_Edit(int prValor);
};

// The DACON quadros (OKA_BASE_TCONFDACONQ) of the specific types 36, 55, 20 and 39, with the
// description of their type (BDDESCCONFTIPO).
class TOKA_BASE_TCONFDACONF1424MGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFDACONF1424MGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // Dataset "tbOKA_BASE_TCONFDACONQ" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TCONFDACONF1424MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The quadros of those types, further restricted by prWhere (program text, over the quadro
  // columns) when it is not empty.
  void GetSelect_Edit(const TTextoSQL& prWhere);
};

}  // namespace escrita
