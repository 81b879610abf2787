#pragma once
// Documents linked one by one to a referenced process of register C890 (OKA_BASE_TPROCREF); a
// process without links covers every document of its period.

#include <string>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TPROCREF : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPROCREF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CHAVELAN)
  KVT_COLUNA_INTEGER(MOVIMENTO)
};

class TOKA_BASE_TPROCREFMGR : public TOKA_BASE_TPROCREF {
  KVT_CLASS(TOKA_BASE_TPROCREFMGR, TOKA_BASE_TPROCREF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPROCREF)
  // Dataset "tbOKA_BASE_TPROCREF" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable.
  static TOKA_BASE_TPROCREFMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same with post type tpFirst0 (structure only).
  static TOKA_BASE_TPROCREFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
};

}  // namespace escrita
