#pragma once
// Analytic rows of a reading (SPED C490): by ICMS CST, nature of operation and ICMS rate.

#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

class TOKA_EMP_TREDZC490 : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TOKA_EMP_TREDZC490, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMTOT)
  KVT_COLUNA_INTEGER(CODOBS)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_FLOAT(ALIQTOT)
  KVT_COLUNA_FLOAT(VLROPER)
  KVT_COLUNA_FLOAT(BASEICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
};

}  // namespace escrita
