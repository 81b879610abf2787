#pragma once
// The export parameters of a company by reference month for the SPED files: the EFD ICMS/IPI
// parameter sets (OKA_INT_TSPEDICMS, each in force from its reference until the next one) and the
// EFD Contribuições parameters (OKA_INT_TSPED_PIS_COFINS). The export subsystems complete them; the
// reference edits of the parameter screens check them for duplicates; the exchange plans read a
// company's EFD Contribuições parameters in force at a month (incidence, credit on returns).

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
  // Incidence: 0 non-cumulative only, 1 cumulative only, 2 both (0 when not given).
  KVT_COLUNA_INTEGER(INCTRIB)
  // Whether returns give credit.
  KVT_COLUNA_BOOLEAN(CREDITODEV)
};

class TOKA_INT_TSPED_PIS_COFINSMGR : public TOKA_INT_TSPED_PIS_COFINS {
  KVT_CLASS(TOKA_INT_TSPED_PIS_COFINSMGR, TOKA_INT_TSPED_PIS_COFINS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPED_PIS_COFINS)
  // Dataset "tbOKA_INT_TSPED_PIS_COFINS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TSPED_PIS_COFINSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Sets the competence of the connection to prReferencia (YYYYMM) and opens the parameters of
  // company prCodEmp in force then (VW_INT_SPEDPISCOFINS_REF): one row, or none when the company has
  // no parameters up to that month (answers whether it found them).
  bool GetDadosExportacao(int prCodEmp, int prReferencia);
};

}  // namespace escrita
