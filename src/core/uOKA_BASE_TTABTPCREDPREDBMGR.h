#pragma once
// Kinds of presumed credit (OKA_BASE_TTABTPCREDPRE).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTPCREDPRE : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTPCREDPRE, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTPCREDPRE)
  KVT_COLUNA_STRING(DESCFISCAL)
};

class TOKA_BASE_TTABTPCREDPREMGR : public TOKA_BASE_TTABTPCREDPRE {
  KVT_CLASS(TOKA_BASE_TTABTPCREDPREMGR, TOKA_BASE_TTABTPCREDPRE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTPCREDPRE)
  // Dataset "TBOKA_BASE_TTABTPCREDPRE" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTPCREDPREMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TTABTPCREDPRE "; the competence is set to the current reference first
  void GetConsulta();

};

}  // namespace escrita
