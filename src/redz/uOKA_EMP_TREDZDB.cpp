#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

TDAOFactoryLancamentoItensRedZ_YKMGR::~TDAOFactoryLancamentoItensRedZ_YKMGR() {
  // Handed references: dropped, never freed.
  FEditORDEMMAQ = nullptr;
  FEditDATAREDZ = nullptr;
}

bool TDAOFactoryLancamentoItensRedZ_YKMGR::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  FEditORDEMMAQ = nullptr;
  FEditDATAREDZ = nullptr;
  FNUMCUPINI = 0;
  FNUMCUPFIN = 0;
  return true;
}

}  // namespace escrita
