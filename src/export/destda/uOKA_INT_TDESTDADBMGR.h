#pragma once
// The DeSTDA parameters of a company by starting reference (OKA_INT_TDESTDA): the taxpayer profile
// of register 0030, the row of a month being the latest one not after it.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita::destda {

class TOKA_INT_TDESTDA : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TDESTDA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(EXIGESCRIISS)
  KVT_COLUNA_INTEGER(EXIGESCRIICMS)
  KVT_COLUNA_INTEGER(ESCRICONT)
  KVT_COLUNA_STRING(EXIGIMPDOCFISC)
  KVT_COLUNA_STRING(EXIGREGUTIDOCFISC)
  KVT_COLUNA_STRING(EXIGLIVROMOVCOMB)
  KVT_COLUNA_STRING(EXIGREGVEIC)
  KVT_COLUNA_STRING(EXIGANUALREGINV)
  KVT_COLUNA_STRING(OPEISS)
  KVT_COLUNA_STRING(OPERETISS)
  KVT_COLUNA_STRING(OPEICMS)
  KVT_COLUNA_STRING(OPESTICMS)
  KVT_COLUNA_STRING(OPEATICMSENT)
  KVT_COLUNA_STRING(OPEIPI)
  KVT_COLUNA_STRING(APAVULSAREGINV)
};

class TOKA_INT_TDESTDAMGR : public TOKA_INT_TDESTDA {
  KVT_CLASS(TOKA_INT_TDESTDAMGR, TOKA_INT_TDESTDA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TDESTDA)
  // Dataset "tbOKA_INT_TDESTDA" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TDESTDAMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Every company's rows, or company prCodEmp's (not 0).
  void getConsulta(int prCodEmp);
  // Opens the company's row in force in the month of prReferencia and answers whether it has one;
  // the row stays current for the getters.
  bool existeConfiguracao(int prCodEmp, TDateTime prReferencia);
};

}  // namespace escrita::destda
