#pragma once
// Message dialogs. The host installs the responder that answers them: a prompt on the command
// line, scripted answers in tests. With none installed the run is taken as unattended.
//
// Unattended (TRespondedorDesassistido):
// - a dialog that asks something (any buttons other than OK alone) or that warns or reports an
//   error raises EInformativo with the message: no answer is made up and the run stops with its
//   reason;
// - an information with OK alone (mtInformation, mtCustom) asks nothing: it is passed to the
//   responder's notice handler (the host prints or logs it) and answered OK, so a finished run is
//   not turned into a failed one by its closing message.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Set.h"

namespace escrita {

class TInconsistencias_KVT;

enum TMsgDlgType : int { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : int { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

using TMsgDlgButtons = TSet<TMsgDlgBtn>;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

// The result a button gives (mbHelp gives none).
TModalResult ModalResultDoBotao(TMsgDlgBtn prBotao);

// One dialog as it was asked for.
struct TDialogo {
  std::string FMensagem;
  TMsgDlgType FTipo = mtInformation;
  TMsgDlgButtons FBotoes;
  int FHelpCtx = 0;
  std::vector<std::string> FCaptions;  // captions of the buttons, in button order, when given

  // True when the dialog offers only OK: it tells, it does not ask.
  bool SoOk() const;
};

class TRespondedorDialogo {
public:
  virtual ~TRespondedorDialogo() = default;
  // The modal result of the button chosen.
  virtual TModalResult Responde(const TDialogo& prDialogo) = 0;
  // Shows an inconsistency list (its Execute).
  virtual void MostraInconsistencias(const TInconsistencias_KVT& prLista, const std::string& prTitulo) = 0;
};

// The answers of a run that has no one to answer (see the top of this file).
class TRespondedorDesassistido : public TRespondedorDialogo {
public:
  using TAoAvisar = std::function<void(const TDialogo&)>;
  explicit TRespondedorDesassistido(TAoAvisar prAoAvisar = nullptr) : FAoAvisar(std::move(prAoAvisar)) {}
  TModalResult Responde(const TDialogo& prDialogo) override;
  // Nothing is shown; the list stays with its owner, who stores or reports it.
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}

private:
  TAoAvisar FAoAvisar;
};

// Answers from a queue and keeps a transcript of every dialog and list shown (tests).
// A dialog that asks something with the queue empty, or an answer that is not one of the dialog's
// buttons, raises Exception ("Diálogo inesperado ..."): a test never passes on an answer it did not
// script. Dialogs with OK alone are answered OK without taking from the queue, unless
// SetOkAutomatico(false).
class TRespondedorRoteiro : public TRespondedorDialogo {
public:
  TRespondedorRoteiro() = default;
  TRespondedorRoteiro(std::initializer_list<TModalResult> prRespostas) : FRespostas(prRespostas) {}

  void AddResposta(TModalResult prResposta) { FRespostas.push_back(prResposta); }
  void SetOkAutomatico(bool prOk) { FOkAutomatico = prOk; }
  int RespostasPendentes() const { return static_cast<int>(FRespostas.size()); }

  const std::vector<TDialogo>& Dialogos() const { return FDialogos; }
  // Texts of the inconsistency lists shown (title, then one line per item).
  const std::vector<std::string>& ListasMostradas() const { return FListas; }

  TModalResult Responde(const TDialogo& prDialogo) override;
  void MostraInconsistencias(const TInconsistencias_KVT& prLista, const std::string& prTitulo) override;

private:
  std::deque<TModalResult> FRespostas;
  std::vector<TDialogo> FDialogos;
  std::vector<std::string> FListas;
  bool FOkAutomatico = true;
};

// Installs the responder of the run (not owned; nullptr goes back to the unattended default) and
// answers the one installed before.
TRespondedorDialogo* SetRespondedorDialogo(TRespondedorDialogo* prRespondedor);
// The responder that answers now: the unattended default when the run is unattended
// (TAmbiente::GetDesassistido) or when none is installed, otherwise the one installed.
TRespondedorDialogo& GetRespondedorDialogo();
// True when no one answers: the unattended default is the responder now (a question asked then
// raises; a caller whose question has a safe answer gives that answer itself).
bool RespondedorDesassistidoAtivo();
// Where the unattended default sends the informations it answers OK (the host prints or logs them).
// Set it once at start-up, before any dialog can be asked.
void SetAvisoDesassistido(TRespondedorDesassistido::TAoAvisar prAoAvisar);

// Installs a responder for a scope and puts the previous one back at its end.
class TInstalaRespondedor {
public:
  explicit TInstalaRespondedor(TRespondedorDialogo& prRespondedor) : FAnterior(SetRespondedorDialogo(&prRespondedor)) {}
  ~TInstalaRespondedor() { SetRespondedorDialogo(FAnterior); }
  TInstalaRespondedor(const TInstalaRespondedor&) = delete;
  TInstalaRespondedor& operator=(const TInstalaRespondedor&) = delete;

private:
  TRespondedorDialogo* FAnterior;
};

// The dialog of the framework: message, kind, buttons, help context, optional button captions.
TModalResult MessageDlgKVT(const std::string& prMensagem, TMsgDlgType prTipo, TMsgDlgButtons prBotoes, int prHelpCtx,
                           const std::vector<std::string>& prCaptions = {});
// Information, warning and error with OK alone.
void DlgInfOk(const std::string& prMensagem);

// What a review button of an import says when its object holds no row.
inline constexpr const char* cMsgSemDadosImportacao = "Não há dados a serem importados!";
void DlgWarOk(const std::string& prMensagem);
void DlgErroOk(const std::string& prMensagem);

}  // namespace escrita
