#pragma once
// Partial totalizers (OKA_BASE_TTABTOTPAR).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTOTPAR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTOTPAR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMTOT)
  KVT_COLUNA_STRING(CODIGOTOT)
  KVT_COLUNA_STRING(NOMETOT)
  KVT_COLUNA_STRING(CONTEUDOTOT)
};

class TOKA_BASE_TTABTOTPARMGR : public TOKA_BASE_TTABTOTPAR {
  KVT_CLASS(TOKA_BASE_TTABTOTPARMGR, TOKA_BASE_TTABTOTPAR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTOTPAR)
  // Dataset "TBOKA_BASE_TTABTOTPAR" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTOTPARMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TTABTOTPAR"
  void getConsulta();

};

}  // namespace escrita
