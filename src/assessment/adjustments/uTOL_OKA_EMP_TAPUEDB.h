#pragma once
// The links of the rows an ICMS assessment generates: one table per generated table, each row tying
// a generated row (company and its order or key) to the code of the assessment period that
// generated it and the reference month. Only generated rows are linked; deleting a link deletes its
// row (database triggers). The managers of the link tables are also the generators' process classes
// (E115 in uTOL_OKA_EMP_TAPUE115DBMGR, automatic E111/E113 in uTOL_OKA_EMP_TICMSSPEDGER_E111DBMGR,
// register 1400 in uTOL_OKA_EMP_TMOVVALAGRE1400DBMGR).

#include <map>
#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCodigoReceitaMGR;

// The binding of a link table's manager: dataset "tb" + the table, per company; post type 3 with
// prFirst0, else 0.
TLigacaoTabela LigacaoVinculoApuracao(const std::string& prTabela, bool prCad, bool prFirst0 = false);

// ---- link tables ---------------------------------------------------------------------------------

class TTOL_OKA_EMP_TAPUE115 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE115, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME115)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)  // YYYYMM of the assessment
};

class TTOL_OKA_EMP_TAPUE116 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE116, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME116250)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TTOL_OKA_EMP_TAPUE316 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE316, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME116250)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TTOL_OKA_EMP_TAPUE250 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE250, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME250)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TTOL_OKA_EMP_TICMSSPEDGER_E111 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TICMSSPEDGER_E111, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEME111220)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TTOL_OKA_EMP_TMOVVALAGRE1400 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVVALAGRE1400, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE1400)
  KVT_COLUNA_INTEGER(CODPERIODO)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

// ---- managers of the obligations' links (their generators build on them) --------------------------

class TTOL_OKA_EMP_TAPUE116MGR : public TTOL_OKA_EMP_TAPUE116 {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE116MGR, TTOL_OKA_EMP_TAPUE116)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TAPUE116)
  // "tbTOL_OKA_EMP_TAPUE116", post type 0.
  static TTOL_OKA_EMP_TAPUE116MGR* CreateMgr(TComponent* prOwner, bool prCad);

  // ---- generator of the obligations of own ICMS (E116) -----------------------------------------------
  // The insert of one E116 obligation of company prCodEmp and reference prReferencia (origin 141,
  // process origin -1): obligation key prCodICMSRec, revenue key prCodRec and due-date class
  // prClasseVenc (0: none), due on prVencimento; empty text when prValor is not positive.
  static std::string GeraInsertE116(int prCodEmp, int prReferencia, int prCodICMSRec, int prCodRec, int prClasseVenc,
                                    TDateTime prVencimento, double prValor, int prOrdem);
  // The link of obligation prOrdem to the assessment (period code prCodPeriodo, reference).
  static std::string GeraInsertTOL(int prCodEmp, int prOrdem, int prCodPeriodo, int prReferencia);
};

