#pragma once
// Cost-centre splits of the per-CFOP lines of a reading (OKA_EMP_TMOVCCREDZ): each row gives a
// centre of a line its percentage of the line's taxes and its value of the line's net value.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCentrosCustoVarCFOPRedZ : public TDAOFactory {
  KVT_CLASS(TCentrosCustoVarCFOPRedZ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMVARCFOP)
  KVT_COLUNA_INTEGER(ORDEMCC)
  KVT_COLUNA_INTEGER(CODCENTRO)
  KVT_COLUNA_INTEGER(CODTPCC)
  KVT_COLUNA_CURRENCY(PERCENTUAL)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TCentrosCustoVarCFOPRedZMGR : public TCentrosCustoVarCFOPRedZ {
  KVT_CLASS(TCentrosCustoVarCFOPRedZMGR, TCentrosCustoVarCFOPRedZ)

public:
  KVT_CONSTRUTOR_TABELA(TCentrosCustoVarCFOPRedZ)

  // Dataset "TBOKA_EMP_TMOVCCREDZ". prCad without prIntegracao: editing in memory numbering
  // BDORDEMCC. prIntegracao: import (the session table with prHugeFileForTpIntegracao). Neither:
  // read-only, bound to the table.
  static TCentrosCustoVarCFOPRedZMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                           bool prHugeFileForTpIntegracao);
};

}  // namespace escrita
