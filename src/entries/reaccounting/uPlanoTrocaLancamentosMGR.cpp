#include "entries/reaccounting/uPlanoTrocaLancamentosMGR.h"

namespace escrita {

bool TPlanoTrocaLancamentosMGR::EhDonoPlanoTroca(const TComponent* prOwner) {
  return prOwner && prOwner->ClassName() == StaticClassName();
}

void RegistraPlanoTrocaLancamentos() {
  if (!TClassRegistry::IsRegistered(TPlanoTrocaLancamentosMGR::StaticClassName()))
    RegisterComponentClass<TPlanoTrocaLancamentosMGR>();
}

}  // namespace escrita
