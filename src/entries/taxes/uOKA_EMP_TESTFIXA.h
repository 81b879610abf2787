#pragma once
// Small per-company tables: the fixed estimate of a company (twelve monthly amounts per year), its
// postings of other revenues, the PER/DCOMP data of the exported items of outgoing entries, and the
// hand-off to the screen of the taxes whose enforceability is suspended.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TInconsistencias_KVT;

// ---- fixed estimate -------------------------------------------------------------------------------

class TOKA_EMP_TESTFIXA : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TESTFIXA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ANO)
  KVT_COLUNA_FLOAT(JAN)
  KVT_COLUNA_FLOAT(FEV)
  KVT_COLUNA_FLOAT(MAR)
  KVT_COLUNA_FLOAT(ABR)
  KVT_COLUNA_FLOAT(MAI)
  KVT_COLUNA_FLOAT(JUN)
  KVT_COLUNA_FLOAT(JUL)
  KVT_COLUNA_FLOAT(AGO)
  KVT_COLUNA_FLOAT(SET)
  KVT_COLUNA_FLOAT(OUT)
  KVT_COLUNA_FLOAT(NOV)
  KVT_COLUNA_FLOAT(DEZ)
  bool Inicializa() override;
};

class TOKA_EMP_TESTFIXAMGR : public TOKA_EMP_TESTFIXA {
  KVT_CLASS(TOKA_EMP_TESTFIXAMGR, TOKA_EMP_TESTFIXA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TESTFIXA)
  static TOKA_EMP_TESTFIXAMGR* CreateMGR(TComponent* AOwner, bool Cad);
  bool Inicializa() override;
  // The estimates meeting the condition (every company and year when it is empty).
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
};

// ---- other revenues --------------------------------------------------------------------------------

class TOKA_EMP_TMOVOREC : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOREC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEOREC)
  KVT_COLUNA_INTEGER(CODOREC)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_DATA(DATAOREC)
  KVT_COLUNA_CURRENCY(VALOROREC)
  KVT_COLUNA_STRING(OBSOREC)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVORECMGR : public TOKA_EMP_TMOVOREC {
  KVT_CLASS(TOKA_EMP_TMOVORECMGR, TOKA_EMP_TMOVOREC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOREC)
  ~TOKA_EMP_TMOVORECMGR() override;
  static TOKA_EMP_TMOVORECMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // A new posting key of the company from the application server.
  int GetChaveOutrasReceitas(int prEmp);
  // The postings meeting the condition whose kind of revenue is registered, with its description,
  // ordered by company and posting key.
  void GetConsultaLancamentoOutrasReceitas(const TTextoSQL& prWhere = TTextoSQL());

  // Screen references (handed, not owned).
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencias; }
  void SetEditCodORec(TEdit_Codigo_Search_KVT* prEdit) { FEditCodORec = prEdit; }
  TEdit_Codigo_Search_KVT* GetEditCodORec() const { return FEditCodORec; }
  void SetEditEmpresa(TEdit_Codigo_Search_KVT* prEdit) { FEditEmpresa = prEdit; }
  TEdit_Codigo_Search_KVT* GetEditEmpresa() const { return FEditEmpresa; }

private:
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodORec = nullptr;
  TEdit_Codigo_Search_KVT* FEditEmpresa = nullptr;
};

// ---- PER/DCOMP data of an exported item ------------------------------------------------------------

class TOKA_EMP_TMOVSAIPERDCOMP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVSAIPERDCOMP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVESAI)
  KVT_COLUNA_NOMES(INTEGER, GetORDEMITEMSSAI, SetORDEMITEMSSAI, "BDORDEMITENSSAI")
  KVT_COLUNA_INTEGER(CODPAIS)
  KVT_COLUNA_INTEGER(TIPONFPERDCOMP)
  KVT_COLUNA_FLOAT(VLRDESPPERDCOMP)
  KVT_COLUNA_STRING(NUMREGPERDCOMP)
  KVT_COLUNA_STRING(NUMDESPPERDCOMP)
  bool Inicializa() override;
};

// Bound by its creator (table OKA_EMP_TMOVSAIPERDCOMP).
class TOKA_EMP_TMOVSAIPERDCOMPMGR : public TOKA_EMP_TMOVSAIPERDCOMP {
  KVT_CLASS(TOKA_EMP_TMOVSAIPERDCOMPMGR, TOKA_EMP_TMOVSAIPERDCOMP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIPERDCOMP)
  bool Inicializa() override;
};

// ---- taxes with suspended enforceability --------------------------------------------------------------

class TDadosImpostosExigSuspensa : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TDadosImpostosExigSuspensa, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  using TDadosComplementaresPadraoMGR::Show;
  bool Inicializa() override;
  // "TfrLancVlrImpExigSuspensa" with prObject and the contract-date edit (empty when absent),
  // owned by Sender; no data is loaded.
  void Show(TComponent* Sender, TObject* prObject, TEdit_Date_Padrao_KVT* prDataContrato);
};

}  // namespace escrita