class TTOL_OKA_EMP_TAPUE316MGR : public TTOL_OKA_EMP_TAPUE316 {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE316MGR, TTOL_OKA_EMP_TAPUE316)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TAPUE316)
  // "tbTOL_OKA_EMP_TAPUE316", post type 0 (CreateMgr) or 3 (CreateMgrFirst0).
  static TTOL_OKA_EMP_TAPUE316MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TTOL_OKA_EMP_TAPUE316MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The framework's check only.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  // ---- generator of the DIFAL/FCP obligations (E316) -------------------------------------------------
  // The generator opens on itself the rows to turn into obligations (BDCODEMP, BDREFLAN, BDCODUF, the
  // value columns BDVALORDIFAL and BDVALORFCP; SIE rows also BDDATAEMISSAO and BDNUMDOCINI); the
  // builders turn the current row into the text of one insert (empty for a value of 0; a negative
  // value is written) with the order the caller got from the server, origin 141.
  // Destinations where the company has an ST registration, per state (due date: DataVenc).
  void GetDadosE316AUTCIE(int prCodEmp, int prReferencia);
  // Documents to destinations without registration, one obligation each (due date: the issue date).
  void GetDadosE316AUTSIE(int prCodEmp, int prReferencia);
  // The per-state worksheet's DIFAL (field 8) and FCP (field 18) of quadro 6 of the states assessed
  // in E310 where the company has no registration.
  void GetDadosE316AUTDifalApu(int prCodEmp, int prReferencia);
  // Value column "BDVALORDIFAL": obligation 4 and official revenue 100110; any other: 7 and 100137.
  // A non-blank prCodICMSRec replaces the obligation key.
  std::string GeraInsertCIE(const std::string& prCampoValor, int prOrdem, const std::string& prCodICMSRec = "");
  // Obligation 4 with revenue 100102 or 7 with 100129, "Ref. documento nº " + the document's number.
  std::string GeraInsertSIE(const std::string& prCampoValor, int prOrdem);
  // As the CIE codes, with the due date of the company's registration in the row's state or, without
  // one, of its state parameters; without a due day in them, the attention "Data de vencimento não
  // preenchida em ..." (tree key "APUR=E300") and an empty text.
  std::string GeraInsertDifalApu(TInconsistencias_KVT* prLista, const std::string& prCampoValor, int prOrdem);
  // Links to the assessment (period code prCodPeriodo) the generated obligations (origin 141) of the
  // company and reference that have no link yet; typed or imported obligations are never linked.
  std::string GeraInsertTOL(int prCodEmp, int prCodPeriodo, int prReferencia);
  // The revenue key of official code prCodRecOf in the current row's state, 0 when there is none;
  // asked once per state and code for the generator's life.
  int BuscaCodigoReceita(int prCodRecOf);
  // The due date from parameters (BDREFLAN YYYYMM, BDDIAVCTO, and with a registration BDULTDIAMES
  // and BDCLASSEVENC, without one BDVCTOMESICMS) into DataVenc.
  void SetDataVencimento(TDAOFactory& prParametros, bool prInscricao);
  void SetDataVenc(TDateTime prData) { FDataVenc = prData; }
  TDateTime GetDataVenc() const { return FDataVenc; }
  // The orders come from the caller.
  int GetChaveServidor(int /*prCodEmp*/, int /*prChave*/, int /*prQtd*/) { return 0; }

private:
  std::string InsertE316(const std::string& prCampoValor, int prOrdem, int prCodICMSRec, int prCodRecOf,
                         TDateTime prVencimento, bool prComDescricao, const std::string& prDescricao);

  TDateTime FDataVenc;
  std::map<std::string, int> FListaReceitas;      // state "." official code -> revenue key
  TCodigoReceitaMGR* FCodigoReceitaMGR = nullptr;  // owned (child), made on first use
};

class TTOL_OKA_EMP_TAPUE250MGR : public TTOL_OKA_EMP_TAPUE250 {
  KVT_CLASS(TTOL_OKA_EMP_TAPUE250MGR, TTOL_OKA_EMP_TAPUE250)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TAPUE250)
  // "tbTOL_OKA_EMP_TAPUE250", post type 0 (CreateMgr) or 3 (CreateMgrFirst0).
  static TTOL_OKA_EMP_TAPUE250MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TTOL_OKA_EMP_TAPUE250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The framework's check only.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  // ---- generator of the ICMS-ST obligations (E250) ---------------------------------------------------
  // Rows: BDCODEMP, BDREFLAN, BDCODUF, BDVALOR (ST) and BDVALORFCP; SIE rows also BDDATAEMISSAO and
  // BDNUMDOCINI. Obligations have origin 141 and process origin -1.
  void GetDadosE250AUTCIE(int prCodEmp, int prReferencia);
  void GetDadosE250AUTSIE(int prCodEmp, int prReferencia);
  // The per-state worksheet's field 11 of quadro 3 in the company's own state.
  void GetDadosE250AUTDifalApu(int prCodEmp, int prReferencia);
  // prFlag 0: obligation 9 with official revenue 100048, else 7 with 100137 (the row's state's code,
  // else the code in any state); empty text when prValor is not positive.
  std::string GeraInsertCIE(int prFlag, double prValor, TDateTime prVencimento, int prOrdem);
  // prFlag 0: 9 with 100099, else 7 with 100129; due on the issue date, "Ref. documento nº " + number.
  std::string GeraInsertSIE(int prFlag, double prValor, int prOrdem);
  // Obligation 3 with the due-date class BDCLASSEE250 and revenue key BDCODRECEITAE250 of prDados;
  // empty text when prValor is 0.
  std::string GeraInsertDifalApu(double prValor, TDateTime prVencimento, TDAOFactory& prDados, int prOrdem);
  // The link of the obligation prOrdem of the current row (period code 7).
  std::string GeraInsertTOL(int prOrdem);
  int GetChaveServidor(int /*prCodEmp*/, int /*prChave*/, int /*prQtd*/) { return 0; }
};

