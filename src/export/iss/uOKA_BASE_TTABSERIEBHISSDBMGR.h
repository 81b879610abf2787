#pragma once
// The Belo Horizonte series table (OKA_BASE_TTABSERIEBHISS): the series typed on service entries
// (BDCODBUSCA) and the numeric series code the Belo Horizonte file writes (BDCODEXP). Reference data:
// this module only reads it.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABSERIEBHISS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABSERIEBHISS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(CODEXP)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(CODBUSCA)
};

class TOKA_BASE_TTABSERIEBHISSMGR : public TOKA_BASE_TTABSERIEBHISS {
  KVT_CLASS(TOKA_BASE_TTABSERIEBHISSMGR, TOKA_BASE_TTABSERIEBHISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABSERIEBHISS)
  // "dmYKCadastro" with prCad, else "dmYKConsulta"; "TBOKA_BASE_TTABSERIEBHISS"; ordinary posting.
  static TOKA_BASE_TTABSERIEBHISSMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
