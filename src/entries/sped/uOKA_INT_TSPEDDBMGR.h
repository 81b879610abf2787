#pragma once
// The export parameters of a company by reference month for the SPED files: the EFD ICMS/IPI
// parameter sets (OKA_INT_TSPEDICMS, each in force from its reference until the next one) and the
// EFD Contribuições parameters (OKA_INT_TSPED_PIS_COFINS). The export subsystems complete them; the
// reference edits of the parameter screens check them for duplicates; the exchange plans read a
// company's EFD Contribuições parameters in force at a month (incidence, credit on returns).

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_INT_TSPEDICMS : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPEDICMS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  // Participant code of the file: 0 participant code, 1 CNPJ/CPF and IE, 2 CNPJ/CPF, 3 the
  // participant's code linked to the company.
  KVT_COLUNA_INTEGER(TIPOEXPCODPART)
  KVT_COLUNA_BOOLEAN(EXP_REG_D300)
};

class TOKA_INT_TSPEDICMSMGR : public TOKA_INT_TSPEDICMS {
  KVT_CLASS(TOKA_INT_TSPEDICMSMGR, TOKA_INT_TSPEDICMS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMS)
  // Dataset "tbOKA_INT_TSPEDICMS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TSPEDICMSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding opened with its columns and no rows.
  static TOKA_INT_TSPEDICMSMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  bool GetAddCampoAux() const { return FAddCampoAux; }
  void SetAddCampoAux(bool prValor) { FAddCampoAux = prValor; }

  // The parameter sets of company prCodEmp (of every company when 0), by company and number.
  void getConsulta(int prCodEmp);
  // The participant-code mode in force for company prCodEmp at the month of prReferencia
  // (VW_INT_SPEDICMS_REF), -1 when the company has no parameters up to then. The manager stays on
  // that row: the export reads the other parameters from it.
  int getCodigoTipoExp(int prCodEmp, TDateTime prReferencia);
  // Whether the company has parameters in force at that month (a negative mode counts as none).
  bool existeConfiguracao(int prCodEmp, TDateTime prReferencia);
  // A new number of the company's parameter sets from the key server.
  int GetChaveServidor(int prCodEmp, int prChave);

private:
  bool FAddCampoAux = false;
};

class TOKA_INT_TSPED_PIS_COFINS : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPED_PIS_COFINS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  // Incidence: 0 non-cumulative only, 1 cumulative only, 2 both (0 when not given).
  KVT_COLUNA_INTEGER(INCTRIB)
  // Whether returns give credit.
  KVT_COLUNA_BOOLEAN(CREDITODEV)
};

class TOKA_INT_TSPED_PIS_COFINSMGR : public TOKA_INT_TSPED_PIS_COFINS {
  KVT_CLASS(TOKA_INT_TSPED_PIS_COFINSMGR, TOKA_INT_TSPED_PIS_COFINS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPED_PIS_COFINS)
  // Dataset "tbOKA_INT_TSPED_PIS_COFINS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TSPED_PIS_COFINSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Sets the competence of the connection to prReferencia (YYYYMM) and opens the parameters of
  // company prCodEmp in force then (VW_INT_SPEDPISCOFINS_REF): one row, or none when the company has
  // no parameters up to that month (answers whether it found them).
  bool GetDadosExportacao(int prCodEmp, int prReferencia);
};

}  // namespace escrita
