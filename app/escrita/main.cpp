// escrita: command-line host of the fiscal bookkeeping module. The only unit that includes the
// command-line parser: the commands themselves are plain data (Comandos.h).

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "Comandos.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The command chosen on the command line and the values of its options.
struct TEscolha {
  const escrita::app::TComando* Comando = nullptr;
  std::string Nome;  // "escrita empresa criar"
  escrita::app::TValoresOpcoes Valores;
};

void TraduzAjuda(CLI::App& prApp) {
  auto wFormato = prApp.get_formatter();
  wFormato->label("Usage", "Uso");
  wFormato->label("OPTIONS", "OPÇÕES");
  wFormato->label("Options", "Opções");
  wFormato->label("SUBCOMMAND", "COMANDO");
  wFormato->label("SUBCOMMANDS", "COMANDOS");
  wFormato->label("Subcommands", "Comandos");
  wFormato->label("Positionals", "Argumentos");
  wFormato->label("REQUIRED", "OBRIGATÓRIO");
  wFormato->label("TEXT", "TEXTO");
}

// The deepest (sub)command the parser entered before it failed.
const CLI::App* UltimoComando(const CLI::App& prApp) {
  const CLI::App* w = &prApp;
  for (;;) {
    auto wFilhos = w->get_subcommands();
    if (wFilhos.empty()) return w;
    w = wFilhos.back();
  }
}

std::string NomeCompleto(const CLI::App* prApp) {
  std::string w;
  for (const CLI::App* a = prApp; a; a = a->get_parent()) w = a->get_name() + (w.empty() ? "" : " " + w);
  return w;
}

// One Portuguese line for a command line that could not be understood.
std::string ErroDeUso(const CLI::App& prApp, const CLI::ParseError& prErro) {
  const CLI::App* wUltimo = UltimoComando(prApp);
  std::string wNome = NomeCompleto(wUltimo);
  std::vector<std::string> wSobras = wUltimo->remaining();
  if (wSobras.empty()) wSobras = prApp.remaining(true);
  if (!wSobras.empty()) {
    const std::string& w = wSobras.front();
    if (!w.empty() && w[0] == '-') return "opção desconhecida em \"" + wNome + "\": " + w;
    if (!wUltimo->get_subcommands({}).empty() && wUltimo->get_subcommands().empty())
      return "comando desconhecido em \"" + wNome + "\": " + w;
    return "argumento inesperado em \"" + wNome + "\": " + w;
  }
  if (dynamic_cast<const CLI::RequiredError*>(&prErro) && !wUltimo->get_subcommands({}).empty())
    return "falta o comando de \"" + wNome + "\"";
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&prErro)) return "falta o valor de uma opção de \"" + wNome + "\"";
  return "linha de comando inválida em \"" + wNome + "\"";
}

// The line and exit code of a command interrupted by Ctrl-C, whatever the point: prDetalhe says
// what stays written.
int Interrompido(const std::string& prDetalhe) {
  std::cout.flush();
  std::cerr << "escrita: interrompido (Ctrl-C): " << prDetalhe << "\n";
  return escrita::app::cSaidaErro;
}

// Runs the command chosen and answers its exit code; errors are one line each.
int ExecutaComando(const TEscolha& prEscolha) {
  try {
    const int wSaida = prEscolha.Comando->Executa(prEscolha.Valores);
    // Ctrl-C the command's work did not stop for: it returned before seeing it.
    if (escrita::InterrupcaoPendente() && escrita::PontosInterrupcaoPassados() > 0) return Interrompido("veja acima o que foi feito.");
    return wSaida;
  } catch (const escrita::EInterrompido& e) {
    return Interrompido(e.what());
  } catch (const escrita::app::EUsoComando& e) {
    std::cerr << "escrita: " << e.what() << " Use \"" << prEscolha.Nome << " --help\".\n";
    return escrita::app::cSaidaUso;
  } catch (const escrita::Exception& e) {
    // A failure of work Ctrl-C stopped: whatever failed was undone with it.
    if (escrita::InterrupcaoPendente()) return Interrompido("nada foi gravado.");
    // One line: a database's message may carry several, and the statement that failed is left out
    // (a full disk is told by its reason).
    std::cerr << "escrita: " << escrita::TextoFalhaBancoUmaLinha(e.what()) << "\n";
    return escrita::app::cSaidaErro;
  } catch (const std::exception& e) {
    if (escrita::InterrupcaoPendente()) return Interrompido("nada foi gravado.");
    std::cerr << "escrita: erro inesperado: " << e.what() << "\n";
    return escrita::app::cSaidaErro;
  }
}

