#pragma once
// Shared base of the block-E obligations to pay (E116, E250, E316): the obligation columns and the
// manager base with the screen edits and the lookups of the import checks (obligation codes and
// revenue codes of the shared consultation list).

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TCodigoReceitaMGR;
class TEdit_Codigo_Search_KVT;
class TEdit_Codigo_Search_YK;
class TOKA_BASE_TTABCODICMSRECMGR;

class TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME116250)
  KVT_COLUNA_INTEGER(REFERENCIA)  // YYYYMM
  KVT_COLUNA_INTEGER(CODICMSREC)  // key of OKA_BASE_TTABCODICMSREC
  KVT_COLUNA_FLOAT(VLRICMSREC)
  KVT_COLUNA_DATA(DATAVCTO)
  KVT_COLUNA_INTEGER(CODREC)      // key of TCODREC
  KVT_COLUNA_INTEGER(CLAVENC)     // due-date class of the revenue code (TCLASSE_VENCIMENTO)
  KVT_COLUNA_STRING(NRPROC)
  KVT_COLUNA_INTEGER(ORIGEMPROC)
  KVT_COLUNA_STRING(DESCPROC)
  KVT_COLUNA_STRING(DESCCOMP)
  KVT_COLUNA_INTEGER(CODTIPO)     // origin (TIPOS_LANCAMENTOS_PADRAO)
};

class TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR : public TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250 {
  KVT_CLASS(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR, TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250)

  // The screen's company and order edits; handed, not owned.
  TEdit_Codigo_Search_KVT* GetEditCODEMP() const { return FEditCODEMP; }
  void SetEditCODEMP(TEdit_Codigo_Search_KVT* prEdit) { FEditCODEMP = prEdit; }
  TEdit_Codigo_Search_YK* GetEditORDEME116250() const { return FEditORDEME116250; }
  void SetEditORDEME116250(TEdit_Codigo_Search_YK* prEdit) { FEditORDEME116250 = prEdit; }

  // Lookups of the checks, from the shared consultation list (never freed here).
  void SetDAOTTABCODICMSRECExistentes();
  void SetDAOCodigoReceitaExistentes();
  void SetDaoCodigoReceita(TCodigoReceitaMGR* prDAO);
  TOKA_BASE_TTABCODICMSRECMGR* GetDAOTTABCODICMSREC() const { return FDAOTTABCODICMSREC; }
  TCodigoReceitaMGR* GetDAOCodigoReceita() const { return FDAOCodigoReceita; }

  bool Inicializa() override;

protected:
  // The owner of the lookups this manager adds to the consultation list: its own owner, so that
  // they outlive the manager; itself without one.
  TComponent* DonoConsultas() { return Owner() ? Owner() : this; }
  // The import structure: the table's columns and the codes' texts of the review; no row.
  void AbreEstruturaImportacao();
  // The where of an existing-rows list: " where BDCODEMP = " + the company, empty when not positive.
  static TTextoSQL WhereEmpresa(int prEmpresa);
  // A revenue code not above 0 as null.
  Variant CodigoReceitaOuNulo();
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Codigo_Search_KVT* FEditCODEMP = nullptr;
  TEdit_Codigo_Search_YK* FEditORDEME116250 = nullptr;
  TOKA_BASE_TTABCODICMSRECMGR* FDAOTTABCODICMSREC = nullptr;  // consultation list
  TCodigoReceitaMGR* FDAOCodigoReceita = nullptr;             // consultation list or handed
};

}  // namespace escrita
