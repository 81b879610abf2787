#pragma once
// Municipalities of origin and destination and vehicle of each item of an outgoing transport
// service note (D120 rows, OKA_EMP_TD120COMPCON), numbered by BDORDEMD120 under their D110 item.
// The D110 item manager creates this manager as its aggregated child.
//   TDAOFactoryLancamentoItensD110_YK     key rung of the tables that hang on one D110 item
//   TDAOFactoryLancamentoItensD110_YKMGR  its item-order edit
//   TOKA_EMP_TCOMPLCOND120 / ...MGR       the D120 record and manager

#include <string>

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TDAOFactoryLancamentoItensD110_YK : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TDAOFactoryLancamentoItensD110_YK, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  // The order of the D110 item in the entry (bdORDEMST); the setter keeps the value and writes the
  // current row, the getter reads it and refreshes the kept value.
  void SetORDEMST(int prValor);
  int GetORDEMST();

  bool Inicializa() override;

protected:
  int FORDEMST = 0;
};

class TDAOFactoryLancamentoItensD110_YKMGR : public TDAOFactoryLancamentoItensD110_YK {
  KVT_CLASS(TDAOFactoryLancamentoItensD110_YKMGR, TDAOFactoryLancamentoItensD110_YK)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensD110_YK)
  ~TDAOFactoryLancamentoItensD110_YKMGR() override;

  // The edit from which a screen supplies the item order (handed, not owned).
  void SetORDEMST_MGR(TEdit_Codigo_Search_KVT* prEdit) { FORDEMST_MGR = prEdit; }
  TEdit_Codigo_Search_KVT* GetORDEMST_MGR() const { return FORDEMST_MGR; }

  bool Inicializa() override;

private:
  TEdit_Codigo_Search_KVT* FORDEMST_MGR = nullptr;
};

class TOKA_EMP_TCOMPLCOND120 : public TDAOFactoryLancamentoItensD110_YKMGR {
  KVT_CLASS(TOKA_EMP_TCOMPLCOND120, TDAOFactoryLancamentoItensD110_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensD110_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMD120)
  KVT_COLUNA_INTEGER(CODCIDORIG)
  KVT_COLUNA_INTEGER(CODCIDDEST)
  KVT_COLUNA_STRING(PLACAVEICULO)
  KVT_COLUNA_INTEGER(CODUF)

  bool Inicializa() override;
};

class TOKA_EMP_TCOMPLCOND120MGR : public TOKA_EMP_TCOMPLCOND120 {
  KVT_CLASS(TOKA_EMP_TCOMPLCOND120MGR, TOKA_EMP_TCOMPLCOND120)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCOMPLCOND120)

  // OKA_EMP_TD120COMPCON ("TMP_OKA_EMP_TD120COMPCON_TEMP" in a bulk import), dataset
  // "tbOKA_EMP_TD120COMPCON"; tpIntegracao with prIntegracao, else tpMemory numbering
  // "bdORDEMD120" per D110 item. An import without the session table opens the empty structure
  // with the two municipality names.
  static TOKA_EMP_TCOMPLCOND120MGR* CreateMGR(TComponent* AOwner, bool prCad, bool prIntegracao = false,
                                             bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true: the exits commit copies the staged rows
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""

  void Show(TComponent* prSender);  // "TfrLancamentoComplConD120" with the manager
  // The review's action on a D110 item: the D120 rows of the master's current item.
  static void ClickD120(TComponent* prSender, TDAOFactory* prDaoMaster);
  // "Não há dados a serem importados!" without rows, else "TfrImportacaoGrid_D120" (manager).
  void ShowGridImportacao(TComponent* prSender);
};

}  // namespace escrita
