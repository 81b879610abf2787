#pragma once
// Kinds of goods (OKA_BASE_TTABTIPMERC).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTIPMERC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPMERC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTIPMERC)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_DATA(DATAESTOQUE)
};

class TOKA_BASE_TTABTIPMERCMGR : public TOKA_BASE_TTABTIPMERC {
  KVT_CLASS(TOKA_BASE_TTABTIPMERCMGR, TOKA_BASE_TTABTIPMERC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPMERC)
  // Dataset "tbOKA_BASE_TTABTIPMERC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTIPMERCMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TTABTIPMERC"
  void getConsulta();

};

}  // namespace escrita
