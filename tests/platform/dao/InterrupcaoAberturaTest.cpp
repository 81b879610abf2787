// Ctrl-C of a command once it opened a database. The client library of the database installs a
// SIGINT handler of its own the first time the process opens one; that handler woke a thread of the
// library that went on asking to shut the connections down while the interrupted command was
// already ending, and the process crashed after its last line. The command's handler must answer
// SIGINT alone after any opening, whether it succeeded or failed, and the process must end by its own
// exit with the interruption seen.
//
// Each case runs in a process of its own (the command's interruption lasts until the process ends,
// and only the process's first opening installs the library's handler).

#include <gtest/gtest.h>
#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <memory>
#include <string>

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace InterrupcaoAberturaTest_ {

// How the process's first opening goes.
enum class TAbertura { Copia, Inexistente };

struct TCaso {
  const char* Nome;
  TAbertura Abertura;
};

void PrintTo(const TCaso& prCaso, std::ostream* prSaida) { *prSaida << prCaso.Nome; }

bool MesmaAcao(const struct sigaction& a, const struct sigaction& b) {
  return (a.sa_flags & SA_SIGINFO) == (b.sa_flags & SA_SIGINFO) &&
         ((a.sa_flags & SA_SIGINFO) ? a.sa_sigaction == b.sa_sigaction : a.sa_handler == b.sa_handler);
}

// The child's work: the command's interruption, the openings, Ctrl-C. Answers its exit code and
// tells on the standard error what went wrong.
int CtrlCDepoisDeAbrir(TAbertura prAbertura) {
  IniciaInterrupcaoComando();
  struct sigaction wDoComando {};
  sigaction(SIGINT, nullptr, &wDoComando);
  bool wSo = true;
  {
    std::unique_ptr<teste::TBancoTeste> wBanco;
    std::unique_ptr<TConexaoBanco> wOutra;
    if (prAbertura == TAbertura::Copia) {
      wBanco = std::make_unique<teste::TBancoTeste>();
      wOutra = wBanco->NovaConexao();
    } else {
      TConexaoBanco wCon;
      try {
        wCon.Conecta("/nao-existe-pasta-escrita/banco.fdb");
        std::cerr << "abriu um banco que não existe\n";
        return 3;
      } catch (const std::exception&) {
      }
    }
    struct sigaction wDepois {};
    sigaction(SIGINT, nullptr, &wDepois);
    wSo = MesmaAcao(wDoComando, wDepois);
    std::raise(SIGINT);
  }
  if (!wSo) std::cerr << "Ctrl-C não é mais do comando\n";
  if (!PontoInterrupcao()) {
    std::cerr << "Ctrl-C não visto\n";
    return 2;
  }
  return wSo ? 0 : 1;
}

class InterrupcaoAbertura : public ::testing::TestWithParam<TCaso> {};

TEST_P(InterrupcaoAbertura, TheCommandAloneAnswersCtrlCAfterADatabaseWasOpened) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(CtrlCDepoisDeAbrir(GetParam().Abertura)), ::testing::ExitedWithCode(0), "^$");
}

INSTANTIATE_TEST_SUITE_P(Aberturas, InterrupcaoAbertura,
                         ::testing::Values(TCaso{"CopiaDoModelo", TAbertura::Copia},
                                           TCaso{"BancoInexistente", TAbertura::Inexistente}),
                         [](const ::testing::TestParamInfo<TCaso>& i) { return std::string(i.param.Nome); });

}  // namespace InterrupcaoAberturaTest_
}  // namespace escrita
