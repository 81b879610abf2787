#pragma once
// The user of the session, as the host tells it (code and display name). Period locks and
// messages read it.

#include <string>

namespace escrita {

void DefineUsuarioSessao(int prCodigo, const std::string& prNome);
int WP_CODIGOUSUARIO();
std::string WP_NOMEUSUARIO();

}  // namespace escrita
