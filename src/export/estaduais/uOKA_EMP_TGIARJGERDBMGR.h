#pragma once
// The Rio de Janeiro GIA worksheet: the generated tables (header OKA_EMP_TGIARJGER, value rows
// OKA_EMP_TGIARJGERREG, per-nature rows OKA_EMP_TGIARJGERNAT, the per-state rows of quadros 21 and 22
// OKA_EMP_TGIARJGERQ21 and OKA_EMP_TGIARJGERQ22, the posting links TOL_OKA_EMP_TGIARJGER), the GIA-RJ
// occurrences the user records (OKA_EMP_TOCOGIARJ) and the generation that evaluates a company's GIA-RJ
// plan per reference: the main formulas, the per-nature quadros (types 2 and 3), the per-state quadros
// 21 (type 332) and 22 (type 333), whether or not the totals per CFOP are posted.
//
// The formulas of quadros 21 and 22 give their amounts per state through UFENT('column') (the entry
// items of interstate CFOPs, 2.xxx, per state of the supplier) and UFSAI('column'[, 'C' or 'N']) (the
// exit items of interstate CFOPs, 6.xxx, per state of the recipient; 'C' only recipients with a state
// registration, 'N' only those without); the columns are BDVLRCONTAB, BDBASEICMS, BDVLRICMS,
// BDISENTASICMS, BDOUTRASICMS and BDVLRST.

#include <string>

#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TParserFormulaKVT;

class TOKA_EMP_TGIARJGERREGMGR : public TOKA_EMP_TGIAPADRAOGERREGMGR {
  KVT_CLASS(TOKA_EMP_TGIARJGERREGMGR, TOKA_EMP_TGIAPADRAOGERREGMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERREGMGR)
  // "TBOKA_EMP_TGIARJGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIARJGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "RJ"; }
};

class TOKA_EMP_TGIARJGERNATMGR : public TOKA_EMP_TGIAPADRAOGERNATMGR {
  KVT_CLASS(TOKA_EMP_TGIARJGERNATMGR, TOKA_EMP_TGIAPADRAOGERNATMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERNATMGR)
  // "TBOKA_EMP_TGIARJGERNAT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIARJGERNATMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "RJ"; }
  std::string GetCodigosQuadroPorNatureza() override { return "2,3"; }
};

// ---- per-state quadros 21 and 22 -------------------------------------------------------------------

class TOKA_EMP_TGIARJGERQPADRAO : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIARJGERQPADRAO, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)
};

class TOKA_EMP_TGIARJGERQPADRAOMGR : public TOKA_EMP_TGIARJGERQPADRAO {
  KVT_CLASS(TOKA_EMP_TGIARJGERQPADRAOMGR, TOKA_EMP_TGIARJGERQPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIARJGERQPADRAO)

  bool Inicializa() override;
  // The GIA-RJ plan's formula and quadro names.
  void SetNomeCampoTabela() override;
  // The active formulas of the configuration's quadros of the member's type, by field.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  // The quadro code written on the rows.
  void SetCodigoQUADRO(int prQuadro) { FCodigoQuadro = prQuadro; }
  // The per-state pass: each formula evaluated for the company and reference; per state of its rows
  // (consecutive rows of one company, reference and state) one row with the state's sum, then the
  // formula's total row without state.
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao, const std::string& prWhereEmp,
                              TDateTime prDtFim, TDateTime prDtIni, TTipoPerApuracao prPerApu, int prReferencia,
                              int prEmpresa);
  // Appends and posts one row: company, period code, reference, field, quadro, state (null for 0 or
  // less), order 0, the amount as currency.
  void Gravar(int prUF, Currency prValor);
  using TOKA_EMP_TGIARJGERQPADRAO::Gravar;

protected:
  // The quadro type of the member (332 for quadro 21, 333 for quadro 22).
  virtual int GetTipoQuadro() = 0;

  int FCodigoQuadro = 0;
};

class TOKA_EMP_TGIARJGERQ21 : public TOKA_EMP_TGIARJGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIARJGERQ21, TOKA_EMP_TGIARJGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIARJGERQPADRAOMGR)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_INTEGER(ORDEM)
};

