#pragma once
// The export parameters of a company by reference month for the SPED files: the EFD ICMS/IPI
// parameter sets (OKA_INT_TSPEDICMS, each in force from its reference until the next one) and the
// EFD Contribuições parameters (OKA_INT_TSPED_PIS_COFINS). The export subsystems complete them; the
// reference edits of the parameter screens check them for duplicates.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_INT_TSPEDICMS : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPEDICMS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TOKA_INT_TSPEDICMSMGR : public TOKA_INT_TSPEDICMS {
  KVT_CLASS(TOKA_INT_TSPEDICMSMGR, TOKA_INT_TSPEDICMS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMS)
  // Dataset "tbOKA_INT_TSPEDICMS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TSPEDICMSMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

class TOKA_INT_TSPED_PIS_COFINS : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPED_PIS_COFINS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TOKA_INT_TSPED_PIS_COFINSMGR : public TOKA_INT_TSPED_PIS_COFINS {
  KVT_CLASS(TOKA_INT_TSPED_PIS_COFINSMGR, TOKA_INT_TSPED_PIS_COFINS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPED_PIS_COFINS)
  // Dataset "tbOKA_INT_TSPED_PIS_COFINS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TSPED_PIS_COFINSMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
