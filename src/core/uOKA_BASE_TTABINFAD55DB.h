#pragma once
// Table class of the additional-information codes kept per state (OKA_BASE_TTABINFAD55).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABINFAD55 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABINFAD55, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM55)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(CODINFAD55)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_DATA(DATAINIVAL)
  KVT_COLUNA_DATA(DATAFIMVAL)
};

}  // namespace escrita
