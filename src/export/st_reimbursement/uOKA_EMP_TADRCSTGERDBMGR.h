#pragma once
// The ADRC-ST of Paraná: the assessment header (one row per company and month assessed) and the
// assessment manager, which stages each chosen company and month under a session of its own, queues
// one computation per staged month (SP_APURACAO_ADRCST_PR), runs the queue, loads the register tree
// and opens the host's result tree, and lists the problems the computation recorded.

#include <string>
#include <utility>
#include <vector>

#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERPadrao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TADRCST_1000MGR;
class TOKA_EMP_TADRCST_RESUMOMGR;
class TOKA_BASE_TEMPPARESTPRMGR;

class TOKA_EMP_TADRCSTGER : public TOKA_EMP_TDRCSTGERPadrao {
  KVT_CLASS(TOKA_EMP_TADRCSTGER, TOKA_EMP_TDRCSTGERPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTGERPadrao)
};

class TOKA_EMP_TADRCSTGERMGR : public TOKA_EMP_TADRCSTGER {
  KVT_CLASS(TOKA_EMP_TADRCSTGERMGR, TOKA_EMP_TADRCSTGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TADRCSTGER)
  // "tbOKA_EMP_TADRCSTGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", with the
  // register tree (1000 and the summary, always read-only, owned).
  static TOKA_EMP_TADRCSTGERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TADRCSTGERMGR* CreateMgrFirst0(TComponent* prOwner);

  bool Inicializa() override;

  // ---- the protocol ----
  // The base's frame ("Apurando ADRCST, aguarde..."), the stored headers of the chosen companies
  // and period, their Paraná parameters and the default plan.
  void NovaSessao() override;
  // For every chosen company (each once; one whose entries are locked in the period is skipped)
  // and every month of the period: a session from the sequence, the staging row and one queued
  // computation; with an accountant edit a stored month asks first ("Sim", "Sim p/ todos",
  // "Não"), and a month answered "Não" is neither staged nor queued.
  void InsertEmpresas() override;
  // In one transaction the staging statements (a failure stops the run with the database's text
  // before any computation) and the queued computations in order; then the results are loaded and
  // the result tree opened. The progress frame stays open.
  void ExecutaApuracao() override;
  void ConsultaApuracao(bool prOnlySearch) override;
  // The first 5,000 problems of the companies and months loaded last, their placeholders filled.
  void GetInconsistencias(TInconsistencias_KVT* prInconsistencia) override;

  void InsertEmpresaApuracao(int prCodEmp, int prCodCont, bool prSemPergunta, int prReferencia);
  void CarregaApuracoesExistentes();
  void CarregaConfiguracoes();
  void CarregaDadosApurados();
  void CarregaTreeview();

  // The company's own plan: its Paraná parameters' plan, the default plan when that is 0, 1 when it
  // has no parameter row.
  int PlanoEmpresa(int prCodEmp);

  int GetSessao() const { return FSessao; }
  int GetCodigoPlanoPadrao() const { return FCodigoPlanoPadrao; }
  const std::vector<std::string>& GetListaInsertEmpresa() const { return FListaInsertEmpresa; }
  // The queue: (statement, progress text).
  const std::vector<std::pair<std::string, std::string>>& GetScripts() const { return FScripts; }
  const std::string& GetWhereFiltro() const { return FWhereFiltro; }
  TOKA_EMP_TADRCST_1000MGR* Dao1000() const { return FDao1000; }
  TOKA_EMP_TADRCST_RESUMOMGR* DaoResumo() const { return FDaoResumo; }
  const std::vector<std::string>& GetEmpresasBloqueadas() const { return FEmpresasBloqueadas; }
  // The months computed by the last ExecutaApuracao.
  int GetQtdMesesApurados() const { return FQtdMeses; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TADRCST_1000MGR* FDao1000 = nullptr;                  // owned
  TOKA_EMP_TADRCST_RESUMOMGR* FDaoResumo = nullptr;              // owned
  TOKA_EMP_TADRCSTGERMGR* FApuracoesExistentes = nullptr;        // owned, made on first use
  TOKA_BASE_TEMPPARESTPRMGR* FConfiguracoesEstaduais = nullptr;  // owned, made on first use
  std::vector<std::pair<std::string, std::string>> FScripts;
  std::vector<std::string> FListaInsertEmpresa;
  std::vector<std::string> FEmpresasBloqueadas;
  int FSessao = 0;
  int FCodigoPlanoPadrao = 0;
  bool FRecalculaTodos = false;
  bool FEstagiado = false;
  std::string FWhereFiltro;
  int FQtdMeses = 0;
};

}  // namespace escrita
