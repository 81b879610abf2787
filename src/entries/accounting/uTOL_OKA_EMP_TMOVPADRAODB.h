#pragma once
// Links of the on-line postings of item lines to their item (TOL_OKA_EMP_TMOVENT,
// TOL_OKA_EMP_TMOVSAI, TOL_OKA_EMP_TMOVSER): posting key, company, entry key, item order, the
// formula of the account list and the company the posting was made under.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TTOL_OKA_EMP_TMOVPADRAO : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVPADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVE)  // posting key
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODEMPNAB)
  KVT_COLUNA_INTEGER(ORDEM)
};

class TTOL_OKA_EMP_TMOVPADRAOMGR : public TTOL_OKA_EMP_TMOVPADRAO {
  KVT_CLASS(TTOL_OKA_EMP_TMOVPADRAOMGR, TTOL_OKA_EMP_TMOVPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVPADRAO)
  // The entry key of the link, whatever the kind's column.
  virtual void SetChaveLan(int /*prChave*/) {}
  virtual int GetChaveLan() { return 0; }
  // The name of the kind's entry-key column.
  virtual std::string GetDescFieldChaveLanYK() { return std::string(); }
};

#define ESCRITA_VINCULO_ITEM(Tipo, Coluna)                                                            \
  class TTOL_OKA_EMP_TMOV##Tipo : public TTOL_OKA_EMP_TMOVPADRAOMGR {                                  \
    KVT_CLASS(TTOL_OKA_EMP_TMOV##Tipo, TTOL_OKA_EMP_TMOVPADRAOMGR)                                     \
                                                                                                      \
  public:                                                                                             \
    KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVPADRAOMGR)                                                  \
    KVT_COLUNA_INTEGER(Coluna)                                                                        \
  };                                                                                                  \
  class TTOL_OKA_EMP_TMOV##Tipo##MGR : public TTOL_OKA_EMP_TMOV##Tipo {                                \
    KVT_CLASS(TTOL_OKA_EMP_TMOV##Tipo##MGR, TTOL_OKA_EMP_TMOV##Tipo)                                   \
                                                                                                      \
  public:                                                                                             \
    KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOV##Tipo)                                                     \
    void SetChaveLan(int prChave) override {                                                          \
      TTOL_OKA_EMP_TMOV##Tipo::SetChaveLan(prChave);                                                  \
      Set##Coluna(prChave);                                                                           \
    }                                                                                                 \
    int GetChaveLan() override {                                                                      \
      TTOL_OKA_EMP_TMOV##Tipo::GetChaveLan();                                                         \
      return Get##Coluna();                                                                           \
    }                                                                                                 \
    std::string GetDescFieldChaveLanYK() override {                                                   \
      TTOL_OKA_EMP_TMOV##Tipo::GetDescFieldChaveLanYK();                                              \
      return "BD" #Coluna;                                                                            \
    }                                                                                                 \
    static TTOL_OKA_EMP_TMOV##Tipo##MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = true); \
  };

ESCRITA_VINCULO_ITEM(ENT, CHAVEENT)
ESCRITA_VINCULO_ITEM(SAI, CHAVESAI)
ESCRITA_VINCULO_ITEM(SER, CHAVESER)

#undef ESCRITA_VINCULO_ITEM

}  // namespace escrita
