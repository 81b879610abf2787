#pragma once
// The MVA rows of ICMS-ST detail of an item of a Paraná incoming entry: the product, the ICMS-ST
// value and the part not withheld, and the state collection document (kind 0 DARE, 1 GNRE) under
// which the tax was paid. The host's entry screen edits them through this manager; they belong to
// the entry item (deleted or re-imported with it).

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {


class TOKA_EMP_TMOVMVAPR : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVMVAPR, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMMVA)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_CURRENCY(VLRICMSST)
  KVT_COLUNA_CURRENCY(VLRICMSSTNAORET)
  KVT_COLUNA_INTEGER(ARRECADACAO)
  KVT_COLUNA_STRING(NUMARRECEST)
};

class TOKA_EMP_TMOVMVAPRMGR : public TOKA_EMP_TMOVMVAPR {
  KVT_CLASS(TOKA_EMP_TMOVMVAPRMGR, TOKA_EMP_TMOVMVAPR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVMVAPR)
  // "tbOKA_EMP_TMOVMVAPR" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; with prMem the
  // rows are kept in memory with the row order BDORDEMMVA generated.
  static TOKA_EMP_TMOVMVAPRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMem);
  bool Inicializa() override;
  // Opens the host's screen "TfrLancamentoMVAPR" with this manager and the entry's product lines
  // (handed, not owned), from which the screen offers the entry's products.
  void Show(TOKA_EMP_TMOVPROPADRAOMGR* prDaoConsultaProd);
};

}  // namespace escrita
