#pragma once
// A list of CFOP codes a conference-report screen keeps under a key of its own
// (OKA_BASE_TCONF_RELCONFCFOP), one row per code.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TCONF_RELCONFCFOP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONF_RELCONFCFOP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODNAT)
};

}  // namespace escrita
