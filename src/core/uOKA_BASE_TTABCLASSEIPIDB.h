#pragma once
// Table class of the IPI classes (OKA_BASE_TTABCLASSEIPI).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCLASSEIPI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCLASSEIPI, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMCLAIPI)
  KVT_COLUNA_STRING(CODCLASSEIPI)
  KVT_COLUNA_STRING(DESCCLASSEIPI)
};

}  // namespace escrita
