#pragma once
// Obligations to pay of the ICMS sub-assessments (register 1926, OKA_EMP_TMOVAJU1926), ordered per
// company and sub-assessment; typed, read from a SPED file into the import session, or generated
// by the sub-assessment worksheet with the due date of the 1900 configuration (GetDataVencimento).
// Also the registry of sub-assessment types (OKA_BASE_TTIPOSUBAPURACAO).

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// ---- sub-assessment types -----------------------------------------------------------------------

class TOKA_BASE_TTIPOSUBAPURACAO : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTIPOSUBAPURACAO, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODSUBAPU)
  KVT_COLUNA_STRING(DESCSUBAPU)
  KVT_COLUNA_INTEGER(CODEXPAPU)
};

class TOKA_BASE_TTIPOSUBAPURACAOMGR : public TOKA_BASE_TTIPOSUBAPURACAO {
  KVT_CLASS(TOKA_BASE_TTIPOSUBAPURACAOMGR, TOKA_BASE_TTIPOSUBAPURACAO)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTIPOSUBAPURACAO)
  // "dmYKCadastro"/"dmYKConsulta", "tbOKA_BASE_TTIPOSUBAPURACAO", post mode 0.
  static TOKA_BASE_TTIPOSUBAPURACAOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TTIPOSUBAPURACAOMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The types the company's 1900 configuration lists for its SPED ICMS parameter set in force at
  // the reference set on the connection. A text that is not a company code lists nothing.
  void GetConsulta(const std::string& prCODEMP);
  // Every type.
  void GetConsultaExistentes();
};

// ---- 1926 -------------------------------------------------------------------------------------

class TOKA_EMP_TMOVAJU1926 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVAJU1926, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEM1926)
  KVT_COLUNA_INTEGER(CODSUBAPU)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODICMSREC)
  KVT_COLUNA_INTEGER(CODREC)
  KVT_COLUNA_INTEGER(CLAVENC)
  KVT_COLUNA_DATA(DTVENCIMENTO)
  KVT_COLUNA_STRING(NUMPROC)
  KVT_COLUNA_INTEGER(INDPROC)
  KVT_COLUNA_STRING(DESCPROC)
  KVT_COLUNA_STRING(DESCCOMP)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TOKA_EMP_TMOVAJU1926MGR : public TOKA_EMP_TMOVAJU1926 {
  KVT_CLASS(TOKA_EMP_TMOVAJU1926MGR, TOKA_EMP_TMOVAJU1926)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVAJU1926)

  // Screens: OKA_EMP_TMOVAJU1926, "tbOKA_EMP_TMOVAJU1926", post mode 0; import (prIntegracao):
  // post mode 1; bulk import (both flags): the session table of a new import session, packets of
  // 2000, review node "1926 - Obrigações do ICMS a recolher - sub-apuração", container "FC1926".
  // The two flags come in this order here, unlike the 1921 manager's.
  static TOKA_EMP_TMOVAJU1926MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                            bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVAJU1926MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The highest of prQtdChave new orders of the company's sub-assessment prCodSubApu.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave, int prCodSubApu);

  // The obligations with the obligation code's description (BDDESCICMSREC), the revenue code's
  // (BDDESCREC), the due-date class's BDTIPODATA and the origin (BDCODTIPO, BDDESCTIPO), under the
  // caller's condition, by company and order.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());

  // The due date of an obligation of reference prRef (YYYYMM) of company prEmpresa, by the due-date
  // settings of the current row (BDVENCE_EM, BDDIA_VCTO, BDMANTER_DIA_VCTO, BDANTECIPA_DIA_UTIL of a
  // 1900 configuration row), as the text "MM/D/YYYY" of an SQL date literal. A day past the month's
  // end becomes its last day; a weekend or holiday move walks dates, so it may cross the month.
  std::string GetDataVencimento(int prRef, int prEmpresa);
  // The same as a date.
  TDateTime GetDataVencimentoData(int prRef, int prEmpresa);

  // ---- bulk import ----
  // Writes the last packet and the session's obligations by SP_GRAVAR_DAO; false, with the
  // database's text in GetErroGravacao, when the procedure fails.
  bool GravaTemporarioNaBase() override;
  // The framework's checks, then the server's check of the session's obligations.
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  std::string GetSQLInconsistencias() override;
  // Removes the session's staged obligations that have no finding.
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // Joins the consultation list unless it holds an object of this class already.
  void AdicionarListaDAOConsulta();
};

}  // namespace escrita
