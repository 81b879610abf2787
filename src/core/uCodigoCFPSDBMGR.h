#pragma once
// Municipal CFPS codes of a city and year (OKA_BASE_TCFPS).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TCodigoCFPS : public TDAOFactory {
  KVT_CLASS(TCodigoCFPS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ID)
  KVT_COLUNA_INTEGER(CODCFPS)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(ANOCFPS)
  KVT_COLUNA_STRING(DESCCFPS)
};

class TCodigoCFPSMGR : public TCodigoCFPS {
  KVT_CLASS(TCodigoCFPSMGR, TCodigoCFPS)

public:
  KVT_CONSTRUTOR_TABELA(TCodigoCFPS)
  // No constructor of its own: users build it with the framework constructor on table OKA_BASE_TCFPS.

  bool Inicializa() override;
  // The codes, filtered by the program-built condition prWhere (" where ..." or empty), by description.
  void getConsultaCFPS(const TTextoSQL& prWhere);

};

}  // namespace escrita
