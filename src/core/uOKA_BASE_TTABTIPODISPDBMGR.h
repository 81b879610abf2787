#pragma once
// Kinds of devices (OKA_BASE_TTABTIPODISP).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTIPODISP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPODISP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTIPODISP)
  KVT_COLUNA_INTEGER(CODEXPORTAR)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABTIPODISPMGR : public TOKA_BASE_TTABTIPODISP {
  KVT_CLASS(TOKA_BASE_TTABTIPODISPMGR, TOKA_BASE_TTABTIPODISP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPODISP)
  // Dataset "TBOKA_BASE_TTABTIPODISP" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTIPODISPMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
};

}  // namespace escrita
