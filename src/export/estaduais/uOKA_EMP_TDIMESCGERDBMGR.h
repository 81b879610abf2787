#pragma once
// The DIME of Santa Catarina worksheet: the generated tables (header OKA_EMP_TDIMESCGER, value rows
// OKA_EMP_TDIMESCGERREG, per-nature rows OKA_EMP_TDIMEGERNAT, the rows of quadros 15 and 46 to 50),
// their completion passes, and the generation that evaluates a company's DIME plan per reference
// (formulas of the month, neutralised items, workers), checks its posting links before anything
// stays, and runs the passes of quadros 12 (uOKA_EMP_TDIMEGERQ12DBMGR.h), 15 and 46 to 50.

#include <string>
#include <vector>

#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TComboBox;
class TOKA_EMP_TDIMEGERQ12MGR;

// ---- value rows ------------------------------------------------------------------------------------

class TOKA_EMP_TDIMESCGERREG : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMESCGERREG, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQDIME)
};

class TOKA_EMP_TDIMESCGERREGMGR : public TOKA_EMP_TDIMESCGERREG {
  KVT_CLASS(TOKA_EMP_TDIMESCGERREGMGR, TOKA_EMP_TDIMESCGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMESCGERREG)
  // "TBOKA_EMP_TDIMESCGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TDIMESCGERREGMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // The DIME plan's formula, field, plan and quadro columns and tables.
  void SetNomeCampoTabela() override;
  // Appends and posts one value: company, period code, reference, BDNUMCAMPO and BDCODQDIME of the
  // formula row prFormula, the value rounded to four places.
  void Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula, int prPeriodo);
};

// ---- per-nature rows -------------------------------------------------------------------------------

class TOKA_EMP_TDIMEGERNAT : public TGIAGERADA_NATUREZAS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERNAT, TGIAGERADA_NATUREZAS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_NATUREZAS_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQDIME)
};

class TOKA_EMP_TDIMEGERNATMGR : public TOKA_EMP_TDIMEGERNAT {
  KVT_CLASS(TOKA_EMP_TDIMEGERNATMGR, TOKA_EMP_TDIMEGERNAT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERNAT)
  // "TBOKA_EMP_TDIMEGERNAT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TDIMEGERNATMGR* CreateMGR(TComponent* prOwner, bool prCad);

  void SetNomeCampoTabela() override;
  // The active formulas of the plan's per-nature quadros (types 2 and 3), by quadro and item.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  std::string GetCampoQuadro() override { return "bdCODQDIME"; }
  // The quadro of the formula being written.
  void SetQuadro() override;
};

// ---- quadro tables ---------------------------------------------------------------------------------

// The rows every DIME quadro table shares (company, period code, reference, quadro, field, value) and
// the pass over the quadro's completion formulas: each formula evaluated for the company and
// reference, its rows written by GravaResultCompletaCalculo.
class TOKA_EMP_TDIMEGERQPADRAOMGR : public TOKA_EMP_TDIMEGERQPADRAO {
  KVT_CLASS(TOKA_EMP_TDIMEGERQPADRAOMGR, TOKA_EMP_TDIMEGERQPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAO)

  // The DIME plan's names (formula table OKA_ESTADOS_TCONFDIMEFORM); quadro 12 and 46 name theirs.
  void SetNomeCampoTabela() override;
  // Appends one row of the current company, period code (engine period + 1) and reference: quadro
  // prQuadro, field prNumCampo, prValor rounded to four places. The caller sets its columns and posts.
  void GravarLinha(int prQuadro, int prNumCampo, double prValor);
  // Evaluates each formula of the parser's FDAOFormulasSec for the company and reference (error
  // prefix "Quadro q Campo f: ") and writes its rows.
  virtual void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao, const std::string& prWhereEmp,
                                      TDateTime prDataFim, TDateTime prDataIni, TTipoPerApuracao prPerApu,
                                      int prReferencia, int prEmpresa);
  // The rows of the formula just evaluated (its value prValor, the multi-row result in the parser).
  virtual void GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) = 0;

protected:
  // The rows of the multi-row result of the company and reference, in order.
  static std::vector<int> LinhasEmpresa(TParserFormulaKVT* prParser, int prEmpresa, int prReferencia,
                                        const char* prColunaRef);
  int FQuadroAtu = 0;
  int FCampoAtu = 0;
};

class TOKA_EMP_TDIMEGERQ46MGR : public TOKA_EMP_TDIMEGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ46MGR, TOKA_EMP_TDIMEGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAOMGR)
  KVT_COLUNA_INTEGER(ORIGEMDIMEGERQ46)
  static TOKA_EMP_TDIMEGERQ46MGR* CreateMGR(TComponent* prOwner, bool prCad);
  void SetNomeCampoTabela() override;
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  // One row with the value and the formula's origin of credit.
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) override;
};

