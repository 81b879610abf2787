#include "platform/vcl/Forms.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

constexpr TModalResult cModalCancel = 2;

IFormHost* gHost = nullptr;

// Every live form, so that a modal form can disable the others while it is open. Forms live on
// the thread of the screen, as on the platform.
std::vector<TForm*>& LiveForms() {
  static std::vector<TForm*> wForms;
  return wForms;
}

bool IsLive(TForm* prForm) {
  auto& wForms = LiveForms();
  return std::find(wForms.begin(), wForms.end(), prForm) != wForms.end();
}

std::string FormLabel(const TForm& prForm) {
  return prForm.Name().empty() ? std::string(prForm.ClassName()) : prForm.Name();
}

}  // namespace

TForm::TForm(TComponent* prOwner) : TWinControl(prOwner) {
  SetVisible(false);
  LiveForms().push_back(this);
}

TForm::~TForm() {
  auto& wForms = LiveForms();
  wForms.erase(std::remove(wForms.begin(), wForms.end(), this), wForms.end());
}

IFormHost* TForm::Host() { return gHost; }

IFormHost* TForm::SetHost(IFormHost* prHost) {
  IFormHost* wOld = gHost;
  gHost = prHost;
  return wOld;
}

void TForm::DoCreate() {
  if (FCreated) return;
  FCreated = true;
  FormCreate(this);
}

void TForm::Show() {
  DoCreate();
  const bool wWasVisible = Visible();
  SetVisible(true);
  if (!wWasVisible) FormShow(this);
  if (gHost) gHost->Show(*this);
}

TModalResult TForm::ShowModal() {
  if (Visible() || !Enabled() || FModal)
    throw Exception("Não é possível mostrar de forma modal a tela " + FormLabel(*this) +
                    ", que já está visível ou desabilitada.");
  DoCreate();
  if (!gHost)
    throw EInformativo("A tela " + FormLabel(*this) + " precisa de um usuário e não pode ser mostrada nesta execução.");

  // The other forms wait, disabled, while this one is open.
  std::vector<TForm*> wDisabled;
  for (TForm* wForm : LiveForms())
    if (wForm != this && wForm->Enabled()) {
      wForm->SetEnabled(false);
      wDisabled.push_back(wForm);
    }
  auto wRestore = [&]() {
    FModal = false;
    SetVisible(false);
    for (TForm* wForm : wDisabled)
      if (IsLive(wForm)) wForm->SetEnabled(true);
  };

  try {
    FModal = true;
    FModalResult = 0;
    SetVisible(true);
    FormShow(this);
    gHost->ShowModal(*this);
    if (FModalResult == 0) FModalResult = cModalCancel;
    // The session has ended whatever the handler answers: there is no message loop to go on with.
    TCloseAction wAction = caHide;
    FormClose(this, wAction);
  } catch (...) {
    wRestore();
    throw;
  }
  wRestore();
  return FModalResult;
}

void TForm::Close() {
  if (FModal) {
    if (FModalResult == 0) FModalResult = cModalCancel;
    return;
  }
  TCloseAction wAction = caHide;
  FormClose(this, wAction);
  if (wAction == caNone) return;
  Hide();
  if (gHost) gHost->Close(*this);
}

TWinControl* TForm::ActiveControl() const {
  TWinControl* wRoot = FocusRoot();
  if (!wRoot) return nullptr;
  TWinControl* wActive = wRoot == this ? ScopeActiveControl() : nullptr;
  if (wRoot != this) {
    // A form placed on another container: its controls take the focus of that container.
    TForm* wRootForm = dynamic_cast<TForm*>(wRoot);
    wActive = wRootForm ? wRootForm->ActiveControl() : nullptr;
    if (wActive && !ContainsControl(wActive)) wActive = nullptr;
  }
  return wActive;
}

void TForm::SetActiveControl(TWinControl* prControl) {
  if (!prControl) {
    TWinControl* wRoot = FocusRoot();
    if (wRoot == this) MoveFocus(nullptr);
    else if (auto* wRootForm = dynamic_cast<TForm*>(wRoot)) wRootForm->SetActiveControl(nullptr);
    return;
  }
  if (prControl == this || !ContainsControl(prControl))
    throw Exception("O controle " + prControl->Name() + " não está na tela " + FormLabel(*this) + ".");
  prControl->SetFocus();
}

void TForm::FormCreate(TComponent* prSender) {
  if (OnCreate) OnCreate(prSender);
}

void TForm::FormShow(TComponent* prSender) {
  if (OnShow) OnShow(prSender);
}

void TForm::FormClose(TComponent* prSender, TCloseAction& prAction) {
  if (OnClose) OnClose(prSender, prAction);
}

void RetomaFocoSemSaida(const TControl* prTela) {
  TForm* wForm = GetParentForm(prTela);
  TWinControl* wAtivo = wForm ? wForm->ActiveControl() : nullptr;
  if (wAtivo == nullptr || !wAtivo->Enabled() || !wForm->CanFocus() || !wAtivo->CanFocus()) return;
  TNotifyEvent wSaida = wAtivo->OnExit;
  wAtivo->OnExit = nullptr;
  wForm->SetActiveControl(nullptr);
  wAtivo->OnExit = wSaida;
  wAtivo->SetFocus();
}

}  // namespace escrita
