#pragma once
// The commercialization indicators of rural production (OKA_BASE_TTABINDCOMPJ), shared by every
// company: the Funrural rows of outgoing entries point to them by order number.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABINDCOMPJ : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABINDCOMPJ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMINDCOM)
  KVT_COLUNA_STRING(CODINDCOM)
  KVT_COLUNA_STRING(DESCRICAOINDCOM)
};

class TOKA_BASE_TTABINDCOMPJMGR : public TOKA_BASE_TTABINDCOMPJ {
  KVT_CLASS(TOKA_BASE_TTABINDCOMPJMGR, TOKA_BASE_TTABINDCOMPJ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABINDCOMPJ)
  // Dataset "tbOKA_BASE_TTABINDCOMPJ" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABINDCOMPJMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTABINDCOMPJMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