// Quadro 47: per city (a city code of 0 or less stored null).
class TOKA_EMP_TDIMEGERQ47MGR : public TOKA_EMP_TDIMEGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ47MGR, TOKA_EMP_TDIMEGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAOMGR)
  static TOKA_EMP_TDIMEGERQ47MGR* CreateMGR(TComponent* prOwner, bool prCad);
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  // One row per result row of the company and reference (city, total city, value; order 0).
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) override;
};

// Quadro 48: per activity and city; an activity whose export code is "507" is marked BDTROCAEXP.
class TOKA_EMP_TDIMEGERQ48MGR : public TOKA_EMP_TDIMEGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ48MGR, TOKA_EMP_TDIMEGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAOMGR)
  static TOKA_EMP_TDIMEGERQ48MGR* CreateMGR(TComponent* prOwner, bool prCad);
  // Each formula once per activity of OKA_BASE_TTABATIVQ48, with the activity's export code.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) override;
};

// Quadros 49 and 50: per state, summed while the state (and for quadro 50 the reference) stays the
// same, then a total row without state.
class TOKA_EMP_TDIMEGERQ49MGR : public TOKA_EMP_TDIMEGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ49MGR, TOKA_EMP_TDIMEGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAOMGR)
  static TOKA_EMP_TDIMEGERQ49MGR* CreateMGR(TComponent* prOwner, bool prCad);
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) override;

protected:
  // The groups of the result: state rows and the total row.
  void GravaPorEstado(TParserFormulaKVT* prParser, const char* prColunaRef, bool prQuebraReferencia);
};

class TOKA_EMP_TDIMEGERQ50MGR : public TOKA_EMP_TDIMEGERQ49MGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ50MGR, TOKA_EMP_TDIMEGERQ49MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQ49MGR)
  static TOKA_EMP_TDIMEGERQ50MGR* CreateMGR(TComponent* prOwner, bool prCad);
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) override;
};

// Quadro 15: the copy of the user's rows of the reference (OKA_EMP_TDIMEGERQ15).
class TOKA_EMP_TDIMEGERVLRQ15MGR : public TOKA_EMP_TDIMEGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERVLRQ15MGR, TOKA_EMP_TDIMEGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAOMGR)
  static TOKA_EMP_TDIMEGERVLRQ15MGR* CreateMGR(TComponent* prOwner, bool prCad);
  // The user's rows of the company and reference, numbered 1, 2, ... in BDNUMCAMPO, under the quadro
  // of classification "15.01", with the period code of prPerApu (PeriodoQuadro15).
  void InsereTabela(int prEmpresa, int prReferencia, TTipoPerApuracao prPerApu);
  void GravaResultCompletaCalculo(TParserFormulaKVT*, double) override {}
  // Period code of quadro 15: the period ordinal + 1, except annual 13, undefined 12, daily 14 and
  // semiannual 11.
  static int PeriodoQuadro15(TTipoPerApuracao prPerApu);
};

// ---- header and generation -------------------------------------------------------------------------

class TOKA_EMP_TDIMESCGER : public TGIADIME_GERADA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMESCGER, TGIADIME_GERADA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONT)
  KVT_COLUNA_INTEGER(QTDTRABATIVDIMESCGER)
  KVT_COLUNA_INTEGER(INDTPDECLARACAO)
};

