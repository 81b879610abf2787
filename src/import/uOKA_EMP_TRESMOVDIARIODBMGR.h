#pragma once
// A company's daily movement summaries (OKA_EMP_TRESMOVDIARIO): the summary documents the D400
// rows of transport entries refer to by code.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TRESMOVDIARIO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TRESMOVDIARIO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(SUBSERIE)
  KVT_COLUNA_STRING(NUMERO)
  KVT_COLUNA_DATA(DATAATIVINI)
  KVT_COLUNA_DATA(DATAATIVFIM)
};

class TOKA_EMP_TRESMOVDIARIOMGR : public TOKA_EMP_TRESMOVDIARIO {
  KVT_CLASS(TOKA_EMP_TRESMOVDIARIOMGR, TOKA_EMP_TRESMOVDIARIO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TRESMOVDIARIO)
  // Dataset "tbOKA_EMP_TRESMOVDIARIO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // import posting with prIntegracao. The bulk-import mode (session table, packets of 2000) belongs
  // to the importer of the summaries; prHugeFile asks for it only together with prIntegracao.
  static TOKA_EMP_TRESMOVDIARIOMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFile = false,
                                              int prIntegracao = 0);
};

}  // namespace escrita
