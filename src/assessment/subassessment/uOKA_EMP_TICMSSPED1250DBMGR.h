#pragma once
// Registers 1250 and 1255 of a company and reference (OKA_EMP_TICMSSPED1250: one value per field;
// OKA_EMP_TICMSSPED1255: one value per motive of table 5.7 and field) and the products behind them
// (OKA_EMP_TICMSSPED1250_PROD). The values come from the database: the 1250 manager's completion
// step runs SP_APLICA_PLANO_1250, which applies the company's 1250 plan to the reference; nothing
// is read back. The EFD ICMS/IPI export reads the three tables.

#include <string>

#include "assessment/engine/uGIA_PADRAO.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

// ---- 1250 ---------------------------------------------------------------------------------------

class TOKA_EMP_TICMSSPED1250 : public TOKA_EMP_TDIMEGERQPADRAO {
  KVT_CLASS(TOKA_EMP_TICMSSPED1250, TOKA_EMP_TDIMEGERQPADRAO)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAO)
  KVT_COLUNA_STRING(DESCCAMPO)
};

class TOKA_EMP_TICMSSPED1250MGR : public TOKA_EMP_TICMSSPED1250 {
  KVT_CLASS(TOKA_EMP_TICMSSPED1250MGR, TOKA_EMP_TICMSSPED1250)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPED1250)
  // Lets go of the engine's inconsistency list (not owned) before the worksheet goes.
  ~TOKA_EMP_TICMSSPED1250MGR() override;

  // "tbOKA_EMP_TICMSSPED1250" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post
  // mode 0; CreateMgrFirst0 with post mode 3.
  static TOKA_EMP_TICMSSPED1250MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TICMSSPED1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The engine's completion step for company prEmp and reference prRef: with the status frame
  // open on the owner of this manager's owner, runs "EXECUTE PROCEDURE SP_APLICA_PLANO_1250
  // (session, company, reference);" with a new import-session number. The other arguments are not
  // used. The procedure's error reaches the caller; the frame is closed in every case.
  void CalculaCompletaCalculo(int prConf, int prEmp, int prRef, TDateTime prDtIni, TDateTime prDtFim,
                              const std::string& prWhereEmp, bool prValidacao);
};

// ---- 1255 ---------------------------------------------------------------------------------------

class TOKA_EMP_TICMSSPED1255 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TICMSSPED1255, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODMOTIVO)
  KVT_COLUNA_INTEGER(NUMCAMPO)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_INTEGER(CODQICMSSPED)
};

class TOKA_EMP_TICMSSPED1255MGR : public TOKA_EMP_TICMSSPED1255 {
  KVT_CLASS(TOKA_EMP_TICMSSPED1255MGR, TOKA_EMP_TICMSSPED1255)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPED1255)
  static TOKA_EMP_TICMSSPED1255MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TICMSSPED1255MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

// ---- products -------------------------------------------------------------------------------------

class TOKA_EMP_TICMSSPED1250_PROD : public TOKA_EMP_TDIMEGERQPADRAO {
  KVT_CLASS(TOKA_EMP_TICMSSPED1250_PROD, TOKA_EMP_TDIMEGERQPADRAO)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAO)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_STRING(DESCPROD)
};

class TOKA_EMP_TICMSSPED1250_PRODMGR : public TOKA_EMP_TICMSSPED1250_PROD {
  KVT_CLASS(TOKA_EMP_TICMSSPED1250_PRODMGR, TOKA_EMP_TICMSSPED1250_PROD)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPED1250_PROD)
  static TOKA_EMP_TICMSSPED1250_PRODMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TICMSSPED1250_PRODMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
