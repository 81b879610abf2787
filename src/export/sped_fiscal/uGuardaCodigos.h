#pragma once
// TGuardaCodigos: the code keeper of one company's EFD ICMS/IPI run. The blocks register in it the
// participants, products, units, natures, observations, accounts and cost centres they name, and
// block 0, built last, declares them.

#include "platform/rtl/Component.h"

namespace escrita {

class TDaoAgregadoSped;

class TGuardaCodigos : public TComponent {
  KVT_CLASS(TGuardaCodigos, TComponent)

public:
  explicit TGuardaCodigos(TComponent* AOwner) : TComponent(AOwner) {}

  // The data aggregate of the company (handed).
  TDaoAgregadoSped* GetDaoAgregadoSped() const { return FDaoAgregadoSped; }
  void SetDaoAgregadoSped(TDaoAgregadoSped* prDao) { FDaoAgregadoSped = prDao; }

protected:
  TDaoAgregadoSped* FDaoAgregadoSped = nullptr;  // handed
};

}  // namespace escrita
