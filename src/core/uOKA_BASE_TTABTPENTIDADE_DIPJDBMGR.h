#pragma once
// Kinds of entity of the DIPJ (OKA_BASE_TTABTPENTIDADE_DIPJ).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTPENTIDADE_DIPJ : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTPENTIDADE_DIPJ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODEXPORTAR)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABTPENTIDADE_DIPJMGR : public TOKA_BASE_TTABTPENTIDADE_DIPJ {
  KVT_CLASS(TOKA_BASE_TTABTPENTIDADE_DIPJMGR, TOKA_BASE_TTABTPENTIDADE_DIPJ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTPENTIDADE_DIPJ)
  // Dataset "TBOKA_BASE_TTABTPENTIDADE_DIPJ" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTPENTIDADE_DIPJMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
};

}  // namespace escrita
