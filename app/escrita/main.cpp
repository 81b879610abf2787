// escrita: command-line host of the fiscal bookkeeping module.

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "Comandos.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/rtl/SysUtils.h"

int main(int argc, char** argv) {
  CLI::App wApp{"escrita: escrita fiscal (lançamentos, importações, apurações e arquivos oficiais)", "escrita"};
  wApp.set_version_flag("--version", std::string("escrita ") + ESCRITA_VERSION, "Mostra a versão e sai");
  wApp.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
  wApp.require_subcommand(1);
  wApp.footer("Use \"escrita <comando> --help\" para a ajuda de um comando.");

  escrita::app::RegistraComandosBanco(wApp);

  // The command line shows no dialogs: a question raises the informative exception, and progress
  // goes to the terminal (Ctrl-C asks the running process to cancel).
  escrita::TAmbiente::SetDesassistido(true);
  escrita::TSaidaStatusTerminal wSaidaTerminal;
  escrita::TfrStatusProcesso::SetSaidaPadrao(&wSaidaTerminal);

  try {
    wApp.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return wApp.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return wApp.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "escrita: linha de comando inválida (" << e.what() << "). Use \"escrita --help\".\n";
    return escrita::app::cSaidaUso;
  } catch (const escrita::Exception& e) {
    std::cerr << "escrita: " << e.what() << "\n";
    return escrita::app::cSaidaErro;
  } catch (const std::exception& e) {
    std::cerr << "escrita: erro inesperado: " << e.what() << "\n";
    return escrita::app::cSaidaErro;
  }
  return 0;
}
