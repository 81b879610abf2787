#pragma once
// IPI control seals (OKA_BASE_TTABSELOIPI).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABSELOIPI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABSELOIPI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODSELOIPI)
  KVT_COLUNA_STRING(DESCSELOIPI)
};

class TOKA_BASE_TTABSELOIPIMGR : public TOKA_BASE_TTABSELOIPI {
  KVT_CLASS(TOKA_BASE_TTABSELOIPIMGR, TOKA_BASE_TTABSELOIPI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABSELOIPI)
  // Dataset "TBOKA_BASE_TTABSELOIPI" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABSELOIPIMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TTABSELOIPI"
  void GetConsulta();

};

}  // namespace escrita
