#pragma once
// Adjustments of the IPI assessment (E530, OKA_EMP_TAJUSTEIPIE530) and the documents and items an
// adjustment based on fiscal documents covers (E531, OKA_EMP_TAJUSTEIPIE531), entered on host
// screens and consulted through the code-search edit.

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Codigo_Search_YK;

class TOKA_EMP_TAJUSTEIPIE531 : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TAJUSTEIPIE531, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODDOCFIS)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(SUBSERIE)
  KVT_COLUNA_INTEGER(NUMDOC)
  KVT_COLUNA_DATA(DATAEMISSAO)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_CURRENCY(VLRAJUSTE)
  KVT_COLUNA_STRING(CHAVENFE)
};

class TOKA_EMP_TAJUSTEIPIE531MGR : public TOKA_EMP_TAJUSTEIPIE531 {
  KVT_CLASS(TOKA_EMP_TAJUSTEIPIE531MGR, TOKA_EMP_TAJUSTEIPIE531)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUSTEIPIE531)

  // "tbOKA_EMP_TAJUSTEIPIE531": new rows numbered by BDORDEM inside their adjustment.
  static TOKA_EMP_TAJUSTEIPIE531MGR* CreateMgr(TComponent* prOwner, bool prCadastro);
  // The same table as structure only (no row loaded).
  static TOKA_EMP_TAJUSTEIPIE531MGR* CreateMgrFirst0(TComponent* prOwner, bool prCadastro);
  bool Inicializa() override;

  // The screen's adjustment-key and company edits; handed, not owned.
  void setEditChave(TEdit_Codigo_Search_YK* prEdit) { FEditChave = prEdit; }
  TEdit_Codigo_Search_YK* getEditChave() const { return FEditChave; }
  void setEditCodEmp(TEdit_Codigo_Search_KVT* prEdit);

  // The highest of a block of prQtd new detail orders of adjustment prChave of the company.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // The details selected by prWhere (a condition on the table's columns, " where ..." or empty:
  // every detail) with the participant's nickname, the model's code and description and the
  // product's nickname.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
  // The host screen "TfrLancamentoAjusteIPIE531" with this manager.
  void Show(TComponent* prSender);

private:
  TEdit_Codigo_Search_YK* FEditChave = nullptr;
};

class TOKA_EMP_TAJUSTEIPIE530 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUSTEIPIE530, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODAJU)     // OKA_BASE_TTABCODAJUAPUIPI: debit or credit
  KVT_COLUNA_FLOAT(VALOR)
  KVT_COLUNA_INTEGER(INDORIGEM)  // OKA_BASE_TTABINDDOC, in the order of TTipoOrigemAjuIPIE530
  KVT_COLUNA_STRING(NUMDOC)
  KVT_COLUNA_STRING(DESCAJU)
};

class TOKA_EMP_TAJUSTEIPIE530MGR : public TOKA_EMP_TAJUSTEIPIE530 {
  KVT_CLASS(TOKA_EMP_TAJUSTEIPIE530MGR, TOKA_EMP_TAJUSTEIPIE530)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUSTEIPIE530)
  ~TOKA_EMP_TAJUSTEIPIE530MGR() override;

  // "TBOKA_EMP_TAJUSTEIPIE530", rows written at once; composes, owned and under each adjustment, a
  // detail manager of the same module.
  static TOKA_EMP_TAJUSTEIPIE530MGR* CreateMgr(TComponent* prOwner, bool prCadastro);
  bool Inicializa() override;

  void SetDAOAjusteIPIE531(TOKA_EMP_TAJUSTEIPIE531MGR* prDAO) { FDAOAjusteIPIE531 = prDAO; }
  TOKA_EMP_TAJUSTEIPIE531MGR* GetDAOAjusteIPIE531() const { return FDAOAjusteIPIE531; }

  // The company's adjustments by key, the origin as "code - description" (empty when the origin
  // table lacks it).
  void GetConsulta(int prCodEmp);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TAJUSTEIPIE531MGR* FDAOAjusteIPIE531 = nullptr;  // owned
};

}  // namespace escrita
