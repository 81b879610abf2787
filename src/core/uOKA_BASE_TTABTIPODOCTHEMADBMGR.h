#pragma once
// Document types of the municipal ISS layout (OKA_BASE_TTABTIPODOCTHEMA); rows without city serve every city.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTIPODOCTHEMA : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPODOCTHEMA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODDOC)
  KVT_COLUNA_STRING(CODDOCEXP)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_GET_INTEGER(GetCODCID, "BDCODCID") KVT_SET_VARIANT(SetCODCID, "BDCODCID")
};

class TOKA_BASE_TTABTIPODOCTHEMAMGR : public TOKA_BASE_TTABTIPODOCTHEMA {
  KVT_CLASS(TOKA_BASE_TTABTIPODOCTHEMAMGR, TOKA_BASE_TTABTIPODOCTHEMA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPODOCTHEMA)
  // Dataset "tbOKA_BASE_TTABTIPODOCTHEMA" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTIPODOCTHEMAMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // The types of city prCodCid (0: not given), after setting the competence to the current
  // reference; a city without rows of its own, or none given, gets the rows of no city.
  void GetConsulta(int prCodCid);

};

}  // namespace escrita
