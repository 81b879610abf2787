#pragma once
// Municipal CST codes of a city and year (OKA_BASE_TCST).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TCodigoCST : public TDAOFactory {
  KVT_CLASS(TCodigoCST, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ID)
  KVT_COLUNA_INTEGER(CODCST)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(ANOCST)
  KVT_COLUNA_STRING(DESCCST)
};

class TCodigoCSTMGR : public TCodigoCST {
  KVT_CLASS(TCodigoCSTMGR, TCodigoCST)

public:
  KVT_CONSTRUTOR_TABELA(TCodigoCST)
  // Dataset "tbCST" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TCodigoCSTMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // The codes, filtered by the program-built condition prWhere (" where ..." or empty), by code.
  void getConsultaCST(const TTextoSQL& prWhere);

};

}  // namespace escrita
