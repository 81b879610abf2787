#include "platform/kvt/Dialogos.h"

#include <atomic>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

TRespondedorDesassistido& RespondedorPadrao() {
  static TRespondedorDesassistido wPadrao;
  return wPadrao;
}

std::atomic<TRespondedorDialogo*> gRespondedor{nullptr};

const char* NomeTipo(TMsgDlgType prTipo) {
  switch (prTipo) {
    case mtWarning: return "aviso";
    case mtError: return "erro";
    case mtInformation: return "informação";
    case mtConfirmation: return "confirmação";
    case mtCustom: return "mensagem";
  }
  return "mensagem";
}

}  // namespace

TModalResult ModalResultDoBotao(TMsgDlgBtn prBotao) {
  switch (prBotao) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
  }
  return mrNone;
}

bool TDialogo::SoOk() const { return FBotoes == TMsgDlgButtons{mbOK}; }

// ---------------------------------------------------------------------------------------------

TModalResult TRespondedorDesassistido::Responde(const TDialogo& prDialogo) {
  if (prDialogo.SoOk() && (prDialogo.FTipo == mtInformation || prDialogo.FTipo == mtCustom)) {
    if (FAoAvisar) FAoAvisar(prDialogo);
    return mrOk;
  }
  throw EInformativo(prDialogo.FMensagem);
}

// ---------------------------------------------------------------------------------------------

TModalResult TRespondedorRoteiro::Responde(const TDialogo& prDialogo) {
  FDialogos.push_back(prDialogo);
  if (FOkAutomatico && prDialogo.SoOk()) return mrOk;
  if (FRespostas.empty())
    throw Exception(std::string("Diálogo inesperado (") + NomeTipo(prDialogo.FTipo) + "): " + prDialogo.FMensagem);
  TModalResult wResposta = FRespostas.front();
  FRespostas.pop_front();
  bool wOferecida = false;
  for (int b = mbYes; b <= mbHelp; ++b)
    if (prDialogo.FBotoes.Contains(static_cast<TMsgDlgBtn>(b)) && ModalResultDoBotao(static_cast<TMsgDlgBtn>(b)) == wResposta)
      wOferecida = true;
  if (!wOferecida)
    throw Exception("Diálogo inesperado: a resposta " + std::to_string(wResposta) +
                    " não é um dos botões oferecidos em: " + prDialogo.FMensagem);
  return wResposta;
}

void TRespondedorRoteiro::MostraInconsistencias(const TInconsistencias_KVT& prLista, const std::string& prTitulo) {
  std::string wTexto = prTitulo;
  for (const std::string& wLinha : prLista.LinhasExibicao()) {
    if (!wTexto.empty()) wTexto += '\n';
    wTexto += wLinha;
  }
  FListas.push_back(std::move(wTexto));
}

// ---------------------------------------------------------------------------------------------

TRespondedorDialogo* SetRespondedorDialogo(TRespondedorDialogo* prRespondedor) { return gRespondedor.exchange(prRespondedor); }

TRespondedorDialogo& GetRespondedorDialogo() {
  TRespondedorDialogo* wInstalado = gRespondedor.load();
  if (!wInstalado || TAmbiente::GetDesassistido()) return RespondedorPadrao();
  return *wInstalado;
}

bool RespondedorDesassistidoAtivo() {
  return dynamic_cast<TRespondedorDesassistido*>(&GetRespondedorDialogo()) != nullptr;
}

void SetAvisoDesassistido(TRespondedorDesassistido::TAoAvisar prAoAvisar) {
  RespondedorPadrao() = TRespondedorDesassistido(std::move(prAoAvisar));
}

TModalResult MessageDlgKVT(const std::string& prMensagem, TMsgDlgType prTipo, TMsgDlgButtons prBotoes, int prHelpCtx,
                           const std::vector<std::string>& prCaptions) {
  TDialogo wDialogo;
  wDialogo.FMensagem = prMensagem;
  wDialogo.FTipo = prTipo;
  wDialogo.FBotoes = prBotoes;
  wDialogo.FHelpCtx = prHelpCtx;
  wDialogo.FCaptions = prCaptions;
  return GetRespondedorDialogo().Responde(wDialogo);
}

void DlgInfOk(const std::string& prMensagem) { MessageDlgKVT(prMensagem, mtInformation, TMsgDlgButtons{mbOK}, 0); }
void DlgWarOk(const std::string& prMensagem) { MessageDlgKVT(prMensagem, mtWarning, TMsgDlgButtons{mbOK}, 0); }
void DlgErroOk(const std::string& prMensagem) { MessageDlgKVT(prMensagem, mtError, TMsgDlgButtons{mbOK}, 0); }

}  // namespace escrita
