#include "entries/reaccounting/DonoPlanoTroca.h"

#include "platform/rtl/Component.h"

namespace escrita {

bool EhDonoPlanoTroca(const TComponent* prOwner) {
  return prOwner && prOwner->ClassName() == cClassePlanoTrocaLancamentos;
}

}  // namespace escrita
