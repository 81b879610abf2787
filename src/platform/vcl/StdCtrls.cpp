#include "platform/vcl/StdCtrls.h"

#include <algorithm>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StringList.h"

namespace escrita {

// --- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* prOwner) : TWinControl(prOwner) {}

void TCustomEdit::SetText(const std::string& prValue) {
  if (prValue == FText) return;
  FText = prValue;
  SetSelection(0, 0);
  Change();
}

void TCustomEdit::SetSelection(int prStart, int prLength) {
  const int wLength = Utf8Length(ShownText());
  FSelStart = std::clamp(prStart, 0, wLength);
  FSelLength = std::clamp(prLength, 0, wLength - FSelStart);
}

void TCustomEdit::SetSelStart(int prValue) { SetSelection(prValue, 0); }

void TCustomEdit::SetSelLength(int prValue) { SetSelection(FSelStart, prValue); }

std::string TCustomEdit::SelText() const {
  const std::string wShown = ShownText();
  const size_t wBegin = Utf8Offset(wShown, FSelStart);
  const size_t wEnd = Utf8Offset(wShown, FSelStart + FSelLength);
  return wShown.substr(wBegin, wEnd - wBegin);
}

void TCustomEdit::SelectAll() { SetSelection(0, Utf8Length(ShownText())); }

bool TCustomEdit::TypeText(const std::string& prText) {
  if (!AcceptsInput()) return false;
  std::string wTyped = prText;
  if (FMaxLength > 0) {
    const int wRoom = std::max(0, FMaxLength - (Utf8Length(FText) - FSelLength));
    wTyped.resize(Utf8Offset(wTyped, wRoom));
  }
  const size_t wBegin = Utf8Offset(FText, FSelStart);
  const size_t wEnd = Utf8Offset(FText, FSelStart + FSelLength);
  std::string wNew = FText.substr(0, wBegin) + wTyped + FText.substr(wEnd);
  const int wCaret = FSelStart + Utf8Length(wTyped);
  const bool wChanged = wNew != FText;
  FText = std::move(wNew);
  SetSelection(wCaret, 0);
  if (wChanged) Change();
  return true;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
  if (FAutoSelect) SelectAll();
  TWinControl::DoEnter();
}

// --- TButton

void TButton::Click() {
  if (OnClick) OnClick(this);
}

// --- TCheckBox

void TCheckBox::SetChecked(bool prValue) {
  if (prValue == FChecked) return;
  FChecked = prValue;
  Click();
}

bool TCheckBox::Toggle() {
  if (!Enabled()) return false;
  SetChecked(!FChecked);
  return true;
}

void TCheckBox::Click() {
  if (OnClick) OnClick(this);
}

// --- TComboBox

// The item list of a combo box: tells the box of every change so that the choice follows it.
// Only the outermost call of a change reports it (a list operation may be built on others).
class TComboBox::TComboItems : public TStringList {
public:
  explicit TComboItems(TComboBox& prBox) : FBox(prBox) {}

