#pragma once
// Table class of the codes of the ICMS assessment (OKA_BASE_TTABAJUICMS, record E111): the
// official eight-character code of a state with its description, prefix and validity.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABAJUICMS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABAJUICMS, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODAJUICMS)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(CODAJUPAD)
  KVT_COLUNA_STRING(DESCAJU)
  KVT_COLUNA_INTEGER(PREFIXOCODAJU)
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIM)
};

}  // namespace escrita
