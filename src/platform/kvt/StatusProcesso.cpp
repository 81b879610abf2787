#include "platform/kvt/StatusProcesso.h"

#include <unistd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>

namespace escrita {

namespace {

std::atomic<TSaidaStatus*> gSaida{nullptr};

// Ctrl-C: the handler only touches these two (a lock-free atomic and a sig_atomic_t).
std::atomic<int> gFramesAbertos{0};
volatile std::sig_atomic_t gInterrupcao = 0;
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction gAcaoAnterior;
std::atomic<bool> gTratadorInstalado{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void AoInterromper(int prSinal) {
  if (gFramesAbertos.load() == 0 || gInterrupcao) {
    // No frame to tell, or the first request was not seen yet: end as the default would.
    std::signal(prSinal, SIG_DFL);
    std::raise(prSinal);
    return;
  }
  gInterrupcao = 1;
}

long long AgoraMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

size_t LarguraTerminal() {
  struct winsize wTamanho {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &wTamanho) == 0 && wTamanho.ws_col > 10) return wTamanho.ws_col;
  return 80;
}

// Cuts a UTF-8 text to at most prMax characters.
std::string CortaUtf8(const std::string& prTexto, size_t prMax, size_t& prCaracteres) {
  size_t wCaracteres = 0, i = 0;
  for (; i < prTexto.size(); ++i) {
    if ((static_cast<unsigned char>(prTexto[i]) & 0xC0) != 0x80) {
      if (wCaracteres == prMax) break;
      ++wCaracteres;
    }
  }
  prCaracteres = wCaracteres;
  return prTexto.substr(0, i);
}

void Escreve(const std::string& prTexto) {
  size_t wFeito = 0;
  while (wFeito < prTexto.size()) {
    ssize_t n = ::write(STDERR_FILENO, prTexto.data() + wFeito, prTexto.size() - wFeito);
    if (n <= 0) return;
    wFeito += static_cast<size_t>(n);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::vector<std::string> TSaidaStatusGravadora::TextosMostrados(int prRotulo) const {
  std::vector<std::string> wTextos;
  for (const TEstadoStatus& wEstado : FEstados) {
    const std::string& wTexto = prRotulo < 0 ? wEstado.FCaption : wEstado.FRotulos[static_cast<size_t>(prRotulo)];
    if (wTextos.empty() || wTextos.back() != wTexto) wTextos.push_back(wTexto);
  }
  if (!wTextos.empty() && wTextos.front().empty()) wTextos.erase(wTextos.begin());
  return wTextos;
}

// ---------------------------------------------------------------------------------------------

TSaidaStatusTerminal::TSaidaStatusTerminal() : FTerminal(::isatty(STDERR_FILENO) == 1) {
  if (!gTratadorInstalado) {
    struct sigaction wAcao {};
    wAcao.sa_handler = AoInterromper;
    sigemptyset(&wAcao.sa_mask);
    wAcao.sa_flags = SA_RESTART;
    if (sigaction(SIGINT, &wAcao, &gAcaoAnterior) == 0) gTratadorInstalado = true;
  }
}

bool TSaidaStatusTerminal::AtendeInterrupcao() { return gTratadorInstalado.load(); }

TSaidaStatusTerminal::~TSaidaStatusTerminal() {
  if (gTratadorInstalado) {
    sigaction(SIGINT, &gAcaoAnterior, nullptr);
    gTratadorInstalado = false;
  }
}

void TSaidaStatusTerminal::Atualiza(const TEstadoStatus& prEstado) {
  if (!FTerminal) return;
  long long wAgora = AgoraMs();
  if (wAgora - FUltimoDesenho < 100) return;
  FUltimoDesenho = wAgora;
  Desenha(prEstado);
}

void TSaidaStatusTerminal::Encerra(const TEstadoStatus& prEstado) {
  if (!FTerminal) return;
  Desenha(prEstado);
  Escreve("\n");
  FLarguraDesenhada = 0;
  FUltimoDesenho = 0;
}

void TSaidaStatusTerminal::Desenha(const TEstadoStatus& prEstado) {
  std::string wLinha = prEstado.FCaption;
  for (size_t b = 0; b < 3; ++b) {
    if (!prEstado.FVisiveis[b] && b > 0) continue;
    if (prEstado.FRotulos[b].empty() && prEstado.FPosicoes[b] == 0) continue;
    if (!wLinha.empty()) wLinha += " | ";
    wLinha += prEstado.FRotulos[b];
    int wMax = prEstado.FMaximos[b];
    if (wMax > 0) {
      int wPos = std::clamp(prEstado.FPosicoes[b], 0, wMax);
      wLinha += " " + std::to_string(static_cast<long long>(wPos) * 100 / wMax) + "%";
    }
  }
  if (prEstado.FCancelado) wLinha += " (cancelando)";
  size_t wCaracteres = 0;
  std::string wTexto = CortaUtf8(wLinha, LarguraTerminal() - 1, wCaracteres);
  // Blanks over what is left of a longer previous line.
  if (wCaracteres < FLarguraDesenhada) wTexto.append(FLarguraDesenhada - wCaracteres, ' ');
  FLarguraDesenhada = wCaracteres;
  Escreve("\r" + wTexto);
}

// ---------------------------------------------------------------------------------------------

TfrStatusProcesso::TfrStatusProcesso(TComponent* prOwner, int prTipo, int prOpcao)
    : TComponent(prOwner), FTipo(prTipo), FOpcao(prOpcao) {
  FEstado.FVisiveis[1] = prTipo >= tspDoubleProgressCancel;
  ++gFramesAbertos;
}

TfrStatusProcesso::~TfrStatusProcesso() {
  if (!FEstado.FFinalizado) --gFramesAbertos;
}

TfrStatusProcesso* TfrStatusProcesso::createStatusProcess(TComponent* prOwner, int prTipo, int prOpcao) {
  return new TfrStatusProcesso(prOwner, prTipo, prOpcao);
}

TSaidaStatus* TfrStatusProcesso::SetSaidaPadrao(TSaidaStatus* prSaida) { return gSaida.exchange(prSaida); }

void TfrStatusProcesso::Mostra() {
  if (TSaidaStatus* wSaida = gSaida.load()) wSaida->Atualiza(FEstado);
}

void TfrStatusProcesso::VerificaInterrupcao() {
  if (gInterrupcao && !FEstado.FFinalizado) {
    gInterrupcao = 0;
    if (!FEstado.FCancelado) {
      FEstado.FCancelado = true;
      Mostra();
    }
  }
}

void TfrStatusProcesso::setProcessCaption(const std::string& prCaption) {
  if (FEstado.FFinalizado) return;
  FEstado.FCaption = prCaption;
  Mostra();
}

void TfrStatusProcesso::SetRotulo(int prBarra, const std::string& prTexto) {
  if (FEstado.FFinalizado) return;
  FEstado.FRotulos[static_cast<size_t>(prBarra)] = prTexto;
  if (prBarra == 2 && !prTexto.empty()) FEstado.FVisiveis[2] = true;
  Mostra();
}

void TfrStatusProcesso::SetMaximo(int prBarra, int prMaximo) {
  if (FEstado.FFinalizado) return;
  FEstado.FMaximos[static_cast<size_t>(prBarra)] = prMaximo;
  Mostra();
}

void TfrStatusProcesso::SetPosicao(int prBarra, int prPosicao) {
  if (FEstado.FFinalizado) return;
  VerificaInterrupcao();
  FEstado.FPosicoes[static_cast<size_t>(prBarra)] = prPosicao;
  Mostra();
}

void TfrStatusProcesso::SetVisivel(int prBarra, bool prVisivel) {
  if (FEstado.FFinalizado) return;
  FEstado.FVisiveis[static_cast<size_t>(prBarra)] = prVisivel;
  Mostra();
}

bool TfrStatusProcesso::getCancel() {
  VerificaInterrupcao();
  return FEstado.FCancelado;
}

bool TfrStatusProcesso::getFinalized() {
  VerificaInterrupcao();
  return FEstado.FFinalizado || FEstado.FCancelado;
}

void TfrStatusProcesso::Cancela() {
  if (FEstado.FCancelado || FEstado.FFinalizado) return;
  FEstado.FCancelado = true;
  Mostra();
}

void TfrStatusProcesso::ProcessMessages() { VerificaInterrupcao(); }

void TfrStatusProcesso::Finalize() {
  if (FEstado.FFinalizado) return;
  FEstado.FFinalizado = true;
  --gFramesAbertos;
  if (TSaidaStatus* wSaida = gSaida.load()) wSaida->Encerra(FEstado);
}

}  // namespace escrita
