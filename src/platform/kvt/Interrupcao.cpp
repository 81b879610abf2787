#include "platform/kvt/Interrupcao.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <atomic>

namespace escrita {

namespace Interrupcao_ {

// What the handler touches: lock-free atomics and sig_atomic_t only.
std::atomic<int> gQuadrosAbertos{0};
std::atomic<bool> gTratadorInstalado{false};
std::atomic<bool> gComando{false};
volatile std::sig_atomic_t gPedido = 0;  // a Ctrl-C not yet handled
volatile std::sig_atomic_t gVisto = 0;   // a checkpoint of the command saw it
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

struct sigaction gAcaoAnterior;

// Work only the main thread touches.
bool gConcluido = false;
long long gPontos = 0;
long long gPontoTeste = 0;   // ESCRITA_TESTE_INTERROMPE=N
std::string gNomeTeste;      // ESCRITA_TESTE_INTERROMPE=<name>
bool gTesteFeito = false;
long long gPontoMorte = 0;   // ESCRITA_TESTE_MATA=N
std::string gNomeMorte;      // ESCRITA_TESTE_MATA=<name>

void TerminaComoPadrao(int prSinal) {
  std::signal(prSinal, SIG_DFL);
  std::raise(prSinal);
}

extern "C" void AoInterromper(int prSinal) {
  if (gComando.load()) {
    // A second Ctrl-C that finds the first unseen: the work does not reach a checkpoint.
    if (gPedido && !gVisto) return TerminaComoPadrao(prSinal);
    gPedido = 1;
    gVisto = 0;
    return;
  }
  // No frame to tell, or the first request was not seen yet: end as the default would.
  if (gQuadrosAbertos.load() == 0 || gPedido) return TerminaComoPadrao(prSinal);
  gPedido = 1;
}

struct sigaction AcaoDoTratador() {
  struct sigaction wAcao {};
  wAcao.sa_handler = AoInterromper;
  sigemptyset(&wAcao.sa_mask);
  wAcao.sa_flags = SA_RESTART;
  return wAcao;
}

// Counts a checkpoint of the command and applies the test hook to it.
void PassaPonto(const char* prNome) {
  if (!gComando.load() || gConcluido) return;
  ++gPontos;
  // The process killed where it stands: nothing of it runs after (no handler, no unwinding).
  if ((gPontoMorte > 0 && gPontos == gPontoMorte) || (!gNomeMorte.empty() && prNome && gNomeMorte == prNome))
    std::raise(SIGKILL);
  if (gTesteFeito) return;
  const bool wPorNumero = gPontoTeste > 0 && gPontos == gPontoTeste;
  const bool wPorNome = !gNomeTeste.empty() && prNome && gNomeTeste == prNome;
  if (wPorNumero || wPorNome) {
    gTesteFeito = true;
    std::raise(SIGINT);
  }
}

bool InterrompidoComando() {
  if (!gComando.load() || gConcluido || !gPedido) return false;
  gVisto = 1;
  return true;
}

}  // namespace Interrupcao_

using namespace Interrupcao_;

void InstalaTratadorInterrupcao() {
  if (gTratadorInstalado) return;
  const struct sigaction wAcao = AcaoDoTratador();
  if (sigaction(SIGINT, &wAcao, &gAcaoAnterior) == 0) gTratadorInstalado = true;
}

void RetomaTratadorInterrupcao() {
  if (!gTratadorInstalado) return;
  // The library takes SIGTERM too; a command's stays this handler's.
  if (gComando.load()) {
    struct sigaction wTermo {};
    if (sigaction(SIGTERM, nullptr, &wTermo) == 0 && ((wTermo.sa_flags & SA_SIGINFO) || wTermo.sa_handler != AoInterromper)) {
      const struct sigaction wAcao = AcaoDoTratador();
      sigaction(SIGTERM, &wAcao, nullptr);
    }
  }
  struct sigaction wAtual {};
  if (sigaction(SIGINT, nullptr, &wAtual) != 0) return;
  if (!(wAtual.sa_flags & SA_SIGINFO) && wAtual.sa_handler == AoInterromper) return;
  // What was there before this handler (gAcaoAnterior) is what its removal puts back, as before.
  const struct sigaction wAcao = AcaoDoTratador();
  sigaction(SIGINT, &wAcao, nullptr);
}

void RemoveTratadorInterrupcao() {
  // The command's handler stays until the process ends.
  if (!gTratadorInstalado || gComando) return;
  sigaction(SIGINT, &gAcaoAnterior, nullptr);
  gTratadorInstalado = false;
  gPedido = 0;
}

bool TratadorInterrupcaoInstalado() { return gTratadorInstalado.load(); }

void IniciaInterrupcaoComando() {
  InstalaTratadorInterrupcao();
  gComando = true;
  // A command ends on SIGTERM (kill, timeout, a service stopping) as on Ctrl-C: at its next
  // checkpoint, with nothing half-written.
  {
    const struct sigaction wAcao = AcaoDoTratador();
    sigaction(SIGTERM, &wAcao, nullptr);
  }
  if (const char* w = std::getenv("ESCRITA_TESTE_INTERROMPE"); w && *w) {
    char* wFim = nullptr;
    const long long n = std::strtoll(w, &wFim, 10);
    if (wFim && *wFim == '\0' && n > 0) gPontoTeste = n;
    else gNomeTeste = w;
  }
  if (const char* w = std::getenv("ESCRITA_TESTE_MATA"); w && *w) {
    char* wFim = nullptr;
    const long long n = std::strtoll(w, &wFim, 10);
    if (wFim && *wFim == '\0' && n > 0) gPontoMorte = n;
    else gNomeMorte = w;
  }
}

bool InterrupcaoComando() { return gComando.load(); }

bool PontoInterrupcao(const char* prNome) {
  PassaPonto(prNome);
  return InterrompidoComando();
}

void SaiSeInterrompido(const std::string& prDetalhe) {
  if (PontoInterrupcao()) throw EInterrompido(prDetalhe);
}

void MarcaTrabalhoConcluido() { gConcluido = true; }

bool InterrupcaoPendente() { return gComando.load() && !gConcluido && gPedido; }

long long PontosInterrupcaoPassados() { return gPontos; }

void AbreQuadroInterrupcao() { ++gQuadrosAbertos; }
void FechaQuadroInterrupcao() { --gQuadrosAbertos; }

bool QuadroVeInterrupcao() {
  if (gComando.load()) return PontoInterrupcao();
  if (!gPedido) return false;
  gPedido = 0;
  return true;
}

}  // namespace escrita
