/*
 * Keeps the session's values in process-wide globals behind one mutex, each set by a Define
 * function and read back through its WP_ function. Readers get copies, so no caller holds a
 * reference into the guarded state. Each call locks on its own, so two reads in a row may fall on
 * either side of a change.
 */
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
int gEmpresa = 0;
int gTerminal = 0;
bool gSequenciaRelatorio = false;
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
  // Runs after the lock's block has closed, so readers don't wait for the database. A code of 0 or
  // less goes out as an empty Variant; with no connected process connection only the globals
  // change.
  if (TConexaoBanco::TemAtual() && TConexaoBanco::Atual().Conectado())
    SetVariavelContexto(nullptr, "W_CODUSU", prCodigo > 0 ? Variant(prCodigo) : Variant());
}

int WP_CODIGOUSUARIO() {
  std::lock_guard<std::mutex> w(gTrava);
  return gCodigo;
}

bool UsuarioMestre() { return WP_CODIGOUSUARIO() == 1; }

std::string WP_NOMEUSUARIO() {
  std::lock_guard<std::mutex> w(gTrava);
  return gNome;
}

void DefineEmpresaSessao(int prEmpresa) {
  std::lock_guard<std::mutex> w(gTrava);
  gEmpresa = prEmpresa;
}

int WP_EMPRESA() {
  std::lock_guard<std::mutex> w(gTrava);
  return gEmpresa;
}

void DefineTerminalSessao(int prTerminal) {
  std::lock_guard<std::mutex> w(gTrava);
  gTerminal = prTerminal;
}

int WP_ID_TERMINAL() {
  std::lock_guard<std::mutex> w(gTrava);
  return gTerminal;
}

void DefineSequenciaRelatorioSessao(bool prSequencia) {
  std::lock_guard<std::mutex> w(gTrava);
  gSequenciaRelatorio = prSequencia;
}

bool WP_SEQUENCIARELATORIO() {
  std::lock_guard<std::mutex> w(gTrava);
  return gSequenciaRelatorio;
}

}  // namespace escrita
