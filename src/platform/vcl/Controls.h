#pragma once
// Headless screen controls: the base control and the container of controls.
//
// Nothing here draws. A control keeps the state a screen would show (text, items, enabled,
// visible, focus) and fires its events as the screen would when that state changes, so managers
// that take controls as parameters, frames built without a screen and tests all work the same.
//
// Ownership and parenthood are two things, as on the platform: the owner (TComponent) frees what
// it owns; the parent (a TWinControl) lists the controls placed on it and also frees them when it
// is freed. Freeing a control takes it out of both lists, so either may go first.
//
// Focus: the topmost container of a parent chain (a form, or a frame built without a form) keeps
// the active control. Moving the focus fires OnExit of the controls the focus leaves, innermost
// first, then OnEnter of the controls it enters, outermost first (the container chain included,
// the topmost container excluded).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Set.h"

namespace escrita {

class TWinControl;
class TForm;

// Virtual key codes of the keyboard events.
inline constexpr uint16_t VK_BACK = 8;
inline constexpr uint16_t VK_TAB = 9;
inline constexpr uint16_t VK_RETURN = 13;
inline constexpr uint16_t VK_SHIFT = 16;
inline constexpr uint16_t VK_CONTROL = 17;
inline constexpr uint16_t VK_MENU = 18;
inline constexpr uint16_t VK_ESCAPE = 27;
inline constexpr uint16_t VK_SPACE = 32;
inline constexpr uint16_t VK_PRIOR = 33;
inline constexpr uint16_t VK_NEXT = 34;
inline constexpr uint16_t VK_END = 35;
inline constexpr uint16_t VK_HOME = 36;
inline constexpr uint16_t VK_LEFT = 37;
inline constexpr uint16_t VK_UP = 38;
inline constexpr uint16_t VK_RIGHT = 39;
inline constexpr uint16_t VK_DOWN = 40;
inline constexpr uint16_t VK_INSERT = 45;
inline constexpr uint16_t VK_DELETE = 46;
inline constexpr uint16_t VK_NUMPAD0 = 96;  // VK_NUMPAD0 + n for the keypad digit n
inline constexpr uint16_t VK_MULTIPLY = 106;
inline constexpr uint16_t VK_ADD = 107;
inline constexpr uint16_t VK_SEPARATOR = 108;
inline constexpr uint16_t VK_SUBTRACT = 109;
inline constexpr uint16_t VK_DECIMAL = 110;
inline constexpr uint16_t VK_DIVIDE = 111;
inline constexpr uint16_t VK_F1 = 112;  // VK_F1 + n - 1 for the function key Fn, up to VK_F12
inline constexpr uint16_t VK_F2 = 113;
inline constexpr uint16_t VK_F3 = 114;
inline constexpr uint16_t VK_F4 = 115;
inline constexpr uint16_t VK_F5 = 116;
inline constexpr uint16_t VK_F6 = 117;
inline constexpr uint16_t VK_F7 = 118;
inline constexpr uint16_t VK_F8 = 119;
inline constexpr uint16_t VK_F9 = 120;
inline constexpr uint16_t VK_F10 = 121;
inline constexpr uint16_t VK_F11 = 122;
inline constexpr uint16_t VK_F12 = 123;

enum TShiftStateItem : int { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

// Events. The sender is the control that fires the event.
using TNotifyEvent = std::function<void(TComponent* prSender)>;
// A handler may change prKey; a key set to 0 is handled and goes no further.
using TKeyEvent = std::function<void(TComponent* prSender, uint16_t& prKey, TShiftState prShift)>;

class TControl : public TComponent {
  KVT_CLASS(TControl, TComponent)
  explicit TControl(TComponent* prOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  // Places the control on prParent (nullptr takes it off its parent).
  virtual void SetParent(TWinControl* prParent);

  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool prValue);
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool prValue);
  virtual void Show();
  virtual void Hide();

  // The control and every container between it and its topmost container are visible and enabled
  // (the topmost container itself counts only when it is the control asked about). Only window
  // controls take the focus.
  virtual bool CanFocus() const;
  // Raises Exception when CanFocus is false. Events of the move: see the top of this file.
  virtual void SetFocus();
  bool Focused() const;

  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t prValue) { FTag = prValue; }
  int Left() const { return FLeft; }
  void SetLeft(int prValue) { FLeft = prValue; }
  int Top() const { return FTop; }
  void SetTop(int prValue) { FTop = prValue; }
  int Width() const { return FWidth; }
  void SetWidth(int prValue) { FWidth = prValue; }
  int Height() const { return FHeight; }
  void SetHeight(int prValue) { FHeight = prValue; }
  void SetBounds(int prLeft, int prTop, int prWidth, int prHeight);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& prValue) { FHint = prValue; }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The topmost container of the parent chain (this control when it is a container without
  // parent), nullptr for a control that is not a container and has no parent.
  TWinControl* FocusRoot() const;

protected:
  // Fire OnEnter / OnExit; descendants add their entry and exit handling.
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool IsWindowControl() const { return false; }

private:
  friend class TWinControl;
  TWinControl* FParent = nullptr;
  bool FEnabled = true;
  bool FVisible = true;
  intptr_t FTag = 0;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  std::string FHint;
};

class TWinControl : public TControl {
  KVT_CLASS(TWinControl, TControl)
  explicit TWinControl(TComponent* prOwner);
  // Frees the controls placed on it, last placed first.
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  // Raises Exception when prIndex is out of range.
  TControl* Controls(int prIndex) const;
  // The control placed directly on this one with that name (case-insensitive), nullptr if none.
  TControl* FindChildControl(std::string_view prName) const;
  // True when prControl is this control or lies on it at any depth.
  bool ContainsControl(const TControl* prControl) const;

  // A key pressed while this control has the focus: the form's key preview first (when its form
  // asks for it), then KeyDown, unless the key was handled (set to 0) before.
  void DoKeyDown(uint16_t& prKey, TShiftState prShift);
  // Fires OnKeyDown; descendants add their key handling.
  virtual void KeyDown(uint16_t& prKey, TShiftState prShift);
  TKeyEvent OnKeyDown;

protected:
  bool IsWindowControl() const override { return true; }
  // The focus scope of a topmost container: moves the active control to prControl (nullptr
  // leaves every control), firing the exit and enter events.
  void MoveFocus(TWinControl* prControl);
  TWinControl* ScopeActiveControl() const { return FActiveControl; }

private:
  friend class TControl;
  void InsertControl(TControl* prControl);
  void RemoveControl(TControl* prControl);
  // prControl leaves the focus scope (it goes away or moves elsewhere): the focus and the
  // entered containers inside it are forgotten without events.
  void ForgetFocusIn(const TControl* prControl);

  std::vector<TControl*> FControls;
  // Kept by the topmost container only: the control that has the focus, and the innermost
  // control entered so far (it differs from the active one while a move is under way).
  TWinControl* FActiveControl = nullptr;
  TWinControl* FEntered = nullptr;
  unsigned FFocusMoves = 0;
};

// The form a control sits on (the topmost container when it is a form), nullptr otherwise.
TForm* GetParentForm(const TControl* prControl);

// A control of the screen prTela (its owner) named prNome and placed on prParent (on prTela when
// none), as the screens' descriptions make them.
template <class T>
T* CriaControle(TWinControl* prTela, const std::string& prNome, TWinControl* prParent = nullptr) {
  T* w = new T(prTela);
  w->SetName(prNome);
  w->SetParent(prParent ? prParent : prTela);
  return w;
}

}  // namespace escrita