// The source queries of the automatic obligations: exits of company prCodEmp (its code as text) and
// reference prReferencia to states where the company has an ST registration (CIE, per state) or none
// (SIE, per document; with prExpE310 the states assessed in E310 are left to the worksheet).
std::string GetDadosE316AUTCIE_UTIL(const std::string& prCodEmp, int prReferencia, bool prFlag);
std::string GetDadosE316AUTSIE_UTIL(const std::string& prCodEmp, int prReferencia, bool prFlag, bool prExpE310);
std::string GetDadosE250AUTCIE_UTIL(const std::string& prCodEmp, int prReferencia, bool prFlag);
std::string GetDadosE250AUTSIE_UTIL(const std::string& prCodEmp, int prReferencia, bool prFlag);

// ---- the automatic obligations of an assessment --------------------------------------------------------

// The obligations to pay that the ICMS assessment of company prCodEmp, period code prCodPeriodo and
// reference prReferencia generates from its own worksheets, as its SPED ICMS configuration
// prCodConfICMSSped says: with BDGERAE116 the E116 of the E110's ICMS to pay (obligation 000) and
// special debits (090), due as the configuration (or, without a due day there, the company's state
// parameters) say; with BDGERARE316AUT, per state, the E316 of the DIFAL and FCP to pay and the E250
// of the ICMS-ST to pay (the company's own state and the states where it has an ST registration from
// the worksheets, the other states document by document). The obligations an earlier run of the same
// key generated go first (through their links); typed and imported ones are never touched. Findings
// (a missing due day, obligation code or revenue code) go to prLista as attentions; the database's
// refusal raises. Runs in the caller's transaction.
void GeraObrigacoesAutomaticasApuracao(int prCodEmp, int prCodPeriodo, int prReferencia, int prCodConfICMSSped,
                                       TInconsistencias_KVT* prLista);

// The official revenue codes of a company's obligations, from its EFD ICMS/IPI parameters row in
// force at a reference (BDCODRECICMS, BDCODRECST, BDCODRECDIFAL). The ST and DIFAL ones are lists:
// one code for every state, or "UF=code" items separated by commas, a code without state serving
// the states not named. When any is given, the assessment generates the E116, E250 and E316 of what
// the month has to pay whatever its configuration's switches (but not an obligation of a kind the
// month already holds outside the assessment, typed or imported: the assessment adds none beside
// it), each with the company's revenue code of its state (a revenue code registered for that state,
// or a new one of the code).
struct TCodigosReceitaEmpresa {
  std::string ICMS, ST, DIFAL;
  bool Algum() const { return !ICMS.empty() || !ST.empty() || !DIFAL.empty(); }
};
TCodigosReceitaEmpresa CodigosReceitaEmpresa(int prCodEmp, int prReferencia);
// The key of official revenue code prCodigo in state prUF (TCIDADE's state code; 0: the state of
// company prCodEmp): the one registered, else a new row of the code for that state.
int ChaveCodigoReceitaUF(int prCodEmp, int prUF, const std::string& prCodigo);
// The code of state prUF (its letters) in such a list; empty when the list has none for it.
std::string CodigoReceitaDaUF(const std::string& prLista, const std::string& prUF);
// What is wrong with a list ("" when it is sound): an empty item, a state that is not two letters, a
// code that is empty, longer than 10 characters or not of digits, letters, '.', '-' and '/', a state
// or the code for every state named twice. The states' existence is the caller's to check.
std::string ProblemaListaCodigosReceita(const std::string& prLista);
// The states named in such a list.
std::vector<std::string> UFsListaCodigosReceita(const std::string& prLista);

// ---- removal of a period's generated rows -----------------------------------------------------------

// Removes, through their links, every row the assessment of company prCodEmp, period code
// prCodPeriodo and reference prReferencia (YYYYMM) generated (E115, E316, E250, automatic E111 with
// their documents, register 1400, and the 1920 worksheet's 1921, E220 and 1926), in one
// transaction; rows typed or read from a file are never touched. The worksheets that generate call
// it before they generate again. Raises with the database's text when the database refuses.
void ExcluiLancamentosGeradosApuracao(int prCodEmp, int prCodPeriodo, int prReferencia);

}  // namespace escrita