  int AddObject(const std::string& prValue, TObject* prObject) override {
    TDepth wDepth(*this);
    const int wBefore = Count();
    const int wIndex = TStringList::AddObject(prValue, prObject);
    if (wDepth.Outer() && Count() > wBefore) FBox.ItemsInserted(wIndex);
    return wIndex;
  }
  void InsertObject(int prIndex, const std::string& prValue, TObject* prObject) override {
    TDepth wDepth(*this);
    const int wBefore = Count();
    TStringList::InsertObject(prIndex, prValue, prObject);
    if (wDepth.Outer() && Count() > wBefore) FBox.ItemsInserted(prIndex);
  }
  void Put(int prIndex, const std::string& prValue) override {
    TDepth wDepth(*this);
    TStringList::Put(prIndex, prValue);
    if (wDepth.Outer()) FBox.ItemsReplaced(prIndex);
  }
  void Delete(int prIndex) override {
    TDepth wDepth(*this);
    const int wBefore = Count();
    TStringList::Delete(prIndex);
    if (wDepth.Outer() && Count() < wBefore) FBox.ItemsDeleted(prIndex);
  }
  void Clear() override {
    TDepth wDepth(*this);
    TStringList::Clear();
    if (wDepth.Outer()) FBox.ItemsCleared();
  }
  void Assign(const TStrings& prSource) override {
    TDepth wDepth(*this);
    TStringList::Assign(prSource);
    if (wDepth.Outer()) FBox.ItemsCleared();
  }

private:
  struct TDepth {
    explicit TDepth(TComboItems& prList) : FList(prList) { ++FList.FDepth; }
    ~TDepth() { --FList.FDepth; }
    bool Outer() const { return FList.FDepth == 1; }
    TComboItems& FList;
  };
  TComboBox& FBox;
  int FDepth = 0;
};

TComboBox::TComboBox(TComponent* prOwner) : TWinControl(prOwner), FItems(std::make_unique<TComboItems>(*this)) {}

TComboBox::~TComboBox() = default;

TStrings* TComboBox::Items() const { return FItems.get(); }

void TComboBox::AddItem(const std::string& prText, TObject* prObject) { FItems->AddObject(prText, prObject); }

void TComboBox::Clear() {
  FItems->Clear();
  FItemIndex = -1;
  FText.clear();
}

TObject* TComboBox::SelectedObject() const { return FItemIndex >= 0 ? FItems->Objects(FItemIndex) : nullptr; }

bool TComboBox::Select(int prIndex) {
  if (prIndex < 0 || prIndex >= FItems->Count()) prIndex = -1;
  std::string wText = prIndex >= 0 ? FItems->Strings(prIndex) : std::string();
  const bool wChanged = prIndex != FItemIndex || wText != FText;
  FItemIndex = prIndex;
  FText = std::move(wText);
  return wChanged;
}

bool TComboBox::ApplyText(const std::string& prValue) {
  if (!HasEditPart()) return Select(FItems->IndexOf(prValue));
  int wIndex = -1;
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Strings(i) == prValue) {
      wIndex = i;
      break;
    }
  const bool wChanged = wIndex != FItemIndex || prValue != FText;
  FItemIndex = wIndex;
  FText = prValue;
  return wChanged;
}

void TComboBox::SetItemIndex(int prValue) { Select(prValue); }

void TComboBox::SetText(const std::string& prValue) { ApplyText(prValue); }

void TComboBox::SetStyle(TComboBoxStyle prValue) {
  FStyle = prValue;
  if (!HasEditPart()) Select(FItemIndex);
}

bool TComboBox::ChooseItem(int prIndex) {
  if (!Enabled() || prIndex < 0 || prIndex >= FItems->Count()) return false;
  if (Select(prIndex)) Change();
  return true;
}

bool TComboBox::TypeText(const std::string& prText) {
  if (!Enabled()) return false;
  if (!HasEditPart()) {
    const int wIndex = FItems->IndexOf(prText);
    if (wIndex < 0) return false;
    if (Select(wIndex)) Change();
    return true;
  }
  if (ApplyText(prText)) Change();
  return true;
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::ItemsInserted(int prIndex) {
  if (FItemIndex >= 0 && prIndex <= FItemIndex) ++FItemIndex;
}

void TComboBox::ItemsDeleted(int prIndex) {
  if (prIndex == FItemIndex) {
    FItemIndex = -1;
    if (!HasEditPart()) FText.clear();
  } else if (prIndex < FItemIndex) {
    --FItemIndex;
  }
}

void TComboBox::ItemsReplaced(int prIndex) {
  if (prIndex == FItemIndex) FText = FItems->Strings(prIndex);
}

void TComboBox::ItemsCleared() {
  // As on the platform, emptying the list keeps the text of an edit part.
  FItemIndex = -1;
  if (!HasEditPart()) FText.clear();
}

}  // namespace escrita