class TOKA_EMP_TGIARJGERQ21MGR : public TOKA_EMP_TGIARJGERQ21 {
  KVT_CLASS(TOKA_EMP_TGIARJGERQ21MGR, TOKA_EMP_TGIARJGERQ21)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIARJGERQ21)
  // "TBOKA_EMP_TGIARJGERQ21" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIARJGERQ21MGR* CreateMgr(TComponent* prOwner, bool prCad);

protected:
  int GetTipoQuadro() override { return 332; }
};

class TOKA_EMP_TGIARJGERQ22 : public TOKA_EMP_TGIARJGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TGIARJGERQ22, TOKA_EMP_TGIARJGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIARJGERQPADRAOMGR)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_INTEGER(ORDEM)
};

class TOKA_EMP_TGIARJGERQ22MGR : public TOKA_EMP_TGIARJGERQ22 {
  KVT_CLASS(TOKA_EMP_TGIARJGERQ22MGR, TOKA_EMP_TGIARJGERQ22)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIARJGERQ22)
  // "TBOKA_EMP_TGIARJGERQ22" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIARJGERQ22MGR* CreateMgr(TComponent* prOwner, bool prCad);

protected:
  int GetTipoQuadro() override { return 333; }
};

// ---- header and generation -------------------------------------------------------------------------

class TOKA_EMP_TGIARJGERMGR : public TOKA_EMP_TGIAPADRAOGERMGR {
  KVT_CLASS(TOKA_EMP_TGIARJGERMGR, TOKA_EMP_TGIAPADRAOGERMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERMGR)
  // "TBOKA_EMP_TGIARJGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad), the per-nature and the quadro 21 and 22
  // managers (editing module); the formula functions UFENT and UFSAI registered.
  static TOKA_EMP_TGIARJGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA RJ"; }
  // The plan delivered with the database (per-nature quadros of entries and exits, quadros 21 and 22).
  static constexpr int cPlanoPadrao = 9001;
  // The company's plan: the one set by SetConfiguracao, else that of its RJ parameters in force at the
  // first reference of the run (else the earliest after it), else the delivered plan.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // The active formulas of the plan outside the per-nature quadros (types 2 and 3) and quadros 21 and
  // 22 (types 332 and 333), by quadro and field.
  void SetCarregaFormulas() override;
  // The per-state passes of quadros 21 and 22, after the per-nature pass (also when the totals per
  // CFOP were posted).
  void CalculaQuadrosAdicionais() override;
  // The per-nature pass (except in a re-posting), then the posting per CFOP: entries quadro 2 field
  // 28, exits quadro 3 field 37.
  void ContabilizaTotCFOP(bool prCarregarContas) override;
  std::string GetUF() override { return "RJ"; }

  void SetDAOQ21(TOKA_EMP_TGIARJGERQ21MGR* prDAO) { FDAOQ21 = prDAO; }
  void SetDAOQ22(TOKA_EMP_TGIARJGERQ22MGR* prDAO) { FDAOQ22 = prDAO; }

private:
  TOKA_EMP_TGIARJGERQ21MGR* FDAOQ21 = nullptr;  // owned (child)
  TOKA_EMP_TGIARJGERQ22MGR* FDAOQ22 = nullptr;  // owned (child)
};

// The links of the postings generated from the worksheet.
class TTOL_OKA_EMP_TGIARJGERMGR : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TGIARJGERMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // "tbTOL_OKA_EMP_TGIARJGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TTOL_OKA_EMP_TGIARJGERMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// ---- occurrences -----------------------------------------------------------------------------------

class TOKA_EMP_TOCOGIARJMGR : public TOcorrenciaGIAPadraoMGR {
  KVT_CLASS(TOKA_EMP_TOCOGIARJMGR, TOcorrenciaGIAPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOcorrenciaGIAPadraoMGR)
  // "tbOKA_EMP_TOCOGIARJ" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TOCOGIARJMGR* CreateMgr(TComponent* prOwner, bool prCad);

  KVT_COLUNA_INTEGER(CODSEQOCO)
  KVT_COLUNA_STRING(COMP1)
  KVT_COLUNA_STRING(COMP2)

  // "OKA_EMP_TOCOGIARJ", "OKA_BASE_TTAB_TIPOOCO_GIA", "BDCODTIPOOCOGIA".
  void SetTabelasLancamentoOcorrenciasGia() override;
  // The occurrence code and complements, and the code's export code and description.
  std::string GetCamposConsultaAux() override;
  std::string GetJoinTabelasAux() override;
};

}  // namespace escrita
