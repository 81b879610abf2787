#pragma once
// The commands of the command-line host, as plain data: each group of subcommands ("banco", ...)
// describes its commands and their options here, and main.cpp (the one unit that includes the
// command-line parser) turns them into the command line.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace escrita::app {

// Exit code of a command that failed on bad input or a failed operation.
constexpr int cSaidaErro = 1;
// Exit code of a command line that could not be understood.
constexpr int cSaidaUso = 2;

// A text option "--nome VALOR" of a command.
struct TOpcaoComando {
  std::string Nome;  // with its dashes: "--banco"
  std::string Descricao;
};

// Values of the options given, by option name ("--banco"); an option not given is absent.
using TValoresOpcoes = std::map<std::string, std::string>;

struct TComando {
  std::string Nome;
  std::string Descricao;
  std::vector<TOpcaoComando> Opcoes;
  // Runs the command and answers the exit code; errors raise Exception (one line, Portuguese).
  std::function<int(const TValoresOpcoes&)> Executa;
};

struct TGrupoComandos {
  std::string Nome;
  std::string Descricao;
  std::vector<TComando> Comandos;
};

TGrupoComandos ComandosBanco();

}  // namespace escrita::app
