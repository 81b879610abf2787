#include "platform/kvt/dao/ListaDaoConsulta.h"

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

void TListaDaoConsulta::Add(TDAOFactory* prDao) {
  if (!prDao) return;
  prDao->FreeNotification(this);
  FItens.push_back(prDao);
}

TDAOFactory* TListaDaoConsulta::ProcuraClasse(std::string_view prClassName) const {
  for (TDAOFactory* w : FItens)
    if (w->ClassNameIs(prClassName)) return w;
  return nullptr;
}

void TListaDaoConsulta::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  FItens.erase(std::remove_if(FItens.begin(), FItens.end(),
                              [prComponent](TDAOFactory* w) { return static_cast<TComponent*>(w) == prComponent; }),
               FItens.end());
}

}  // namespace escrita
