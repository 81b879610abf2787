#pragma once
// Social fund codes (OKA_BASE_TTABFUNDOSOCIAL).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABFUNDOSOCIAL : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABFUNDOSOCIAL, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMFUNSOC)
  KVT_COLUNA_INTEGER(CODFUNSOC)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABFUNDOSOCIALMGR : public TOKA_BASE_TTABFUNDOSOCIAL {
  KVT_CLASS(TOKA_BASE_TTABFUNDOSOCIALMGR, TOKA_BASE_TTABFUNDOSOCIAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABFUNDOSOCIAL)
  // Dataset "tbOKA_BASE_TTABFUNDOSOCIAL" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABFUNDOSOCIALMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
};

}  // namespace escrita
