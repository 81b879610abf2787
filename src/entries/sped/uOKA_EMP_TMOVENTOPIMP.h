#pragma once
// Import operations of an incoming entry (register C120, table OKA_EMP_TMOVENTOPIMP, one row per
// import document): the kind and number of the import document, the PIS and COFINS paid on the
// import and the drawback act. The C100 screen reaches it through the C100 manager.

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVENTOPIMP : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTOPIMP, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMOPIMP)  // order of the import document inside the entry
  KVT_COLUNA_INTEGER(CODDOCIMP)   // kind of import document
  KVT_COLUNA_STRING(NUMDOCIMP)
  KVT_COLUNA_FLOAT(VLRPAGOPIS)
  KVT_COLUNA_FLOAT(VLRPAGOCOFINS)
  KVT_COLUNA_STRING(NUMDRAW)  // number of the drawback act
};

class TOKA_EMP_TMOVENTOPIMPMGR : public TOKA_EMP_TMOVENTOPIMP {
  KVT_CLASS(TOKA_EMP_TMOVENTOPIMPMGR, TOKA_EMP_TMOVENTOPIMP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTOPIMP)

  // OKA_EMP_TMOVENTOPIMP, dataset "tbOKA_EMP_TMOVENTOPIMP", data module by prCad; tpIntegracao
  // with prIntegracao, else the rows are kept in memory with their entry and numbered in
  // BDORDEMOPIMP; tree aggregation 2, fields container "FCC120". In import mode the dataset opens
  // empty (the run's rows only).
  static TOKA_EMP_TMOVENTOPIMPMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // Opens "TfrLancamentoOpImportacao" with this manager as its object.
  void Show(TComponent* prSender);
};

}  // namespace escrita
