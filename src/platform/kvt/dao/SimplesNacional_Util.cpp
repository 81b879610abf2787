#include "platform/kvt/dao/SimplesNacional_Util.h"

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

bool TSimplesNacional_Util::IsOptanteSimplesNacional(TDAOFactory* prEmpresa) {
  if (prEmpresa == nullptr || !prEmpresa->Active() || prEmpresa->IsEmpty()) return false;
  TField* f = prEmpresa->FindField("BDCODENQFED");
  if (f == nullptr) return false;
  const int wEnq = f->AsInteger();
  return wEnq == 1 || wEnq == 2;
}

int TSimplesNacional_Util::GetPlanoConfiguracaoSN(TDAOFactory* prEmpresa) {
  if (prEmpresa == nullptr || !prEmpresa->Active() || prEmpresa->IsEmpty()) return 1;
  TField* f = prEmpresa->FindField("BDCODPLANOCONFSN");
  const int wPlano = f ? f->AsInteger() : 0;
  return wPlano > 0 ? wPlano : 1;
}

}  // namespace escrita
