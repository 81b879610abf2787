#pragma once
// Complementary ST-reimbursement data (C480) of the items of ECF documents: the child manager the
// item manager keeps in every mode.

#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

class TOKA_EMP_TMOVC480_1250 : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVC480_1250, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)
  bool Inicializa() override { return TDAOFactoryLancamentoItensRedZ_YKMGR::Inicializa(); }

  KVT_COLUNA_INTEGER(ORDEMDOCECF)
  KVT_COLUNA_INTEGER(ORDEMITEM)
};

class TOKA_EMP_TMOVC480_1250MGR : public TOKA_EMP_TMOVC480_1250 {
  KVT_CLASS(TOKA_EMP_TMOVC480_1250MGR, TOKA_EMP_TMOVC480_1250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVC480_1250)

  // OKA_EMP_TMOVC480_1250 on the editing module with prCad, else the read-only one, every row
  // loaded. Editing without import: in memory numbering BDORDEMITEM. Import: the session table
  // TMP_OKA_EMP_TMOVC480_1250_TEMP in packets of 2000 with prHugeFileForTpIntegracao, else the
  // empty import structure.
  static TOKA_EMP_TMOVC480_1250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                              bool prHugeFileForTpIntegracao);
  bool GravaTemporarioNaBase() override { return true; }
};

}  // namespace escrita
