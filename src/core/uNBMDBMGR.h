#pragma once
// NBM product codes (OKA_BASE_TNBM).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TNBM : public TDAOFactory {
  KVT_CLASS(TNBM, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODNBM)
  KVT_COLUNA_INTEGER(CODPRODDNFNBM)
  KVT_COLUNA_STRING(NOMENBM)
  KVT_COLUNA_INTEGER(CODINSUMODIFBEB)
};

class TNBMMGR : public TNBM {
  KVT_CLASS(TNBMMGR, TNBM)

public:
  KVT_CONSTRUTOR_TABELA(TNBM)
  // No constructor of its own: users build it with the framework constructor on table OKA_BASE_TNBM.

  bool Inicializa() override;
  // "select BDCODNBM, BDCODPRODDNFNBM, BDCODINSUMODIFBEB, BDNOMENBM from OKA_BASE_TNBM"
  void getConsultaNBM();

};

}  // namespace escrita
