#include "platform/kvt/StatusProcesso.h"

#include "platform/kvt/Interrupcao.h"

#include <unistd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace escrita {

namespace {

std::atomic<TSaidaStatus*> gSaida{nullptr};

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

TSaidaStatusTerminal::TSaidaStatusTerminal() : FTerminal(::isatty(STDERR_FILENO) == 1) { InstalaTratadorInterrupcao(); }

bool TSaidaStatusTerminal::AtendeInterrupcao() { return TratadorInterrupcaoInstalado(); }

TSaidaStatusTerminal::~TSaidaStatusTerminal() { RemoveTratadorInterrupcao(); }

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
  AbreQuadroInterrupcao();
}

TfrStatusProcesso::~TfrStatusProcesso() {
  if (!FEstado.FFinalizado) FechaQuadroInterrupcao();
}

TfrStatusProcesso* TfrStatusProcesso::createStatusProcess(TComponent* prOwner, int prTipo, int prOpcao) {
  return new TfrStatusProcesso(prOwner, prTipo, prOpcao);
}

TSaidaStatus* TfrStatusProcesso::SetSaidaPadrao(TSaidaStatus* prSaida) { return gSaida.exchange(prSaida); }

void TfrStatusProcesso::Mostra() {
  if (TSaidaStatus* wSaida = gSaida.load()) wSaida->Atualiza(FEstado);
}

void TfrStatusProcesso::VerificaInterrupcao() {
  if (!FEstado.FFinalizado && QuadroVeInterrupcao()) {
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
  FechaQuadroInterrupcao();
  if (TSaidaStatus* wSaida = gSaida.load()) wSaida->Encerra(FEstado);
}

}  // namespace escrita
