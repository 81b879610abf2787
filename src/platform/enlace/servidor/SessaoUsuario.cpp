#include "platform/enlace/servidor/SessaoUsuario.h"

#include <mutex>

namespace escrita {

namespace {
std::mutex gTrava;
int gCodigo = 0;
std::string gNome;
}  // namespace

void DefineUsuarioSessao(int prCodigo, const std::string& prNome) {
  std::lock_guard<std::mutex> w(gTrava);
  gCodigo = prCodigo;
  gNome = prNome;
}

int WP_CODIGOUSUARIO() {
  std::lock_guard<std::mutex> w(gTrava);
  return gCodigo;
}

std::string WP_NOMEUSUARIO() {
  std::lock_guard<std::mutex> w(gTrava);
  return gNome;
}

}  // namespace escrita
