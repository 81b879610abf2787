#pragma once
// The configurable annual consultation: a plan's formula lines (TCONFCONSFORM) evaluated for every
// selected company (or each parent company with its branches) and every month of a year or of a
// range of months, one result row per company, month and line in the connection's work table
// OKA_REL_CONS_ANUAL_CONF, which the host's report reads. Ladder: the framework's consultation →
// TApuracao_Consulta_Anual_Configuravel_MGR (the evaluation) → TOKA_REL_CONS_ANUAL_CONF (the
// results table) → TOKA_REL_CONS_ANUAL_CONFMGR (the object the host creates).

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/Apuracao_Consulta_Configuravel_Padrao_MGR.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TCheckBox;
class TComboBox;
class TCustomEdit;
class TEdit_Date_Padrao_KVT;

class TApuracao_Consulta_Anual_Configuravel_MGR : public TApuracao_Consulta_Configuravel_Padrao_MGR {
  KVT_CLASS(TApuracao_Consulta_Anual_Configuravel_MGR, TApuracao_Consulta_Configuravel_Padrao_MGR)

public:
  using TApuracao_Consulta_Configuravel_Padrao_MGR::TApuracao_Consulta_Configuravel_Padrao_MGR;

  bool Inicializa() override;

  // ---- inputs (edits handed by the screen, not owned) ----
  // The year edit (a year typed): twelve months from January, whatever the month edits hold.
  void SetAno(TCustomEdit* p) { FAno = p; }
  // The first and last month edits, used when no year is given.
  void SetRefInicial(TEdit_Date_Padrao_KVT* p) { FRefInicial = p; }
  void SetRefFinal(TEdit_Date_Padrao_KVT* p) { FRefFinal = p; }
  // Each parent company summed with its branches.
  void SetSomaMatrizFilial(TCheckBox* p) { FSomaMatrizFilial = p; }
  void SetTipoRegimeApuracao(TComboBox* p) { FTipoRegimeApuracao = p; }
  void SetApuracaoAbortada(bool p) { FApuracaoAbortada = p; }
  // The user declined the run, or it had no period: nothing was removed or evaluated.
  bool GetApuracaoAbortada() const { return FApuracaoAbortada; }

  // ---- hooks ----
  void SetCriaParser() override;
  void SetNomeCampoTabela() override;
  // The company edit, plan edit, plan description, year edit, sum check box, quadro edit and the
  // manager itself.
  std::vector<TObjetoTela> GetObjCarregaForm() override;
  // The plan's lines of the running system (of the quadro edit's quadro when above 0), by order.
  void SetCarregaFormulas() override;
  // The whole run (see the unit's comment). A run without a year or both months is refused before
  // anything is removed.
  void Execute(TComponent* prOwner) override;
  // Passes the formula column, sequence column, quadro table and quadro column to the parser (warns
  // when SetNomeCampoTabela named none).
  virtual void SetCarregaFormulasCompletaCalculo();
  // Commits the rows of the month.
  virtual void CompletaCalculo();
  // Writes the row of the current line.
  virtual void GravaResult();
  // Evaluates every line for the current company and month.
  virtual void Calcular();

  // ---- the results level (implemented by the results table) ----
  virtual void GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDao, double prValor, int prMatriz) = 0;
  virtual void CompletaGravaracao() = 0;
  virtual void LimpaTabela() = 0;

protected:
  // The month loop of the current company.
  void CalculaMeses();

  TCustomEdit* FAno = nullptr;
  TEdit_Date_Padrao_KVT* FRefInicial = nullptr;
  TEdit_Date_Padrao_KVT* FRefFinal = nullptr;
  TCheckBox* FSomaMatrizFilial = nullptr;
  TComboBox* FTipoRegimeApuracao = nullptr;
  bool FApuracaoAbortada = false;
  int FEmpAtu = 0;
  int FRefAtu = 0;
  int FMatrizAtu = 0;
  int FQtdMeses = 0;
  int FRefPrimeira = 0;
  std::string FDataIni, FDataFim;
  double FValCampo = 0.0;
};

class TOKA_REL_CONS_ANUAL_CONF : public TApuracao_Consulta_Anual_Configuravel_MGR {
  KVT_CLASS(TOKA_REL_CONS_ANUAL_CONF, TApuracao_Consulta_Anual_Configuravel_MGR)

public:
  using TApuracao_Consulta_Anual_Configuravel_MGR::TApuracao_Consulta_Anual_Configuravel_MGR;

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODMATRIZ)
  KVT_COLUNA_INTEGER(CODPLACONSCONF)
  KVT_COLUNA_INTEGER(CODQPLACONSCONF)
  KVT_COLUNA_INTEGER(REF)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_FLOAT(VALOR)
  KVT_COLUNA_STRING(RETORNOFORMULA)
};

class TOKA_REL_CONS_ANUAL_CONFMGR : public TOKA_REL_CONS_ANUAL_CONF {
  KVT_CLASS(TOKA_REL_CONS_ANUAL_CONFMGR, TOKA_REL_CONS_ANUAL_CONF)

public:
  using TOKA_REL_CONS_ANUAL_CONF::TOKA_REL_CONS_ANUAL_CONF;

  // "tbTCONSULTACONFIGURAVEL" on "dmKVT" (prCad) or "dmKVTConsulta"; the formula rows' columns
  // BDORDEM, BDDESCRICAO, BDCODPLACONSCONF, BDCODQPLACONSCONF.
  static TOKA_REL_CONS_ANUAL_CONFMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Appends and posts one row: company, parent (when above 0), month, the line's order, description,
  // plan and quadro, the value (the period is not stored).
  void GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDao, double prValor, int prMatriz) override;
  void CompletaGravaracao() override;
  // Deletes the earlier rows of the plan for the selected companies (as company or as parent) in
  // the run's months, whatever quadro they came from.
  void LimpaTabela() override;

  std::string NomeCampoOrdem, NomeCampoDescricao, CodigoConfiguracao, CodigoQuadro;
};

}  // namespace escrita
