#pragma once
// Table class of the per-company Convênio ICMS 115 parameters (OKA_INT_TCONVICMS115): company, code
// of the row, reference month (yyyymm) and the responsible person's code.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_INT_TCONVICMS115 : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TCONVICMS115, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(RESPONSAVEL)
};

}  // namespace escrita
