#pragma once
// Headless standard controls: edit, label, button, check box and combo box.
//
// Two kinds of entry points: the properties a program sets (SetText, SetItemIndex, SetChecked ...)
// and the input of a person, which a host or a test drives as the user would (TypeText,
// ChooseItem, Toggle, Click, DoKeyDown). Events fire as they did on the platform:
// - an edit fires OnChange whenever its text changes, set by the program or typed;
// - a combo box fires OnChange only on the user's choice or typing, never when the program sets
//   its item index or text;
// - a check box fires OnClick whenever its state changes, set by the program or clicked.
// Setting a value equal to the current one fires nothing.

#include <memory>
#include <string>

#include "platform/vcl/Controls.h"

namespace escrita {

class TStrings;
class TObject;

class TCustomEdit : public TWinControl {
  KVT_CLASS(TCustomEdit, TWinControl)
  explicit TCustomEdit(TComponent* prOwner);

  virtual std::string Text() const { return FText; }
  // Fires OnChange when the text changes. The caret goes to the start, nothing selected.
  virtual void SetText(const std::string& prValue);
  void Clear() { SetText(""); }

  // Most characters the user may type (0: no limit). A text set by the program is kept whole,
  // as on the platform.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int prValue) { FMaxLength = prValue < 0 ? 0 : prValue; }
  // The user cannot change the text; the program still can.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool prValue) { FReadOnly = prValue; }
  // Entering the edit selects all its text.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool prValue) { FAutoSelect = prValue; }

  // Caret and selection, in characters of the text shown.
  int SelStart() const { return FSelStart; }
  void SetSelStart(int prValue);
  int SelLength() const { return FSelLength; }
  void SetSelLength(int prValue);
  std::string SelText() const;
  void SelectAll();

  // The user types prText at the caret, over the selection. Refused (false) when the edit is
  // read-only or disabled; what would pass MaxLength is not taken.
  virtual bool TypeText(const std::string& prText);

  TNotifyEvent OnChange;

protected:
  // Fires OnChange.
  virtual void Change();
  void DoEnter() override;
  // The text as the screen shows it (a mask edit shows its literals and blanks).
  virtual std::string ShownText() const { return FText; }
  bool AcceptsInput() const { return Enabled() && !FReadOnly; }
  void SetSelection(int prStart, int prLength);

  std::string FText;

private:
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  int FSelStart = 0;
  int FSelLength = 0;
};

class TEdit : public TCustomEdit {
  KVT_CLASS(TEdit, TCustomEdit)
  using TCustomEdit::TCustomEdit;
};

class TLabel : public TControl {
  KVT_CLASS(TLabel, TControl)
  using TControl::TControl;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& prValue) { FCaption = prValue; }

private:
  std::string FCaption;
};

// A label of the screen prTela named prNome with its caption, placed as CriaControle places controls.
inline TLabel* CriaRotulo(TWinControl* prTela, const std::string& prNome, const std::string& prCaption,
                          TWinControl* prParent = nullptr) {
  auto* w = CriaControle<TLabel>(prTela, prNome, prParent);
  w->SetCaption(prCaption);
  return w;
}

class TButton : public TWinControl {
  KVT_CLASS(TButton, TWinControl)
  using TWinControl::TWinControl;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& prValue) { FCaption = prValue; }
  // Presses the button: fires OnClick (the program may press a disabled button, as on the platform).
  virtual void Click();

  TNotifyEvent OnClick;

private:
  std::string FCaption;
};

class TCheckBox : public TWinControl {
  KVT_CLASS(TCheckBox, TWinControl)
  using TWinControl::TWinControl;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& prValue) { FCaption = prValue; }
  bool Checked() const { return FChecked; }
  // Fires OnClick when the state changes.
  void SetChecked(bool prValue);
  // The user clicks the box: the state flips and OnClick fires. Refused (false) when disabled.
  bool Toggle();

  TNotifyEvent OnClick;

protected:
  // Fires OnClick.
  virtual void Click();

private:
  std::string FCaption;
  bool FChecked = false;
};

// With csDropDown and csSimple the box has an edit part whose text may be any text; the other
// styles show only the chosen item.
enum TComboBoxStyle : int { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
  KVT_CLASS(TComboBox, TWinControl)
  explicit TComboBox(TComponent* prOwner);
  ~TComboBox() override;

  // The items, with an object each (not owned by the box). Changing the list keeps the chosen
  // item chosen while it stays in the list; deleting it leaves nothing chosen.
  TStrings* Items() const;
  void AddItem(const std::string& prText, TObject* prObject);
  // Empties the items and the text.
  void Clear();

  // The chosen item, -1 when none. An index out of range chooses none. The text follows the
  // chosen item (empty when none).
  int ItemIndex() const { return FItemIndex; }
  virtual void SetItemIndex(int prValue);
  // The object of the chosen item, nullptr when none.
  TObject* SelectedObject() const;

  // With an edit part the text is the one given, and the item equal to it (same case) becomes
  // the chosen one, none when no item is equal. Without an edit part the item equal to it (as
  // the item list compares) is chosen and the text becomes that item's; none chosen and an
  // empty text when no item is equal.
  const std::string& Text() const { return FText; }
  void SetText(const std::string& prValue);

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle prValue);
  bool HasEditPart() const { return FStyle == csDropDown || FStyle == csSimple; }
  // Selects the text of the edit part (the next TypeText replaces it anyway).
  void SelectAll() {}

  // The user picks an item from the list. Fires OnChange when the choice changes. Refused
  // (false) when disabled or when the index is out of range.
  bool ChooseItem(int prIndex);
  // The user types over the text: with an edit part the text is replaced; without one the item
  // with that text is chosen (refused when there is none). Fires OnChange when something
  // changes. Refused (false) when disabled.
  bool TypeText(const std::string& prText);

  TNotifyEvent OnChange;

protected:
  // Fires OnChange.
  virtual void Change();

private:
  class TComboItems;
  friend class TComboItems;
  // Keeps the choice in step with the item list: called by the list after each change.
  void ItemsInserted(int prIndex);
  void ItemsDeleted(int prIndex);
  void ItemsReplaced(int prIndex);
  void ItemsCleared();
  // Sets index and text without events; answers whether either changed.
  bool Select(int prIndex);
  bool ApplyText(const std::string& prValue);

  std::unique_ptr<TComboItems> FItems;
  int FItemIndex = -1;
  std::string FText;
  TComboBoxStyle FStyle = csDropDown;
};

}  // namespace escrita
