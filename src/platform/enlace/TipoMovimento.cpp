#include "platform/enlace/TipoMovimento.h"

#include <map>
#include <memory>
#include <mutex>

namespace escrita {

TTipoMovimentoTela* TTipoMovimentoTela::De(TTipoMovimento prTipo) {
  static std::mutex wTrava;
  static std::map<int, std::unique_ptr<TTipoMovimentoTela>> wObjetos;
  std::lock_guard wLock(wTrava);
  auto& w = wObjetos[static_cast<int>(prTipo)];
  if (!w) w = std::make_unique<TTipoMovimentoTela>(prTipo);
  return w.get();
}

}  // namespace escrita
