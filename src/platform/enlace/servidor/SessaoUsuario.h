#pragma once
// The user of the session, as the host tells it (code and display name). Period locks and
// messages read it.

#include <string>

namespace escrita {

// Also tells the open process connection (context variable W_CODUSU of USER_SESSION, read by the
// session view), so rows the database writes carry the user: call it once the connection is open.
void DefineUsuarioSessao(int prCodigo, const std::string& prNome);
int WP_CODIGOUSUARIO();
std::string WP_NOMEUSUARIO();
// Whether the session's user is the host's master user (code 1): the one who registers quadro types
// and exports the declaration configurations delivered with the system. The only place that rule is
// written.
bool UsuarioMestre();

// The products installed beside this module, as a set of bits (4: the payroll product).
void DefineSistemasSessao(int prSistemas);
int WP_SISTEMAS();
constexpr int cSistemaFolha = 4;

// The company the workstation works in (0 until the host tells one) and the number of its
// terminal (0 when none), as the import registries send them to the server.
void DefineEmpresaSessao(int prEmpresa);
int WP_EMPRESA();
void DefineTerminalSessao(int prTerminal);
int WP_ID_TERMINAL();

// Whether the workstation sequences its reports (quarterly worksheets then keep their rows in the
// quarter's last month only); false until the host tells.
void DefineSequenciaRelatorioSessao(bool prSequencia);
bool WP_SEQUENCIARELATORIO();

}  // namespace escrita
