#pragma once
// Each group of subcommands of the command-line host adds itself to the application here.

namespace CLI {
class App;
}

namespace escrita::app {

// Exit code of a command that failed on bad input or a failed operation.
constexpr int cSaidaErro = 1;
// Exit code of a command line that could not be understood.
constexpr int cSaidaUso = 2;

void RegistraComandosBanco(CLI::App& prApp);

}  // namespace escrita::app
