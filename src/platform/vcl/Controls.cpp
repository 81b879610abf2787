#include "platform/vcl/Controls.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

namespace escrita {

// --- TControl

TControl::TControl(TComponent* prOwner) : TComponent(prOwner) {}

TControl::~TControl() {
  // A control that goes away leaves the focus without events (nothing may run on a half-freed
  // object), then leaves its parent. The controls placed on it are gone already.
  if (FParent) {
    if (TWinControl* wRoot = FocusRoot()) wRoot->ForgetFocusIn(this);
    FParent->RemoveControl(this);
  }
}

void TControl::SetParent(TWinControl* prParent) {
  if (prParent == FParent) return;
  if (prParent == this)
    throw Exception("Um controle não pode ser colocado sobre si mesmo (" + Name() + ")");
  for (TControl* wUp = prParent; wUp; wUp = wUp->FParent)
    if (wUp == this) throw Exception("Um controle não pode ser colocado sobre um controle que está nele (" + Name() + ")");
  if (FParent) {
    if (TWinControl* wRoot = FocusRoot()) wRoot->ForgetFocusIn(this);
    FParent->RemoveControl(this);
  }
  if (prParent) prParent->InsertControl(this);
}

void TControl::SetEnabled(bool prValue) { FEnabled = prValue; }

void TControl::SetVisible(bool prValue) { FVisible = prValue; }

void TControl::Show() { SetVisible(true); }

void TControl::Hide() { SetVisible(false); }

TWinControl* TControl::FocusRoot() const {
  if (!FParent) return IsWindowControl() ? static_cast<TWinControl*>(const_cast<TControl*>(this)) : nullptr;
  TWinControl* wTop = FParent;
  while (wTop->FParent) wTop = wTop->FParent;
  return wTop;
}

bool TControl::CanFocus() const {
  if (!IsWindowControl()) return false;
  TWinControl* wRoot = FocusRoot();
  if (wRoot == this) return FVisible && FEnabled;
  for (const TControl* wCtrl = this; wCtrl != wRoot; wCtrl = wCtrl->FParent)
    if (!wCtrl->FVisible || !wCtrl->FEnabled) return false;
  return true;
}

void TControl::SetFocus() {
  if (!CanFocus())
    throw Exception("Não é possível dar o foco ao controle " + (Name().empty() ? std::string(ClassName()) : Name()) +
                    ": ele está desabilitado ou invisível.");
  TWinControl* wRoot = FocusRoot();
  if (wRoot == this) return;  // the topmost container keeps its active control
  wRoot->MoveFocus(static_cast<TWinControl*>(this));
}

bool TControl::Focused() const {
  TWinControl* wRoot = FocusRoot();
  return wRoot && wRoot->FActiveControl == this;
}

void TControl::SetBounds(int prLeft, int prTop, int prWidth, int prHeight) {
  FLeft = prLeft;
  FTop = prTop;
  FWidth = prWidth;
  FHeight = prHeight;
}

void TControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TControl::DoExit() {
  if (OnExit) OnExit(this);
}

// --- TWinControl

TWinControl::TWinControl(TComponent* prOwner) : TControl(prOwner) {}

TWinControl::~TWinControl() {
  FActiveControl = nullptr;
  FEntered = nullptr;
  // Each control takes itself off the list as it goes.
  while (!FControls.empty()) delete FControls.back();
}

TControl* TWinControl::Controls(int prIndex) const {
  if (prIndex < 0 || prIndex >= ControlCount())
    throw Exception("Índice de controle fora do intervalo (" + std::to_string(prIndex) + ")");
  return FControls[static_cast<size_t>(prIndex)];
}

TControl* TWinControl::FindChildControl(std::string_view prName) const {
  if (prName.empty()) return nullptr;
  for (TControl* wCtrl : FControls)
    if (SameText(wCtrl->Name(), prName)) return wCtrl;
  return nullptr;
}

bool TWinControl::ContainsControl(const TControl* prControl) const {
  for (const TControl* wCtrl = prControl; wCtrl; wCtrl = wCtrl->FParent)
    if (wCtrl == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* prControl) {
  FControls.push_back(prControl);
  prControl->FParent = this;
}

void TWinControl::RemoveControl(TControl* prControl) {
  auto it = std::find(FControls.begin(), FControls.end(), prControl);
  if (it != FControls.end()) FControls.erase(it);
  prControl->FParent = nullptr;
}

void TWinControl::ForgetFocusIn(const TControl* prControl) {
  auto wLiesIn = [prControl](const TControl* prCtrl) {
    for (; prCtrl; prCtrl = prCtrl->FParent)
      if (prCtrl == prControl) return true;
    return false;
  };
  if (wLiesIn(FActiveControl)) {
    FActiveControl = nullptr;
    ++FFocusMoves;
  }
  if (wLiesIn(FEntered)) FEntered = prControl->FParent == this ? nullptr : prControl->FParent;
}

void TWinControl::MoveFocus(TWinControl* prControl) {
  if (FActiveControl == prControl) return;
  const unsigned wMove = ++FFocusMoves;
  TWinControl* const wOldActive = FActiveControl;
  TWinControl* const wOldEntered = FEntered;

  // The active control is the new one while the exit handlers run (they may ask where the focus
  // goes). A handler that moves the focus itself ends this move; one that raises keeps the focus
  // where it was.
  FActiveControl = prControl;
  while (FEntered && !(prControl && FEntered->ContainsControl(prControl))) {
    TWinControl* wLeaving = FEntered;
    FEntered = wLeaving->FParent == this ? nullptr : wLeaving->FParent;
    try {
      wLeaving->DoExit();
    } catch (...) {
      if (FFocusMoves == wMove) {
        FActiveControl = wOldActive;
        FEntered = wOldEntered;
      }
      throw;
    }
    if (FFocusMoves != wMove) return;
  }
  // Enter, from the outermost container down to the control.
  while (prControl && FEntered != prControl) {
    TWinControl* const wStop = FEntered ? FEntered : this;
    TWinControl* wNext = prControl;
    while (wNext->FParent != wStop) wNext = wNext->FParent;
    FEntered = wNext;
    wNext->DoEnter();
    if (FFocusMoves != wMove) return;
  }
}

void TWinControl::DoKeyDown(uint16_t& prKey, TShiftState prShift) {
  TForm* wForm = GetParentForm(this);
  if (wForm && wForm != this && wForm->KeyPreview()) {
    wForm->KeyDown(prKey, prShift);
    if (prKey == 0) return;
  }
  KeyDown(prKey, prShift);
}

void TWinControl::KeyDown(uint16_t& prKey, TShiftState prShift) {
  if (OnKeyDown) OnKeyDown(this, prKey, prShift);
}

TForm* GetParentForm(const TControl* prControl) {
  if (!prControl) return nullptr;
  const TControl* wTop = prControl;
  while (wTop->Parent()) wTop = wTop->Parent();
  return dynamic_cast<TForm*>(const_cast<TControl*>(wTop));
}

}  // namespace escrita
