#include "platform/enlace/servidor/SessaoUsuario.h"

#include <mutex>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

namespace {
std::mutex gTrava;
int gCodigo = 0;
std::string gNome;
int gSistemas = 0;
}  // namespace

void DefineSistemasSessao(int prSistemas) {
  std::lock_guard<std::mutex> w(gTrava);
  gSistemas = prSistemas;
}

int WP_SISTEMAS() {
  std::lock_guard<std::mutex> w(gTrava);
  return gSistemas;
}

void DefineUsuarioSessao(int prCodigo, const std::string& prNome) {
  {
    std::lock_guard<std::mutex> w(gTrava);
    gCodigo = prCodigo;
    gNome = prNome;
  }
  if (TConexaoBanco::TemAtual() && TConexaoBanco::Atual().Conectado())
    SetVariavelContexto(nullptr, "W_CODUSU", prCodigo > 0 ? Variant(prCodigo) : Variant());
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
