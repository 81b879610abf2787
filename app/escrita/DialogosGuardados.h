#pragma once
// The dialogs an export shows while a command runs it, answered OK and kept (their line breaks as
// blanks) for the command to tell after the run; the object is the process's responder while it
// lives.

#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

class TDialogosGuardados : public TRespondedorDialogo {
public:
  // prIgnorado: a message not kept (the export's closing line, which the command's summary replaces).
  explicit TDialogosGuardados(std::string prIgnorado = {})
      : FIgnorado(std::move(prIgnorado)), FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosGuardados() override { SetRespondedorDialogo(FAnterior); }
  TDialogosGuardados(const TDialogosGuardados&) = delete;
  TDialogosGuardados& operator=(const TDialogosGuardados&) = delete;

  TModalResult Responde(const TDialogo& prDialogo) override {
    if (FIgnorado.empty() || prDialogo.FMensagem != FIgnorado)
      Mensagens.push_back(StringReplace(prDialogo.FMensagem, "\r", " ", {rfReplaceAll}));
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}

  std::vector<std::string> Mensagens;

private:
  std::string FIgnorado;
  TRespondedorDialogo* FAnterior;
};

}  // namespace escrita::app
