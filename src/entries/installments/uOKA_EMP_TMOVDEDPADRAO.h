#pragma once
// INSS deductions of an entry (one row per entry): the INSS withheld and what reduces its base.

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TOKA_EMP_TMOVDEDPADRAO : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVDEDPADRAO, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(CODRECINSS)
  KVT_COLUNA_CURRENCY(ALIQINSS)
  KVT_COLUNA_CURRENCY(VLRBASEINSS)
  KVT_COLUNA_CURRENCY(VLRREDINSS)
  KVT_COLUNA_CURRENCY(VLRMATERIAIS)
  KVT_COLUNA_CURRENCY(VLRSUBEMPREITEIRAS)
  KVT_COLUNA_CURRENCY(RETINSS)
};

class TOKA_EMP_TMOVDEDPADRAOMGR : public TOKA_EMP_TMOVDEDPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVDEDPADRAOMGR, TOKA_EMP_TMOVDEDPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAO)

  // Whether the payroll product's notes still allow the INSS of the entry to change.
  void SetPodeAlterarHDWF_EMP_TNFCONT(bool prPode) { FPodeAlterarHDWF_EMP_TNFCONT = prPode; }
  bool GetPodeAlterarHDWF_EMP_TNFCONT() const { return FPodeAlterarHDWF_EMP_TNFCONT; }
  void SetPodeAlterarHDWF_EMP_TNOTASFISCAIS(bool prPode) { FPodeAlterarHDWF_EMP_TNOTASFISCAIS = prPode; }
  bool GetPodeAlterarHDWF_EMP_TNOTASFISCAIS() const { return FPodeAlterarHDWF_EMP_TNOTASFISCAIS; }

  bool Inicializa() override;

protected:
  bool FPodeAlterarHDWF_EMP_TNFCONT = true;
  bool FPodeAlterarHDWF_EMP_TNOTASFISCAIS = true;
};

// OKA_EMP_TMOVENTDED, dataset "tbOKA_EMP_TMOVENTDED"; tpIntegracao with prIntegracao.
class TOKA_EMP_TMOVENTDEDMGR : public TOKA_EMP_TMOVDEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTDEDMGR, TOKA_EMP_TMOVDEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAOMGR)
  static TOKA_EMP_TMOVENTDEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

// OKA_EMP_TMOVSAIDED ("TMP_OKA_EMP_TMOVSAIDED_TEMP" with prHugeFileForTpIntegracao).
class TOKA_EMP_TMOVSAIDEDMGR : public TOKA_EMP_TMOVDEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIDEDMGR, TOKA_EMP_TMOVDEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAOMGR)
  static TOKA_EMP_TMOVSAIDEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false);
};

// OKA_EMP_TMOVSERDED, dataset "tbOKA_EMP_TMOVSERDED".
class TOKA_EMP_TMOVSERDEDMGR : public TOKA_EMP_TMOVDEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERDEDMGR, TOKA_EMP_TMOVDEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAOMGR)
  static TOKA_EMP_TMOVSERDEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
