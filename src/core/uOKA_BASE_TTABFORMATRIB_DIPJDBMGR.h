#pragma once
// Forms of taxation of the DIPJ (OKA_BASE_TTABFORMATRIB_DIPJ).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABFORMATRIB_DIPJ : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABFORMATRIB_DIPJ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODEXPORTAR)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABFORMATRIB_DIPJMGR : public TOKA_BASE_TTABFORMATRIB_DIPJ {
  KVT_CLASS(TOKA_BASE_TTABFORMATRIB_DIPJMGR, TOKA_BASE_TTABFORMATRIB_DIPJ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABFORMATRIB_DIPJ)
  // No constructor of its own: users build it with the framework constructor on table OKA_BASE_TTABFORMATRIB_DIPJ.

  bool Inicializa() override;
};

}  // namespace escrita
