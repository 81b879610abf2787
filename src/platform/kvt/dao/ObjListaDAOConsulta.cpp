#include "platform/kvt/dao/ObjListaDAOConsulta.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"

namespace escrita {

TObjListaDAOConsulta::TObjListaDAOConsulta(TComponent* prOwner) : TComponent(prOwner) {}

TObjListaDAOConsulta::~TObjListaDAOConsulta() {
  for (TDAOFactory* w : FItens) w->RemoveFreeNotification(this);
  FItens.clear();
}

void TObjListaDAOConsulta::Add(TDAOFactory* prDAO) {
  if (prDAO == nullptr || std::find(FItens.begin(), FItens.end(), prDAO) != FItens.end()) return;
  FItens.push_back(prDAO);
  prDAO->FreeNotification(this);
}

void TObjListaDAOConsulta::Remove(TDAOFactory* prDAO) {
  auto it = std::find(FItens.begin(), FItens.end(), prDAO);
  if (it == FItens.end()) return;
  FItens.erase(it);
  prDAO->RemoveFreeNotification(this);
}

TDAOFactory* TObjListaDAOConsulta::GetDAOClasse(std::string_view prClassName) const {
  for (TDAOFactory* w : FItens)
    if (SameText(w->ClassName(), prClassName)) return w;
  return nullptr;
}

void TObjListaDAOConsulta::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  std::erase_if(FItens, [prComponent](TDAOFactory* w) { return static_cast<TComponent*>(w) == prComponent; });
}

void TDAOFactory::AdicionarListaDAOConsulta() {
  if (FObjListaDAOConsulta == nullptr) return;
  if (FObjListaDAOConsulta->GetDAOClasse(ClassName()) != nullptr) return;
  FObjListaDAOConsulta->Add(this);
}

}  // namespace escrita
