// The shared data source of one EFD Contribuições run.

#include "export/efd_contribuicoes/uDaoAgregado.h"

#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita::contribuicoes {

namespace uDaoAgregado_ {

int CodEmpDaLinha(TDAOFactory* prDao) {
  if (!prDao || !prDao->Active() || prDao->IsEmpty()) return 0;
  TField* f = prDao->FindField("BDCODEMP");
  return f ? f->AsInteger() : 0;
}

}  // namespace uDaoAgregado_

TDaoAgregado::TDaoAgregado(TComponent* AOwner, std::vector<int> prWhereTotal, TDateTime prDataIni, TDateTime prDataFim,
                           TDAOFactory* prCodEmp)
    : TComponent(AOwner),
      FWhereTotal(std::move(prWhereTotal)),
      FDataIni(prDataIni),
      FDataFim(prDataFim),
      FListaCodigos(new TGuardaCodigo(this)),
      FCodEmp(prCodEmp) {}

TDaoAgregado::~TDaoAgregado() = default;

int TDaoAgregado::GetCodEmpAtual() { return uDaoAgregado_::CodEmpDaLinha(FDAOEmpresa); }

int TDaoAgregado::GetCodEmpSelecao() { return uDaoAgregado_::CodEmpDaLinha(FCodEmp); }

// The cost centres go with the accounts: a later company's 0600 holds only its own centres.
void TDaoAgregado::Limpa0500() { FListaCodigos->Limpa(); }

}  // namespace escrita::contribuicoes
