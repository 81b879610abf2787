#pragma once
// FUMDES codes (OKA_BASE_TTABFUMDES).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABFUMDES : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABFUMDES, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMFUMDES)
  KVT_COLUNA_INTEGER(CODFUMDES)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABFUMDESMGR : public TOKA_BASE_TTABFUMDES {
  KVT_CLASS(TOKA_BASE_TTABFUMDESMGR, TOKA_BASE_TTABFUMDES)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABFUMDES)
  // Dataset "tbOKA_BASE_TTABFUMDES" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABFUMDESMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
};

}  // namespace escrita
