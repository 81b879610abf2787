#pragma once
// The export parameters of a company by reference month for the SPED files: the EFD ICMS/IPI
// parameter sets (OKA_INT_TSPEDICMS, each in force from its reference until the next one) and the
// EFD Contribuições parameters (OKA_INT_TSPED_PIS_COFINS). The export subsystems complete them; the
// reference edits of the parameter screens check them for duplicates; the exchange plans read a
// company's EFD Contribuições parameters in force at a month (incidence, credit on returns).

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <vector>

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
  // Criterion of the bookkeeping (OKA_BASE_TTABCRITESCRIT): 1 cash basis, 2 consolidated accrual,
  // 3 document by document.
  KVT_COLUNA_INTEGER(CODCRIT)
  // Incidence: 0 non-cumulative only, 1 cumulative only, 2 both (0 when not given).
  KVT_COLUNA_INTEGER(INCTRIB)
  // Appropriation of common credits: 0 direct, 1 proportional apportionment.
  KVT_COLUNA_INTEGER(METODOAPRO)
  // Contribution type: 0 basic rate only, 1 specific rates.
  KVT_COLUNA_INTEGER(TPCONTAPU)
  // Formulas of the gross revenues of register 0111.
  KVT_COLUNA_STRING(RBNCUMTRIBMI)
  KVT_COLUNA_STRING(RBNCUMNTMI)
  KVT_COLUNA_STRING(RBNCUMEXP)
  KVT_COLUNA_STRING(RBCUM)
  // Register 0120: the month has no data, and the index of its reason (negative: none).
  KVT_COLUNA_BOOLEAN(SEMDADOS)
  KVT_COLUNA_INTEGER(INFCOMP)
  // Text flags ("TRUE"/"FALSE"; read them with FlagTexto).
  KVT_COLUNA_STRING(SOMENTEBLOCOP)
  KVT_COLUNA_STRING(EXPNFCOMVALENT)
  KVT_COLUNA_STRING(EXPNFCOMVALSAI)
  KVT_COLUNA_STRING(NAOEXPORTARPF)
  KVT_COLUNA_STRING(DESONREDZPERFILB)
  KVT_COLUNA_NOMES(STRING, GetRetPisCofPerAnt, SetRetPisCofPerAnt, "BDRETPISCOFPERANT")
  KVT_COLUNA_BOOLEAN(EXPCPFCNPJA100)
  KVT_COLUNA_BOOLEAN(EXPORTAPORSCP)
  KVT_COLUNA_BOOLEAN(F525RECEITAF500)
  KVT_COLUNA_BOOLEAN(F550TOTCST)
  // Whether returns give credit.
  KVT_COLUNA_BOOLEAN(CREDITODEV)
  KVT_COLUNA_BOOLEAN(CONTACONTABF120)
  KVT_COLUNA_BOOLEAN(NAOCRED5ANOS)

  // A text flag: true when its upper-cased text is "TRUE".
  static bool FlagTexto(const std::string& prTexto);
};

class TOKA_INT_TSPED_PIS_COFINSMGR : public TOKA_INT_TSPED_PIS_COFINS {
  KVT_CLASS(TOKA_INT_TSPED_PIS_COFINSMGR, TOKA_INT_TSPED_PIS_COFINS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPED_PIS_COFINS)
  // Dataset "tbOKA_INT_TSPED_PIS_COFINS" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_INT_TSPED_PIS_COFINSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding, with BDREFERENCIA as the object's reference field.
  static TOKA_INT_TSPED_PIS_COFINSMGR* CreateMgrRef(TComponent* prOwner, bool prCad);
  // The rows of company prCodEmp (of every company when 0) with the criterion's caption
  // (BDCODCRITDESC: exported code " - " description).
  void getConsulta(int prCodEmp);
  // The row prValor of company prCodEmp.
  void getSelect_Edit(int prCodEmp, int prValor);
  // Sets the competence to prReferencia (YYYYMM) and opens the rows in force then: one per company
  // of prEmpresas (every company when empty) and, for each SCP of prSCPs, one per link of an
  // ostensive company to it, under the SCP's code, with every column of the ostensive company's row
  // except incidence and criterion, which come from the SCP's own row when it has one. The SCP codes
  // are never taken from their own rows in the first part. Answers whether any row was found.
  bool GetDadosExportacao(const std::vector<int>& prEmpresas, int prReferencia, const std::vector<int>& prSCPs);
  // Sets the competence of the connection to prReferencia (YYYYMM) and opens the parameters of
  // company prCodEmp in force then (VW_INT_SPEDPISCOFINS_REF): one row, or none when the company has
  // no parameters up to that month (answers whether it found them).
  bool GetDadosExportacao(int prCodEmp, int prReferencia);
};

}  // namespace escrita
