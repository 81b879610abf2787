#pragma once
// Sports competitions (OKA_BASE_TTIPOCOMPETICAO); keys come from the application server.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTIPOCOMPETICAO : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTIPOCOMPETICAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCOMP)
  KVT_COLUNA_INTEGER(TIPOCOMP)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(MODALIDADE)
  KVT_COLUNA_INTEGER(CATEGORIA)
};

class TOKA_BASE_TTIPOCOMPETICAOMGR : public TOKA_BASE_TTIPOCOMPETICAO {
  KVT_CLASS(TOKA_BASE_TTIPOCOMPETICAOMGR, TOKA_BASE_TTIPOCOMPETICAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTIPOCOMPETICAO)
  // Dataset "tbOKA_BASE_TTIPOCOMPETICAO" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTIPOCOMPETICAOMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select c.* from OKA_BASE_TTIPOCOMPETICAO c "
  void GetConsultaObservacao();
  // prQtdChave new keys of the table from the application server: the highest of the block.
  int GetChaveServidor(int prChave, int prQtdChave);

};

}  // namespace escrita
