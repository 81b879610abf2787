#pragma once
// The owner of the re-accounting an account-plan exchange runs over stored entries. Created by
// name by the action plans; a period re-accounting owned by it skips the period-lock check of the
// Redução Z readings and shows no final message (the plan reports on its own).

#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TPlanoTrocaLancamentosMGR : public TComponent {
  KVT_CLASS(TPlanoTrocaLancamentosMGR, TComponent)

public:
  using TComponent::TComponent;

  // Whether prOwner (or nothing) is a plan-exchange owner, by its class name.
  static bool EhDonoPlanoTroca(const TComponent* prOwner);

  // The run's exchange statements, in the order the plan manager and its builders append them;
  // the run executes them.
  TStringList FListaSqlTroca;
};

// Registers the class for creation by name (idempotent).
void RegistraPlanoTrocaLancamentos();

}  // namespace escrita
