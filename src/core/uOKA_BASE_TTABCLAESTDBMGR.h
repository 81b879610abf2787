#pragma once
// Classifications of establishments (OKA_BASE_TTABCLAEST).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCLAEST : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCLAEST, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODEXPORTAR)
  KVT_COLUNA_STRING(CLASSIFICACAO)
};

class TOKA_BASE_TTABCLAESTMGR : public TOKA_BASE_TTABCLAEST {
  KVT_CLASS(TOKA_BASE_TTABCLAESTMGR, TOKA_BASE_TTABCLAEST)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCLAEST)
  // Dataset "TBOKA_BASE_TTABCLAEST" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABCLAESTMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
};

}  // namespace escrita
