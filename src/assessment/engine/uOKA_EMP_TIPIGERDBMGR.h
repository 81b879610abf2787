#pragma once
// The IPI worksheet: the generated header (OKA_EMP_TIPIGER) and result rows (OKA_EMP_TIPIGERREG) of
// a company's IPI configuration evaluated per month, half-month or ten-day period, the question
// about results of another kind of period, and the posting of debits, credits, compensation, other
// debits and credits and reversals, or of the IPI of each CFOP and payment condition, with its
// re-posting and the consultations of the host's tree screens.

#include <string>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"

namespace escrita {

class TComboBox;


class TOKA_EMP_TIPIGERREG : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TIPIGERREG, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODQIPI)
};

class TOKA_EMP_TIPIGERREGMGR : public TOKA_EMP_TIPIGERREG {
  KVT_CLASS(TOKA_EMP_TIPIGERREGMGR, TOKA_EMP_TIPIGERREG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TIPIGERREG)

  // OKA_EMP_TIPIGERREG on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TIPIGERREGMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // Appends and posts one result: company, period code prPer, reference, BDNUMCAMPO and BDCODQIPI
  // of prDAO's current row (BDNUMCAMPOIPI, BDCODQIPI), the value as evaluated (not rounded).
  void GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDAO, double prValor);
  // The result save of the base, the quadro of the current formula row, post.
  void Gravar() override;
  // Opens the table without rows.
  void SelectVazio();

  // "SELECT " + prFields (or " * ") + " from SP_OKA_TREEVIEW_CONS_IPI(company, first, last, null,
  // null)" + " where " + prWhere, " group by " + prGroup, " order by " + prOrder, each when given.
  // The fragments are the program's own (the tree screens' columns), never typed text.
  std::string GetConsultaTreeViewGroup(TComponent* prSender, const std::string& prFields, const std::string& prWhere,
                                       int prCODEMP, int prRefInicial, int prRefFinal, const std::string& prGroup,
                                       const std::string& prOrder);
  // The companies that have IPI results, with their names, of company prCodEmp when above 0.
  std::string GetConsultaTreeViewGroupEmpresas(TComponent* prSender, int prCodEmp, int prRefFinal);
  // Opens the results of the company (every company with prGeral 1) between the references, of
  // quadro prQuadro when above 0, ordered by prOrder when given (a column list of the program).
  void GetRetornaCalculoIPI(int prCodEmp, int prRefInicial, int prRefFinal, int prQuadro, int prGeral,
                            const std::string& prOrder);
};

class TOKA_EMP_TIPIGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TIPIGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONFIPI)
  KVT_COLUNA_STRING(OBS)
};

class TOKA_EMP_TIPIGERMGR : public TOKA_EMP_TIPIGER {
  KVT_CLASS(TOKA_EMP_TIPIGERMGR, TOKA_EMP_TIPIGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TIPIGER)

  // Header OKA_EMP_TIPIGER on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; the accounting
  // object; the result manager with the same prCad (owned).
  static TOKA_EMP_TIPIGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  void SetNomeCampoTabela() override;
  // The plan set by SetConfiguracao, else the company's BDCODCONFIPI.
  int GetConfiguracaoEmpresa(int prEmpresa) override;
  // The analytic formulas of the plan (inactive ones left out) with the plan's branch summing.
  void SetCarregaFormulas() override;
  // The header, read of the company's integration kinds, empty result rows.
  void CalculaValoresIniciais() override;
  void Gravar() override;
  // The engine's, then one result row.
  void GravaResult() override;
  // In the engine's posting step, when the company posts IPI from the assessment.
  bool OnLine() override;
  // Closes the result rows of the company and reference (the engine confirms or discards them).
  void CompletaCalculo() override;
  // With the period combo on its last item ("Todas quinzenas", "Todos decêndios") and a total kind
  // other than monthly, one run per period (4 and 5, or 1, 2 and 3); otherwise one run with the
  // period kind set.
  void Execute(TComponent* prOwner) override;
  // The engine's check; then, when the company has headers in the references of the run of a period
  // of another kind (monthly, half-month, ten days) than the run's, asks whether to go on ("Não",
  // "Sim", "Sim p/ todos", kept for the rest of the run): yes deletes them with their results, links
  // and postings; no skips the company.
  bool GetValidaEmpresa(int prEmpresa) override;
  // Whether headers exist of the company (every company with 0) between the references (an open
  // bound with 0).
  bool ExisteApuracaoIPI(TComponent* prOwner, int prCODEMP, int prRefIni, int prRefFin);

  void SetComboPeriodo(TComboBox* prCombo) { FComboPeriodo = prCombo; }
  void SetDAOIPIGERREG(TOKA_EMP_TIPIGERREGMGR* prDAO) { FDAOIPIGERREG = prDAO; }
  TOKA_EMP_TIPIGERREGMGR* GetDAOIPIGERREG() const { return FDAOIPIGERREG; }
  void SetTipoTotalIPI(TTipoTotalIPI prTipo) { FTipoTotalIPI = prTipo; }

  // ---- posting of assessed values ----
  void ExecutaContabilizacao(bool prCarregaContas);
  // Opens on the totals query the IPI of the header's company and reference per CFOP and payment
  // condition (entries and exits not cancelled, IPI above zero).
  void GetTotCFOP();
  // The sum of the results of the fields linked to accounting item prNumItemOnline.
  double GetNumCampoQuadro(int prNumItemOnline);

  // ---- re-posting ----
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração IPI"; }
  bool ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                     TInconsistencias_KVT* prInconsistencia) override;
  using TOKA_EMP_TIPIGER::GetScriptDeleteIntermediarios;
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa);

  // The posting values of the last run.
  Currency FOutrosDebitos, FEstornoDebitos, FOutrosCreditos, FEstornoCreditos;

protected:
  TOKA_EMP_TIPIGERREGMGR* FDAOIPIGERREG = nullptr;  // owned (child)
  TSQLMGR* FDAOTOTCFOP = nullptr;                   // owned (child), created on first use
  TComboBox* FComboPeriodo = nullptr;               // handed
  TTipoTotalIPI FTipoTotalIPI = ttMensal;
  int FImpJaLancado = 0;
  int FTIPOINTIPI = 0;
  bool FIsRecontab = false;
};

}  // namespace escrita
