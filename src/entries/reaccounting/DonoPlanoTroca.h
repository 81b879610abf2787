#pragma once
// Whether a re-accounting is owned by the period run of an exchange plan. That run lives with the
// action plans, out of this area's sight; it is recognised by its class name. A period
// re-accounting owned by it skips the period-lock check of the Redução Z readings and shows no
// final message (the plan reports on its own).

#include <string_view>

namespace escrita {

class TComponent;

// The class name of the period run of an exchange plan.
inline constexpr std::string_view cClassePlanoTrocaLancamentos = "TPlanoTrocaLancamentosMGR";

// Whether prOwner (or nothing) is the period run of an exchange plan, by its class name.
bool EhDonoPlanoTroca(const TComponent* prOwner);

}  // namespace escrita
