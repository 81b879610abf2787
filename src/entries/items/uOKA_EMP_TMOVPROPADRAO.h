#pragma once
// Product lines of goods entries and exits (OKA_EMP_TMOVPROENT, OKA_EMP_TMOVPROSAI): the products of
// an item line with their quantities, values and taxes.

#include <string>

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TOKA_EMP_TMOVPROPADRAO : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAO, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_CURRENCY(QTDITEM)
  KVT_COLUNA_CURRENCY(VLRITEM)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(VLRST)
};

class TOKA_EMP_TMOVPROPADRAOMGR : public TOKA_EMP_TMOVPROPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOMGR, TOKA_EMP_TMOVPROPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAO)

  // Writes the CST changes collected by the review of the product lines back to the company's
  // product registry. The collecting review belongs to the product-line checks; until one has
  // collected a change there is nothing to write.
  virtual void SetUpdateCstBD();

  // The assignment list (without SET) that zeroes the values of a product line.
  static std::string ZeraValoresSQL();
};

class TOKA_EMP_TMOVPROENTMGR : public TOKA_EMP_TMOVPROPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROENTMGR, TOKA_EMP_TMOVPROPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOMGR)

  // Table OKA_EMP_TMOVPROENT, dataset "tbOKA_EMP_TMOVPROENT"; tpIntegracao with prIntegracao.
  static TOKA_EMP_TMOVPROENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

class TOKA_EMP_TMOVPROSAIMGR : public TOKA_EMP_TMOVPROPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIMGR, TOKA_EMP_TMOVPROPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOMGR)

  // Table OKA_EMP_TMOVPROSAI ("TMP_OKA_EMP_TMOVPROSAI_TEMP" with prHugeFileForTpIntegracao),
  // dataset "tbOKA_EMP_TMOVPROSAI"; tpIntegracao with prIntegracao.
  static TOKA_EMP_TMOVPROSAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false);
};

}  // namespace escrita