class TOKA_EMP_TDIMESCGERMGR : public TOKA_EMP_TDIMESCGER {
  KVT_CLASS(TOKA_EMP_TDIMESCGERMGR, TOKA_EMP_TDIMESCGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMESCGER)
  // "TBOKA_EMP_TDIMESCGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // object (integration kind 100); with prProp the value-row manager (same prCad) and, on the
  // editing module, the per-nature manager (both owned by the base) and the managers of quadros 12,
  // 15 and 46 to 50 (owned). Without prProp a bare header object.
  static TOKA_EMP_TDIMESCGERMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prProp);

  bool Inicializa() override;
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da DIME"; }
  void SetNomeCampoTabela() override;
  // The delivered plan (per-nature quadros of entries and exits, quadro 09, quadro 12).
  static constexpr int cPlanoPadrao = 9001;
  // The company's DIME plan: the one set by SetConfiguracao, else BDCODCONFDIMESC of its Santa
  // Catarina parameters in force at the first reference of the run, else of its registration,
  // else the delivered plan.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // Only companies of Santa Catarina.
  bool GetValidaEmpresa(int prEmpresa) override;
  // The plan's formulas of the current reference (SQLFormulasPrincipais).
  void SetCarregaFormulas() override;
  // The plan's workers formula and presumed credit, the formulas of the reference's month rules,
  // the header.
  void CalculaValoresIniciais() override;
  // The formulas, then one attention per participant of the period without a city.
  void CalculaPrincipal() override;
  // The shared save, then workers, accountant (when the edit holds one) and declaration type.
  void Gravar() override;
  // The posting links of entries (item 61) and exits (item 62) are checked first: a missing one is
  // an error, and the reference keeps nothing of this run (header included). Otherwise the shared
  // completion and the passes.
  void CompletaCalculo() override;
  // Quadro 12 with its obligations, quadro 15, quadros 46 to 50, each committed on its own.
  void CalculaQuadrosAdicionais() override;
  // The per-nature pass (except in a re-posting), then the posting of the ICMS per CFOP: entries
  // quadro 2 field 3, exits quadro 3 field 8, and the FCP and DIFAL fields of the plan.
  void ContabilizaTotCFOP(bool prCarregarContas) override;

  void SetTipoDeclaracao(TComboBox* prCombo) { FTipoDeclaracao = prCombo; }
  void SetContabilizacao(TComboBox* prCombo) { FContabilizacao = prCombo; }
  void SetQTDTRAB(int prValor) { FQTDTRAB = prValor; }
  int GetTipoDeclaracaoIndice() const;

  TOKA_EMP_TDIMEGERQ12MGR* GetDAOQ12() const { return FDAOQ12; }

  // The query of the plan's main formulas at reference prReferencia with the quadro-type filter
  // prFiltro (" AND ..." or empty): the month rules of rows and neutralised items (FN_DIME_FORMULA).
  static std::string SQLFormulasPrincipais(int prPlano, int prReferencia, const TTextoSQL& prFiltro);
  // The quadro-type filter of a reference (final reference, declaration type index, regime of the
  // plan, the company's taxation form).
  static TTextoSQL FiltroTiposQuadro(int prReferencia, int prReferenciaFinal, int prTipoDeclaracao,
                                       int prRegimeApuracao, int prFormaTributacao);

  // Whether the current row of the main formulas is evaluated over another period than the month:
  // a quarterly row (BDTRIMESTRALREF), or in a normal declaration a row of quadro type 87 (the
  // year before).
  bool GetCalculaOutroPeriodo() const;
  // The value of that row: quarterly from the first day of the month two months back to the end
  // of the month (reference of that first month); annual over the calendar year before the
  // period's (reference December of that year). Both with the quadro's company filter.
  double GetCalculaPeriodo();
  // The company filter of a quadro: for the quadros that sum a head office with its branches (91
  // to 96, 98, 100, 102, 104, 106, 126) "bdcodemp in (...)" with the company and its branches (in
  // quadros 98 and 106 without the branches whose Santa Catarina parameters at the first reference
  // declare them apart, BDDETFILIAL); every other quadro "bdcodemp = " the company. Empty when the
  // run has no company filter or the company is not found.
  std::string getFWhereEmp(int prQuadro, int prEmpresa);

private:
  // The value of a formula for the current company with the quadro's filter: period kind, first
  // and last day, reference YYYYMM; a filter over more companies than the one evaluated sums them
  // as head office and branches.
  double AvaliaFormula(const std::string& prFormula, int prQuadro, TTipoPerApuracao prPerApu, TDateTime prIni,
                       TDateTime prFim, int prReferencia);
  // One attention per participant of the period's entries and exits without a city.
  void VerificaParticipantesSemCidade();

  TComboBox* FTipoDeclaracao = nullptr;   // handed
  TComboBox* FContabilizacao = nullptr;   // handed
  int FQTDTRAB = 0;
  int FRegimeApuracao = 0;
  TTextoSQL FFiltroTipos;
  TOKA_EMP_TDIMEGERQ12MGR* FDAOQ12 = nullptr;      // owned (child)
  TOKA_EMP_TDIMEGERVLRQ15MGR* FDAOQ15 = nullptr;   // owned (child)
  TOKA_EMP_TDIMEGERQ46MGR* FDAOQ46 = nullptr;      // owned (child)
  TOKA_EMP_TDIMEGERQ47MGR* FDAOQ47 = nullptr;      // owned (child)
  TOKA_EMP_TDIMEGERQ48MGR* FDAOQ48 = nullptr;      // owned (child)
  TOKA_EMP_TDIMEGERQ49MGR* FDAOQ49 = nullptr;      // owned (child)
  TOKA_EMP_TDIMEGERQ50MGR* FDAOQ50 = nullptr;      // owned (child)
};

}  // namespace escrita
