#pragma once
// The consultation list: the shared read-only registries (code tables) of a screen or an import,
// one object per class, each loaded once and searched in memory once per row. The list does not
// own its objects (their owner frees them); an object freed before the list leaves it.

#include <string_view>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TObjListaDAOConsulta : public TComponent {
  KVT_CLASS(TObjListaDAOConsulta, TComponent)

public:
  explicit TObjListaDAOConsulta(TComponent* prOwner = nullptr);
  ~TObjListaDAOConsulta() override;

  int Count() const { return static_cast<int>(FItens.size()); }
  TDAOFactory* Items(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)); }
  // Appends prDAO (once).
  void Add(TDAOFactory* prDAO);
  void Remove(TDAOFactory* prDAO);
  // The first object whose class is exactly the named class (a descendant does not count), nullptr
  // when none.
  TDAOFactory* GetDAOClasse(std::string_view prClassName) const;
  template <class T>
  T* GetDAO() const {
    return static_cast<T*>(GetDAOClasse(T::StaticClassName()));
  }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  std::vector<TDAOFactory*> FItens;
};

// The body of the GetDAO<X> class functions of the code tables: nullptr for a nil list; the object
// of exactly class T the list holds; otherwise a new one made by prCria(), appended to the list and
// prepared by prPrepara(object).
template <class T, class TCria, class TPrepara>
T* GetDAOListaConsulta(TObjListaDAOConsulta* prLista, TCria&& prCria, TPrepara&& prPrepara) {
  if (prLista == nullptr) return nullptr;
  if (T* w = prLista->GetDAO<T>()) return w;
  T* w = prCria();
  prLista->Add(w);
  prPrepara(w);
  return w;
}

}  // namespace escrita
