#pragma once
// The CAT 42 assessment of São Paulo: stages the chosen São Paulo companies and months in the
// connection's work tables, checks their assessment plan and the months left unassessed before the
// start, asks before recalculating a month already assessed, has the database compute them
// (SP_APURAR_CAT42SP) and shows the header, summary and balances in the host's result tree.

#include <string>
#include <vector>

#include "export/st_reimbursement/uOKA_EMP_TDRCSTSPDBMGR.h"

namespace escrita {

class TSQLMGR;

class TOKA_EMP_TDRCSTSPGERMGR : public TOKA_EMP_TDRCSTSPGER {
  KVT_CLASS(TOKA_EMP_TDRCSTSPGERMGR, TOKA_EMP_TDRCSTSPGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDRCSTSPGER)
  // "tbOKA_EMP_TDRCSTSPGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", with the
  // summary and balances managers (read-only, owned) and the import session of the run.
  static TOKA_EMP_TDRCSTSPGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // ---- the protocol ----
  // Stages the companies and months, then the plan check and the check of months left out before
  // the start; false stops the run (a missing plan stops it after its warning).
  bool PodeIniciar() override;
  // Staging is part of PodeIniciar.
  void InsertEmpresas() override {}
  // SP_APURAR_CAT42SP over the staged rows in one transaction; then, also after an error, the
  // progress frame is finished and the results shown; an error then passes on.
  void ExecutaApuracao() override;
  // Shows the stored results of the chosen companies and months (prOnlySearch: staged afresh, no
  // question asked).
  void ConsultaApuracao(bool prOnlySearch) override;
  void GetInconsistencias(TInconsistencias_KVT* prInconsistencia) override;

  void CarregarApuracoes();
  void Consultar();
  std::string GetCommandTextApuracao() const;
  void InserirEmpresasTMP(bool prOnlySearch);
  bool ValidarEmpresasComPlano();
  bool ValidarMesesApurados();

  int GetSessao() const { return FSessao; }
  TOKA_EMP_TDRCSTSP_1050MGR* Dao1050() const { return FDao1050; }
  void SetDao1050(TOKA_EMP_TDRCSTSP_1050MGR* prDao) { FDao1050 = prDao; }
  TOKA_EMP_TDRCSTSP_RESUMOMGR* DAOResumo() const { return FDAOResumo; }
  void SetDAOResumo(TOKA_EMP_TDRCSTSP_RESUMOMGR* prDao) { FDAOResumo = prDao; }
  // The filter of the last showing (on the staged companies and the months).
  const std::string& GetFiltro() const { return FFiltro; }
  // The staged company-months and whether each is to be computed.
  std::vector<std::pair<std::pair<int, int>, bool>> GetEstagiados();
  // The companies chosen that were staged (those of São Paulo).
  const std::vector<int>& GetEmpresasSP() const { return FEmpresasSP; }
  // The months computed by the last ExecutaApuracao (staged 'TRUE' rows).
  int GetQtdMesesApurados() const { return FQtdMeses; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TDRCSTSP_1050MGR* FDao1050 = nullptr;       // owned
  TOKA_EMP_TDRCSTSP_RESUMOMGR* FDAOResumo = nullptr;   // owned
  TSQLMGR* FDAOExistentes = nullptr;                   // owned
  int FSessao = 0;
  std::string FFiltro;
  std::vector<int> FEmpresasSP;
  int FQtdMeses = 0;
};

}  // namespace escrita
