#pragma once
// Table class of the service types of telecommunication documents (OKA_BASE_TTABTIPOSERTF):
// the type, the code the SPED files carry in the service indicator of D530, the description.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTIPOSERTF : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPOSERTF, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTIPOSER)
  KVT_COLUNA_INTEGER(CODEXPSER)
  KVT_COLUNA_STRING(DESCTIPOSER)
};

}  // namespace escrita
