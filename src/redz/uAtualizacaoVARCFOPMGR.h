#pragma once
// Rebuild of the per-CFOP lines of the readings chosen on a host screen: the lines are regenerated
// from each reading's own totals (its analytic rows, or its item totals when the company generates
// its analytic rows), tried in the session table, checked, their accounts validated, and only then
// the stored lines are replaced and the readings re-accounted.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;

class TAtualizacaoVARCFOP : public TDAOFactory {
  KVT_CLASS(TAtualizacaoVARCFOP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  static TAtualizacaoVARCFOP* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  ~TAtualizacaoVARCFOP() override;

  void SetEditCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FEditCodEmp = prEdit; }
  // The readings to rebuild: the rows of this object (a reading manager's current query).
  void SetDAOConsulta(TDAOFactory* prDAO) { FDAOConsulta = prDAO; }
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }

  // The whole run. True when the stored lines were replaced and the readings re-accounted.
  bool Execute();
  // Validation of the accounts of the future lines (true) or re-accounting of the readings (false).
  void ExecutaContabilizacao(bool prValidandoLancamento);

  // Statement builders.
  std::string GetWhereChaveBetween() const;
  std::vector<std::string> SetDados_TMP_OKA_EMP_TMOVTROCA();
  std::vector<std::string> GetInsertVariasCFOPs(bool prTemp) const;
  std::vector<std::string> GetDeleteVariasCFOPs() const;
  std::vector<std::string> GetInsertInconsistencias() const;
  // Reads the failed checks into the inconsistency list; answers how many.
  int GetPreencheInconsistencias();

  int GetChaveMin() const { return FChaveMin; }
  int GetChaveMax() const { return FChaveMax; }
  TDateTime GetDataInicial() const { return FDataInicial; }
  TDateTime GetDataFinal() const { return FDataFinal; }

private:
  // The readings' lines of every block, one row per future line (no order yet).
  std::string GetSelectLinhas() const;
  std::string GetLeituras() const;
  int Empresa() const;

  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;  // handed
  TDAOFactory* FDAOConsulta = nullptr;             // handed
  TInconsistencias_KVT* FInconsistencias = nullptr;  // handed
  int FChaveMin = 0;
  int FChaveMax = 0;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  int FEmpresa = 0;
};

}  // namespace escrita
