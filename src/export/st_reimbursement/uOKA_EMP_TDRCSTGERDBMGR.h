#pragma once
// The DRCST of Santa Catarina: the assessment header (one row per company and month assessed) and
// the assessment manager, which stages the chosen companies and months under a session of its own,
// has the database compute them (SP_APURACAO_DRCST), turns the E111 adjustments the computation
// proposes into E111 rows linked to the assessment, loads the register tree and opens the host's
// result tree.

#include <string>
#include <vector>

#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERPadrao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TDRCST_2110MGR;
class TOKA_EMP_TDRCST_RESUMOMGR;
class TOKA_BASE_TEMPPARESTSCMGR;
class TSQLMGR;

class TOKA_EMP_TDRCSTGER : public TOKA_EMP_TDRCSTGERPadrao {
  KVT_CLASS(TOKA_EMP_TDRCSTGER, TOKA_EMP_TDRCSTGERPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTGERPadrao)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODCONT)
};

class TOKA_EMP_TDRCSTGERMGR : public TOKA_EMP_TDRCSTGER {
  KVT_CLASS(TOKA_EMP_TDRCSTGERMGR, TOKA_EMP_TDRCSTGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTGER)
  // "tbOKA_EMP_TDRCSTGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", with the
  // register tree (2110 and the summary, on the read-only module, owned).
  static TOKA_EMP_TDRCSTGERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The header table in structure-only mode; nothing else created.
  static TOKA_EMP_TDRCSTGERMGR* CreateMgrFirst0(TComponent* prOwner);

  // The base's, then no session, no lookups, no answer to all and no filter.
  bool Inicializa() override;

  // ---- the protocol ----
  // The base's frame, then a session from the sequence, the stored headers of the chosen
  // companies and period, their state parameters, the return filters of the plans and the default
  // plan.
  void NovaSessao() override;
  // Stages every chosen company (each once; a company whose entries are locked in the period is
  // skipped) and every month of the period; with an accountant edit, a stored month is recalculated
  // only when the user says so ("Sim", "Sim p/ todos", "Não").
  void InsertEmpresas() override;
  // In one transaction: the staging statements (a failure stops the run with the database's text
  // and the procedure is not called), SP_APURACAO_DRCST, the E111 rows proposed; then the results
  // are loaded and the result tree opened. A failure leaves the database as it was.
  void ExecutaApuracao() override;
  // Loads the stored results of the chosen companies and months and opens the result tree.
  void ConsultaApuracao(bool prOnlySearch) override;
  // The first 5,000 problems recorded for the companies and months loaded last, in the order of
  // company, product, entry, item, product line and problem, as informative items.
  void GetInconsistencias(TInconsistencias_KVT* prInconsistencia) override;
  bool PodeIniciar() override { return PodeApurar(); }

  // Stages company prCodEmp's month prReferencia (YYYYMM) with accountant prCodCont; with
  // prConsulta false a stored month asks first (unless "Sim p/ todos" was answered). Nothing
  // before NovaSessao.
  void InsertEmpresaApuracao(int prCodEmp, int prCodCont, int prReferencia, bool prConsulta);
  // Turns the session's proposed E111 adjustments into E111 rows with keys from the server (the
  // proposal of order n takes K - (n - 1) of the block whose highest key is K) and their links,
  // then deletes the proposals; in the caller's transaction.
  void LancaE111Automatico();
  void CarregaApuracoesExistentes();
  void CarregaConfiguracoes();
  void CarregaDadosApurados();
  void CarregaTreeview();

  int GetSessao() const { return FSessao; }
  int GetCodigoPlanoPadrao() const { return FCodigoPlanoPadrao; }
  const std::vector<std::string>& GetListaInsertEmpresa() const { return FListaInsertEmpresa; }
  // The filter of the last load, on alias D.
  const std::string& GetWhereFiltro() const { return FWhereFiltro; }
  TOKA_EMP_TDRCST_2110MGR* Dao2110() const { return FDao2110; }
  TOKA_EMP_TDRCST_RESUMOMGR* DaoResumo() const { return FDaoResumo; }
  // The lock messages of the companies skipped by the last InsertEmpresas.
  const std::vector<std::string>& GetEmpresasBloqueadas() const { return FEmpresasBloqueadas; }
  // The E111 rows the last ExecutaApuracao wrote.
  int GetQtdE111Gerados() const { return FQtdE111; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TDRCST_2110MGR* FDao2110 = nullptr;                // owned
  TOKA_EMP_TDRCST_RESUMOMGR* FDaoResumo = nullptr;            // owned
  TOKA_EMP_TDRCSTGERMGR* FApuracoesExistentes = nullptr;      // owned, made on first use
  TOKA_BASE_TEMPPARESTSCMGR* FConfiguracoesEstaduais = nullptr;  // owned, made on first use
  TSQLMGR* FFiltraDevolucoes = nullptr;                        // owned, made on first use
  std::vector<std::string> FListaInsertEmpresa;
  std::vector<std::string> FEmpresasBloqueadas;
  int FSessao = 0;
  int FCodigoPlanoPadrao = 0;
  bool FRecalculaTodos = false;
  std::string FWhereFiltro;
  int FQtdE111 = 0;
};

}  // namespace escrita
