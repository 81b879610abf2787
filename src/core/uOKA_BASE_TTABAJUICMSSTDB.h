#pragma once
// Table class of the codes of ICMS-ST and of the rate differential (OKA_BASE_TTABAJUICMSST,
// records E220 and E311).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABAJUICMSST : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABAJUICMSST, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODAJUICMSST)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(CODAJUST)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_STRING(DESCAJU)
  KVT_COLUNA_INTEGER(PREFIXOCODAJU)
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIM)
};

}  // namespace escrita
