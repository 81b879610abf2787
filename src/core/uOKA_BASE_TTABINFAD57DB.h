#pragma once
// Table class of the reason codes of register 1250 (OKA_BASE_TTABINFAD57).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABINFAD57 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABINFAD57, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM57)
  KVT_COLUNA_STRING(CODAJUR)
  KVT_COLUNA_STRING(DESCAJUR)
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIM)
};

}  // namespace escrita
