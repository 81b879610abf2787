// Subcommands about the database: "escrita banco ...".

#include <CLI/CLI.hpp>

#include "Comandos.h"

namespace escrita::app {

void RegistraComandosBanco(CLI::App& prApp) {
  auto* wBanco = prApp.add_subcommand("banco", "Banco de dados da escrita fiscal");
  wBanco->require_subcommand(1);
}

}  // namespace escrita::app
