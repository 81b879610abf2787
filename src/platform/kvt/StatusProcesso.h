#pragma once
// The status frame of long processes: a caption, three labels with progress bars (the second and
// third may be hidden), a cancel flag and the end of the process. What it shows goes to an output
// (TSaidaStatus) chosen by the host: none (default), a recording one (tests) or a progress bar on
// the terminal (command line), whose Ctrl-C sets the cancel flag.
//
// Unattended runs may create no frame at all: callers keep testing for a frame before using it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

// Kinds of frame as the callers pass them (2, 3, 5, 7 ...). Here the kind only decides whether the
// secondary bar starts visible (from tspDoubleProgressCancel on); every bar can be used with any kind.
enum TTipoStatusProcesso : int {
  tspSingleProgressCancel = 2,
  tspDoubleProgressCancel = 3,
};

// A picture of what a frame shows. Bars: 0 primary, 1 secondary, 2 third.
struct TEstadoStatus {
  std::string FCaption;
  std::array<std::string, 3> FRotulos;
  std::array<int, 3> FMaximos{100, 100, 100};
  std::array<int, 3> FPosicoes{0, 0, 0};
  std::array<bool, 3> FVisiveis{true, false, false};
  bool FCancelado = false;
  bool FFinalizado = false;
};

class TfrStatusProcesso;

class TSaidaStatus {
public:
  virtual ~TSaidaStatus() = default;
  // Called after every change of what the frame shows (may be called very often: throttle here).
  virtual void Atualiza(const TEstadoStatus& prEstado) = 0;
  // Called once when the frame is finalized.
  virtual void Encerra(const TEstadoStatus& prEstado) = 0;
};

// Keeps every picture shown (tests).
class TSaidaStatusGravadora : public TSaidaStatus {
public:
  void Atualiza(const TEstadoStatus& prEstado) override { FEstados.push_back(prEstado); }
  void Encerra(const TEstadoStatus& prEstado) override {
    FEstados.push_back(prEstado);
    ++FEncerramentos;
  }
  const std::vector<TEstadoStatus>& Estados() const { return FEstados; }
  int Encerramentos() const { return FEncerramentos; }
  // The distinct texts a label showed, in order (0 primary, 1 secondary, 2 third; -1 the caption).
  std::vector<std::string> TextosMostrados(int prRotulo) const;

private:
  std::vector<TEstadoStatus> FEstados;
  int FEncerramentos = 0;
};

// A progress line on stderr, redrawn at most about ten times a second, only when stderr is a
// terminal. While it exists, Ctrl-C asks the frame in use to cancel; a second Ctrl-C before the
// frame has seen the first, or a Ctrl-C with no frame open, ends the program as usual (in a
// command of the command line, Ctrl-C is the command's: platform/kvt/Interrupcao.h).
class TSaidaStatusTerminal : public TSaidaStatus {
public:
  TSaidaStatusTerminal();
  ~TSaidaStatusTerminal() override;
  TSaidaStatusTerminal(const TSaidaStatusTerminal&) = delete;
  TSaidaStatusTerminal& operator=(const TSaidaStatusTerminal&) = delete;
  void Atualiza(const TEstadoStatus& prEstado) override;
  void Encerra(const TEstadoStatus& prEstado) override;

  // True while a terminal output answers Ctrl-C itself (asking the open frame to cancel, or ending
  // the program as the default action would). Safe to call from a signal handler.
  static bool AtendeInterrupcao();

private:
  void Desenha(const TEstadoStatus& prEstado);
  bool FTerminal = false;
  long long FUltimoDesenho = 0;  // steady clock, milliseconds
  size_t FLarguraDesenhada = 0;
};

class TfrStatusProcesso : public TComponent {
  KVT_CLASS(TfrStatusProcesso, TComponent)

public:
  explicit TfrStatusProcesso(TComponent* prOwner, int prTipo = tspDoubleProgressCancel, int prOpcao = 0);
  ~TfrStatusProcesso() override;

  // Creates a frame owned by prOwner (freed with it, or earlier with delete).
  static TfrStatusProcesso* createStatusProcess(TComponent* prOwner, int prTipo = tspDoubleProgressCancel, int prOpcao = 0);
  static TfrStatusProcesso* SetCriaBarra(TComponent* prOwner, int prTipo) { return createStatusProcess(prOwner, prTipo); }

  // The output frames write to (not owned, read at every change; nullptr: none). Answers the
  // previous one.
  static TSaidaStatus* SetSaidaPadrao(TSaidaStatus* prSaida);

  int GetTipo() const { return FTipo; }
  int GetOpcao() const { return FOpcao; }

  void setProcessCaption(const std::string& prCaption);
  void setPrimaryStatusLabel(const std::string& prTexto) { SetRotulo(0, prTexto); }
  void setPrimaryMaxProgress(int prMaximo) { SetMaximo(0, prMaximo); }
  int getPrimaryMaxProgress() const { return FEstado.FMaximos[0]; }
  void setPrimaryStatusProgress(int prPosicao) { SetPosicao(0, prPosicao); }
  int getPrimaryStatusProgress() const { return FEstado.FPosicoes[0]; }

  void setSecondaryStatusLabel(const std::string& prTexto) { SetRotulo(1, prTexto); }
  void setSecondaryMaxProgress(int prMaximo) { SetMaximo(1, prMaximo); }
  int getSecondaryMaxProgress() const { return FEstado.FMaximos[1]; }
  void setSecondaryStatusProgress(int prPosicao) { SetPosicao(1, prPosicao); }
  int getSecondaryStatusProgress() const { return FEstado.FPosicoes[1]; }
  void SetVisibleSecondaryProgressBar(bool prVisivel) { SetVisivel(1, prVisivel); }

  void setThirdStatusLabel(const std::string& prTexto) { SetRotulo(2, prTexto); }
  void setThirdMaxProgress(int prMaximo) { SetMaximo(2, prMaximo); }
  int getThirdMaxProgress() const { return FEstado.FMaximos[2]; }
  void setThirdStatusProgress(int prPosicao) { SetPosicao(2, prPosicao); }
  int getThirdStatusProgress() const { return FEstado.FPosicoes[2]; }
  void SetVisibleThirdProgressBar(bool prVisivel) { SetVisivel(2, prVisivel); }

  // The user asked to cancel (the cancel button, Ctrl-C on the terminal).
  bool getCancel();
  // The frame is closed: finalized by the process or cancelled by the user.
  bool getFinalized();
  // The cancel button.
  void Cancela();
  // Ends the frame: the output shows it finished; later changes are ignored.
  void Finalize();
  // Lets the frame see a pending Ctrl-C (the loops that test getCancel do it anyway).
  void ProcessMessages();

  const TEstadoStatus& Estado() const { return FEstado; }

private:
  void SetRotulo(int prBarra, const std::string& prTexto);
  void SetMaximo(int prBarra, int prMaximo);
  void SetPosicao(int prBarra, int prPosicao);
  void SetVisivel(int prBarra, bool prVisivel);
  void Mostra();
  void VerificaInterrupcao();

  TEstadoStatus FEstado;
  int FTipo = tspDoubleProgressCancel;
  int FOpcao = 0;
};

}  // namespace escrita
