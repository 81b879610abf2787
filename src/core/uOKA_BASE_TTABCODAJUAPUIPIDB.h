#pragma once
// Table class of the codes of the IPI assessment (OKA_BASE_TTABCODAJUAPUIPI, record E530).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCODAJUAPUIPI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCODAJUAPUIPI, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODAJU)
  KVT_COLUNA_INTEGER(DEBCRED)
  KVT_COLUNA_STRING(DESC)
  KVT_COLUNA_STRING(DETALHAMENTO)
};

}  // namespace escrita
