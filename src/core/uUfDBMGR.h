#pragma once
// The states (TUF): code, abbreviation, name, internal ICMS rate and the share of the rate
// differential the state keeps.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TUf : public TDAOFactory {
  KVT_CLASS(TUf, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(SIGLAUF)
  KVT_COLUNA_STRING(NOMEUF)
  KVT_COLUNA_CURRENCY(ALIQINT)
  KVT_COLUNA_CURRENCY(DIFALIQPOR)
};

class TUfMGR : public TUf {
  KVT_CLASS(TUfMGR, TUf)

public:
  KVT_CONSTRUTOR_TABELA(TUf)
  // Dataset "tbUF" on "dmKVTCadastro" (prCad) or "dmKVTConsulta"; nothing is opened.
  static TUfMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Positions on the state of the abbreviation (case-insensitive); false when there is none.
  bool LocalizaSigla(const std::string& prSigla);
};

}  // namespace escrita
