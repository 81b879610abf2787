#pragma once
// A list of consultation managers shared by the look-ups of one run (an import): each kind of
// look-up loads its table once and every reader finds it here. The list does not own the managers;
// each belongs to the owner that created it and leaves the list when it is freed.

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;

class TListaDaoConsulta : public TComponent {
  KVT_CLASS(TListaDaoConsulta, TComponent)

public:
  using TComponent::TComponent;

  void Add(TDAOFactory* prDao);
  int Count() const { return static_cast<int>(FItens.size()); }
  TDAOFactory* Items(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)); }
  // The first manager of exactly that class, nullptr when none.
  TDAOFactory* ProcuraClasse(std::string_view prClassName) const;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  std::vector<TDAOFactory*> FItens;
};

}  // namespace escrita
