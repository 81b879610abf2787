#pragma once
// Ctrl-C pressed while a run shows a given text: the status frame's output that raises SIGINT once,
// the first time a label holds the text, with the terminal's handler installed for the time of the
// object (the frame then reports the run cancelled, as for a user).

#include <csignal>
#include <string>
#include <utility>

#include "platform/kvt/StatusProcesso.h"

namespace escrita::teste {

class TCtrlCNoRotulo : public TSaidaStatus {
public:
  explicit TCtrlCNoRotulo(std::string prTexto)
      : FTexto(std::move(prTexto)), FAnterior(TfrStatusProcesso::SetSaidaPadrao(this)) {}
  ~TCtrlCNoRotulo() override { TfrStatusProcesso::SetSaidaPadrao(FAnterior); }
  TCtrlCNoRotulo(const TCtrlCNoRotulo&) = delete;
  TCtrlCNoRotulo& operator=(const TCtrlCNoRotulo&) = delete;

  void Atualiza(const TEstadoStatus& prEstado) override {
    if (FFeito) return;
    for (const std::string& r : prEstado.FRotulos)
      if (r.find(FTexto) != std::string::npos) {
        FFeito = true;
        std::raise(SIGINT);
        return;
      }
  }
  void Encerra(const TEstadoStatus&) override {}
  bool Interrompeu() const { return FFeito; }

private:
  TSaidaStatusTerminal FTerminal;  // its SIGINT handler marks the frame cancelled
  std::string FTexto;
  TSaidaStatus* FAnterior;
  bool FFeito = false;
};

}  // namespace escrita::teste