// The command prComando under prPai ("escrita" or a group): its options and paths, and the choice
// it makes when the command line names it.
void RegistraComando(CLI::App* prPai, const escrita::app::TComando& prComando, TEscolha& prEscolha) {
  CLI::App* wCmd = prPai->add_subcommand(prComando.Nome, prComando.Descricao);
  wCmd->group("Comandos");
  wCmd->set_help_flag("-h,--help", "Mostra esta ajuda e sai");
  for (const auto& wOpcao : prComando.Opcoes)
    if (wOpcao.Sinal)
      wCmd->add_flag_function(
          wOpcao.Nome, [&prEscolha, wNome = wOpcao.Nome](std::int64_t) { prEscolha.Valores[wNome] = "sim"; },
          wOpcao.Descricao);
    else
      wCmd->add_option_function<std::string>(
        wOpcao.Nome, [&prEscolha, wNome = wOpcao.Nome](const std::string& v) { prEscolha.Valores[wNome] = v; },
        wOpcao.Descricao + (wOpcao.Obrigatoria ? " [obrigatória]" : ""));
  if (!prComando.Argumentos.empty())
    wCmd->add_option_function<std::vector<std::string>>(
            "ARQUIVOS",
            [&prEscolha](const std::vector<std::string>& v) {
              for (size_t i = 0; i < v.size(); ++i) prEscolha.Valores["#" + std::to_string(i)] = v[i];
            },
            prComando.Argumentos)
        ->required();
  wCmd->parse_complete_callback([&prEscolha, &prComando, wCmd]() {
    prEscolha.Comando = &prComando;
    prEscolha.Nome = NomeCompleto(wCmd);
  });
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App wApp{"escrita: escrita fiscal (lançamentos, importações, apurações e arquivos oficiais)", "escrita"};
  TraduzAjuda(wApp);
  wApp.option_defaults()->group("Opções");
  wApp.set_version_flag("--version", std::string("escrita ") + ESCRITA_VERSION, "Mostra a versão e sai");
  wApp.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
  wApp.require_subcommand(1);
  wApp.footer("Use \"escrita <comando> --help\" para a ajuda de um comando.");

  TEscolha wEscolha;
  const std::vector<escrita::app::TGrupoComandos> wGrupos{escrita::app::ComandosBanco(), escrita::app::ComandosEmpresa(),
                                                          escrita::app::ComandosExportar(),
                                                          escrita::app::ComandosImportar(),
                                                          escrita::app::ComandosApurar(),
                                                          escrita::app::ComandosLancamentos(),
                                                          escrita::app::ComandosProdutos(),
                                                          escrita::app::ComandosGerar(),
                                                          escrita::app::ComandosDctfWeb(),
                                                          escrita::app::ComandosRelatorio()};
  for (const auto& wGrupo : wGrupos) {
    CLI::App* wSub = wApp.add_subcommand(wGrupo.Nome, wGrupo.Descricao);
    wSub->group("Comandos");
    wSub->set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    wSub->require_subcommand(1);
    for (const auto& wComando : wGrupo.Comandos) RegistraComando(wSub, wComando, wEscolha);
  }
  // Commands of their own, outside the groups.
  static const std::vector<escrita::app::TComando> cComandosAvulsos{escrita::app::ComandoTrocaGlobal()};
  for (const auto& wComando : cComandosAvulsos) RegistraComando(&wApp, wComando, wEscolha);

  try {
    wApp.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return wApp.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return wApp.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return wApp.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "escrita: " << ErroDeUso(wApp, e) << ". Use \"" << NomeCompleto(UltimoComando(wApp)) << " --help\".\n";
    return escrita::app::cSaidaUso;
  }
  if (!wEscolha.Comando) {
    std::cerr << "escrita: falta o comando. Use \"escrita --help\".\n";
    return escrita::app::cSaidaUso;
  }
  for (const auto& wOpcao : wEscolha.Comando->Opcoes)
    if (wOpcao.Obrigatoria && !wEscolha.Valores.count(wOpcao.Nome)) {
      std::cerr << "escrita: falta a opção " << wOpcao.Nome << " em \"" << wEscolha.Nome << "\". Use \"" << wEscolha.Nome
                << " --help\".\n";
      return escrita::app::cSaidaUso;
    }

  // The command line shows no dialogs: a question raises the informative exception, and progress
  // goes to the terminal. Ctrl-C is the command's: it is recorded, the work stops at its next
  // checkpoint where nothing is half-written, and the command ends with one line (Interrompido).
  escrita::TAmbiente::SetDesassistido(true);
  // The informations a run closes with ("Arquivo vazio!") are printed, one line each; none once
  // Ctrl-C stopped the run (the run's line says what stays).
  escrita::SetAvisoDesassistido([](const escrita::TDialogo& prDialogo) {
    if (escrita::InterrupcaoPendente()) return;
    std::cout << escrita::StringReplace(prDialogo.FMensagem, "\r", " ", {escrita::rfReplaceAll}) << "\n";
  });
  escrita::TSaidaStatusTerminal wSaidaTerminal;
  escrita::TfrStatusProcesso::SetSaidaPadrao(&wSaidaTerminal);
  if (!wEscolha.Comando->CtrlCEncerra) escrita::IniciaInterrupcaoComando();

  const int wSaida = ExecutaComando(wEscolha);
  if (const char* t = std::getenv("ESCRITA_TESTE_INTERROMPE"); t && std::string(t) == "contar")
    std::cerr << "escrita: pontos de interrupção: " << escrita::PontosInterrupcaoPassados() << "\n";
  return wSaida;
}
