#include "platform/kvt/dao/ObjListaDAOConsulta.h"

#include <algorithm>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

void TObjListaDAOConsulta::Add(TDAOFactory* prDAO) {
  if (prDAO == nullptr || std::find(FItens.begin(), FItens.end(), prDAO) != FItens.end()) return;
  FItens.push_back(prDAO);
  prDAO->FreeNotification(this);
}

void TObjListaDAOConsulta::Remove(TDAOFactory* prDAO) {
  auto it = std::find(FItens.begin(), FItens.end(), prDAO);
  if (it == FItens.end()) return;
  FItens.erase(it);
}

TDAOFactory* TObjListaDAOConsulta::GetDAOClasse(std::string_view prClassName) const {
  for (TDAOFactory* w : FItens)
    if (w->ClassName() == prClassName) return w;
  return nullptr;
}

void TObjListaDAOConsulta::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation == opRemove)
    FItens.erase(std::remove(FItens.begin(), FItens.end(), prComponent), FItens.end());
}

}  // namespace escrita
