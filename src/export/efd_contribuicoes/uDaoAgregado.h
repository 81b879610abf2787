#pragma once
// The shared data source of one EFD Contribuições run: the period, the companies of the selection,
// the run's account and cost-centre collector and the company datasets the writers read.

#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;

namespace contribuicoes {

class TGuardaCodigo;

class TDaoAgregado : public TComponent {
  KVT_CLASS(TDaoAgregado, TComponent)

public:
  // prWhereTotal: the companies of the whole selection (companies and their branches); prCodEmp:
  // the host's company selection, whose current row (bdCodEmp) names the company in messages.
  TDaoAgregado(TComponent* AOwner, std::vector<int> prWhereTotal, TDateTime prDataIni, TDateTime prDataFim,
               TDAOFactory* prCodEmp);
  ~TDaoAgregado() override;

  // The company of the current row of the companies dataset (0 without one).
  int GetCodEmpAtual();
  // The company of the current row of the host's selection (0 without one).
  int GetCodEmpSelecao();
  // Empties the accounts and cost centres collected for the company just written.
  void Limpa0500();

  std::vector<int> FWhereTotal;
  TDateTime FDataIni;
  TDateTime FDataFim;
  TGuardaCodigo* FListaCodigos = nullptr;  // owned (component child)
  // The company exports the accounting account (BDEXPCONTACONTAB of its parameters).
  bool FExportaContaContabil = false;
  TDAOFactory* FDAOEmpresa = nullptr;  // the companies dataset; not owned here
  TDAOFactory* FCodEmp = nullptr;      // the host's selection; handed
};

}  // namespace contribuicoes
}  // namespace escrita
