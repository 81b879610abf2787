#pragma once
// The consultation list: read-only registries shared by the screens and importers of one run.
// Each registry manager is held once (found by its exact class), loaded once and searched many
// times. The list does not own the managers (their owners free them); a manager freed while it
// is listed leaves the list.

#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;

class TObjListaDAOConsulta : public TComponent {
  KVT_CLASS(TObjListaDAOConsulta, TComponent)

public:
  explicit TObjListaDAOConsulta(TComponent* prOwner = nullptr) : TComponent(prOwner) {}

  int Count() const { return static_cast<int>(FItens.size()); }
  TDAOFactory* Items(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)); }
  // Appends the manager (nothing when it is already listed).
  void Add(TDAOFactory* prDAO);
  void Remove(TDAOFactory* prDAO);
  // The first manager whose class is exactly prClassName (a descendant does not count).
  TDAOFactory* GetDAOClasse(std::string_view prClassName) const;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  std::vector<TDAOFactory*> FItens;
};

// The one manager of class T that serves the list: the listed one, else one made by prCria
// (owned by whom prCria gives it), appended and prepared by prPrepara. No list: nullptr.
template <class T, class FCria, class FPrepara>
T* GetDAOListaConsulta(TObjListaDAOConsulta* prLista, FCria prCria, FPrepara prPrepara) {
  if (prLista == nullptr) return nullptr;
  if (TDAOFactory* w = prLista->GetDAOClasse(T::StaticClassName())) return static_cast<T*>(w);
  T* wNovo = prCria();
  prLista->Add(wNovo);
  prPrepara(wNovo);
  return wNovo;
}

}  // namespace escrita
