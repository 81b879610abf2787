#pragma once
// The ISS code tables of the service imports: the note types (OKA_BASE_TTABTPNF) and the note
// situations (OKA_BASE_TTABSITNFISS) of each city, with the code the city's files use.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTPNF : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTPNF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTPNF)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODTPNFEXP)
  KVT_COLUNA_STRING(DESTPNF)
};

class TOKA_BASE_TTABTPNFMGR : public TOKA_BASE_TTABTPNF {
  KVT_CLASS(TOKA_BASE_TTABTPNFMGR, TOKA_BASE_TTABTPNF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTPNF)

  // Dataset "TBOKA_BASE_TTABTPNF" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABTPNFMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // "export code - description" of the type; empty for 0 or a code without row.
  std::string GetDescricaoTipoNota(int prCODTPNF);
};

class TOKA_BASE_TTABSITNFISS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABSITNFISS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODSITNF)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODSITNFEXP)
  KVT_COLUNA_STRING(DESSITNFEXP)
};

class TOKA_BASE_TTABSITNFISSMGR : public TOKA_BASE_TTABSITNFISS {
  KVT_CLASS(TOKA_BASE_TTABSITNFISSMGR, TOKA_BASE_TTABSITNFISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABSITNFISS)

  // Dataset "TBOKA_BASE_TTABSITNFISS" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABSITNFISSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The description of the situation; empty for 0 or a code without row.
  std::string GetDescricaoSituacao(int prCODSITNF);
};

}  // namespace escrita
