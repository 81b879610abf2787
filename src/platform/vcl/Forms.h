#pragma once
// Headless frames and forms.
//
// A form is shown through the host the program installs (IFormHost): the command line, a test
// or, later, a screen. Without a host a form can still be shown (it only becomes visible), but a
// modal form cannot, since nobody could answer it: ShowModal raises EInformativo.
//
// Creation is two-phase: CreateForm<T>(owner) constructs the form, then runs FormCreate (the
// platform's OnCreate). A form made another way runs FormCreate before it is first shown.

#include <string>
#include <utility>

#include "platform/vcl/Controls.h"

namespace escrita {

class TForm;

// Modal results are plain integers (1 OK, 2 Cancel, 6 Yes, 7 No ...); 0 means "still open".
using TModalResult = int;

enum TCloseAction : int { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TComponent* prSender, TCloseAction& prAction)>;

// What shows forms to a person. ShowModal runs the modal session of the form and returns when it
// ends: when the form's ModalResult was set, or when the person closed it (a result left at 0
// counts as Cancel).
class IFormHost {
public:
  virtual ~IFormHost() = default;
  virtual void Show(TForm& prForm) = 0;
  virtual void ShowModal(TForm& prForm) = 0;
  // The form was closed (hidden) after a Show.
  virtual void Close(TForm& prForm) = 0;
};

// A container of controls placed on forms (or, in runs without a screen, standing alone).
class TFrame : public TWinControl {
  KVT_CLASS(TFrame, TWinControl)
  using TWinControl::TWinControl;
};

class TForm : public TWinControl {
  KVT_CLASS(TForm, TWinControl)
  // Forms start hidden.
  explicit TForm(TComponent* prOwner);
  ~TForm() override;

  // The host of every form (nullptr: none). Answers the host it replaces.
  static IFormHost* Host();
  static IFormHost* SetHost(IFormHost* prHost);

  // Runs FormCreate once; later calls do nothing. An exception of FormCreate propagates.
  void DoCreate();
  bool Created() const { return FCreated; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& prValue) { FCaption = prValue; }

  // Shows the form (FormShow when it was hidden), through the host when there is one.
  void Show() override;
  // Shows the form modally and answers its modal result. Every other enabled form is disabled
  // while it is open and enabled again afterwards. Raises Exception when the form is already
  // visible or disabled, EInformativo when no host is installed.
  TModalResult ShowModal();
  // Closes the form: a modal form ends its session with Cancel unless a result was set; any
  // other form runs FormClose and, unless the action is caNone, hides (caFree also hides it: the
  // form is freed by its owner, as no message loop is there to free it later).
  void Close();
  bool Modal() const { return FModal; }

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult prValue) { FModalResult = prValue; }

  // The control of this form that has the focus, nullptr when none. Setting nullptr takes the
  // focus off every control (their exit events fire).
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* prControl);

  // The form sees keys pressed on its controls before they do.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool prValue) { FKeyPreview = prValue; }

  // Cannot take the focus while disabled or hidden (for example while a modal child is open).
  bool CanFocus() const override { return Visible() && Enabled(); }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TCloseEvent OnClose;

protected:
  // The platform's form handlers; the defaults fire OnCreate, OnShow and OnClose.
  virtual void FormCreate(TComponent* prSender);
  virtual void FormShow(TComponent* prSender);
  virtual void FormClose(TComponent* prSender, TCloseAction& prAction);

private:
  std::string FCaption;
  TModalResult FModalResult = 0;
  bool FCreated = false;
  bool FModal = false;
  bool FKeyPreview = false;
};

// Constructs a form and runs its FormCreate; a form whose FormCreate raises is freed.
template <class T, class... TArgs>
T* CreateForm(TComponent* prOwner, TArgs&&... prArgs) {
  T* wForm = new T(prOwner, std::forward<TArgs>(prArgs)...);
  try {
    wForm->DoCreate();
  } catch (...) {
    delete wForm;
    throw;
  }
  return wForm;
}

// The control that has the focus on prTela's form takes it again without its exit checks running
// now (they run on its next real exit): nothing when it is disabled or the form or the control
// cannot take the focus. The screens that wait for a child screen to close call it afterwards.
void RetomaFocoSemSaida(const TControl* prTela);

}  // namespace escrita
