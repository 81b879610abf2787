/*
 * Exercises the edit, check box, button and combo box with no window behind them. Two routes into
 * a control are kept apart: setters act for the program, while TypeText, ChooseItem and Toggle act
 * for the user and answer false when the control refuses. Handlers count or record events, so each
 * test shows which route fires them. The edit reports a changed text from either route, the combo
 * box only what the user does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {
namespace {

// An item object as screens keep them: a code behind a caption.
class TCodigo : public TObject {
public:
  explicit TCodigo(int prValue) : FValue(prValue) {}
  int FValue;
};

// --- edit

TEST(Edit, OnChangeFiresOnlyWhenTheTextReallyChanges) {
  TEdit wEdit(nullptr);
  int wChanges = 0;
  wEdit.OnChange = [&](TComponent* s) {
    EXPECT_EQ(s, &wEdit);
    ++wChanges;
  };
  wEdit.SetText("123");
  wEdit.SetText("123");
  EXPECT_EQ(wChanges, 1);
  wEdit.Clear();
  // The text is already empty, so this call fires nothing. The two changes counted are the first
  // SetText and the first Clear.
  wEdit.Clear();
  EXPECT_EQ(wChanges, 2);
  EXPECT_EQ(wEdit.Text(), "");
}

TEST(Edit, TypingHonoursReadOnlyEnabledMaxLengthAndTheSelection) {
  TEdit wEdit(nullptr);
  int wChanges = 0;
  wEdit.OnChange = [&](TComponent*) { ++wChanges; };

  wEdit.SetReadOnly(true);
  EXPECT_FALSE(wEdit.TypeText("x"));
  wEdit.SetText("pelo programa");  // read-only stops the user only
  EXPECT_EQ(wEdit.Text(), "pelo programa");
  wEdit.SetReadOnly(false);
  wEdit.SetEnabled(false);
  EXPECT_FALSE(wEdit.TypeText("x"));
  // The single change is the SetText above. Both refused TypeText calls fired nothing.
  EXPECT_EQ(wChanges, 1);
  wEdit.SetEnabled(true);

  // MaxLength counts characters, not bytes, and only limits what is typed.
  wEdit.SetText("");
  wEdit.SetMaxLength(5);
  EXPECT_TRUE(wEdit.TypeText("Ação"));
  // "Ação" already holds 4 of the 5 characters, so only the "ç" of this text fits and the rest is
  // cut off.
  EXPECT_TRUE(wEdit.TypeText("çãoXYZ"));
  EXPECT_EQ(wEdit.Text(), "Açãoç");
  // The caret counts characters as well: it stands at 5, although the accented letters take more
  // than one byte each in UTF-8.
  EXPECT_EQ(wEdit.SelStart(), 5);
  wChanges = 0;
  // The answer is true though nothing fits. It tells that the control accepts typing, not that the
  // text changed.
  EXPECT_TRUE(wEdit.TypeText("z"));  // full: nothing taken, nothing changed
  EXPECT_EQ(wChanges, 0);

  wEdit.SetSelStart(1);
  wEdit.SetSelLength(3);
  EXPECT_EQ(wEdit.SelText(), "ção");
  // The selection goes before the length is checked: "Açãoç" without "ção" leaves 2 characters, so
  // "b" fits and the result is "Abç".
  EXPECT_TRUE(wEdit.TypeText("b"));
  EXPECT_EQ(wEdit.Text(), "Abç");

  wEdit.SelectAll();
  EXPECT_TRUE(wEdit.TypeText("novo"));
  EXPECT_EQ(wEdit.Text(), "novo");

  wEdit.SetMaxLength(2);
  wEdit.SetText("programa");  // kept whole
  EXPECT_EQ(wEdit.Text(), "programa");
}

TEST(Edit, EnteringSelectsAllSoTypingReplacesTheText) {
  TForm wForm(nullptr);
  auto* wEdit = new TEdit(&wForm);
  wEdit->SetParent(&wForm);
  wEdit->SetText("0001");
  wEdit->SetFocus();
  // Taking the focus selected all 4 characters, which is why the "2" typed next replaces "0001"
  // instead of joining it.
  EXPECT_EQ(wEdit->SelLength(), 4);
  wEdit->TypeText("2");
  EXPECT_EQ(wEdit->Text(), "2");
}

// --- check box and button

TEST(CheckBox, OnClickFiresOnEveryRealChangeOfState) {
  TCheckBox wBox(nullptr);
  std::vector<bool> wSeen;
  // The handler reads Checked, so the new state has to be in place before the event fires.
  wBox.OnClick = [&](TComponent*) { wSeen.push_back(wBox.Checked()); };
  wBox.SetChecked(false);
  wBox.SetChecked(true);
  wBox.SetChecked(true);
  EXPECT_TRUE(wBox.Toggle());
  wBox.SetEnabled(false);
  EXPECT_FALSE(wBox.Toggle());
  // The true comes from SetChecked(true) and the false from the first Toggle. Setting the state it
  // already has, or toggling a disabled box, adds no entry.
  EXPECT_EQ(wSeen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(wBox.Checked());

  TButton wButton(nullptr);
  int wClicks = 0;
  wButton.OnClick = [&](TComponent*) { ++wClicks; };
  wButton.Click();
  EXPECT_EQ(wClicks, 1);
}

// --- combo box

class ComboTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The codes are 10, 20 and 30, so the code of item i is 10 * (i + 1).
    for (int i = 0; i < 3; ++i) FCodes.push_back(std::make_unique<TCodigo>(10 * (i + 1)));
    FCombo.AddItem("1 - Ambos (entrada/saída)", FCodes[0].get());
    FCombo.AddItem("2 - Somente entradas", FCodes[1].get());
    FCombo.AddItem("3 - Somente saídas", FCodes[2].get());
    FCombo.OnChange = [this](TComponent*) { ++FChanges; };
  }
  int CodeOfSelected() const {
    // The answer is -1 both when nothing is chosen and when the object is not a TCodigo.
    auto* wCode = dynamic_cast<TCodigo*>(FCombo.SelectedObject());
    return wCode ? wCode->FValue : -1;
  }

  // Declared before the box and so destroyed after it, which keeps the addresses in the items
  // valid for the box's whole life.
  std::vector<std::unique_ptr<TCodigo>> FCodes;  // the box does not own its item objects
  TComboBox FCombo{nullptr};
  int FChanges = 0;
};

TEST_F(ComboTest, ItemIndexTextAndObjectsMoveTogether) {
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FCombo.Text(), "");
  EXPECT_EQ(FCombo.SelectedObject(), nullptr);

  FCombo.SetItemIndex(1);
  EXPECT_EQ(FCombo.Text(), "2 - Somente entradas");
  EXPECT_EQ(CodeOfSelected(), 20);
  EXPECT_EQ(FCombo.Items()->Objects(2), FCodes[2].get());

  FCombo.SetItemIndex(3);  // out of range: nothing chosen
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FCombo.Text(), "");
  FCombo.SetItemIndex(-5);
  EXPECT_EQ(FCombo.ItemIndex(), -1);

  TComboBox wEmpty(nullptr);
  wEmpty.SetItemIndex(0);
  EXPECT_EQ(wEmpty.ItemIndex(), -1);

  EXPECT_EQ(FChanges, 0);  // the program's settings never fire OnChange
}

TEST_F(ComboTest, OnChangeFiresOnTheUsersRealChangesOnly) {
  EXPECT_TRUE(FCombo.ChooseItem(2));
  // Choosing the item already chosen is accepted but is no change, so the count stays at 1.
  EXPECT_TRUE(FCombo.ChooseItem(2));
  EXPECT_EQ(FChanges, 1);
  EXPECT_FALSE(FCombo.ChooseItem(7));
  EXPECT_TRUE(FCombo.TypeText("outro texto"));
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FChanges, 2);
  // Typing the exact text of an item chooses that item, and this counts as one change.
  EXPECT_TRUE(FCombo.TypeText("2 - Somente entradas"));
  EXPECT_EQ(FCombo.ItemIndex(), 1);
  EXPECT_EQ(FChanges, 3);

  FCombo.SetEnabled(false);
  EXPECT_FALSE(FCombo.ChooseItem(0));
  EXPECT_FALSE(FCombo.TypeText("x"));
  EXPECT_EQ(FChanges, 3);
}

TEST_F(ComboTest, TextFollowsTheStyle) {
  // With an edit part: any text, the item of exactly that text chosen.
  FCombo.SetText("2 - SOMENTE ENTRADAS");
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FCombo.Text(), "2 - SOMENTE ENTRADAS");
  FCombo.SetText("3 - Somente saídas");
  EXPECT_EQ(FCombo.ItemIndex(), 2);

  // A drop-down list shows only its items.
  FCombo.SetText("texto livre");
  // "texto livre" matches no item, so the change of style drops it.
  FCombo.SetStyle(csDropDownList);
  EXPECT_EQ(FCombo.Text(), "");
  // In this style case is ignored and the text shown is the item's own spelling. With an edit part
  // the same text chose nothing.
  FCombo.SetText("2 - SOMENTE ENTRADAS");
  EXPECT_EQ(FCombo.ItemIndex(), 1);
  EXPECT_EQ(FCombo.Text(), "2 - Somente entradas");
  FCombo.SetText("não existe");
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FCombo.Text(), "");
  EXPECT_FALSE(FCombo.TypeText("não existe"));
  EXPECT_TRUE(FCombo.TypeText("1 - Ambos (entrada/saída)"));
  EXPECT_EQ(FCombo.ItemIndex(), 0);
  // Only the one accepted TypeText counts. SetText, SetStyle and the refused typing fire nothing.
  EXPECT_EQ(FChanges, 1);
}

TEST_F(ComboTest, TheChoiceFollowsChangesOfTheItemList) {
  FCombo.SetItemIndex(1);
  FCombo.Items()->Insert(0, "0 - Nenhum");
  // The choice sticks to the item, not to the number: an insertion before it moves index 1 to 2,
  // and the object is still the one with code 20.
  EXPECT_EQ(FCombo.ItemIndex(), 2);
  EXPECT_EQ(CodeOfSelected(), 20);
  FCombo.Items()->Delete(0);
  EXPECT_EQ(FCombo.ItemIndex(), 1);
  FCombo.Items()->Add("4 - Último");
  EXPECT_EQ(FCombo.ItemIndex(), 1);

  FCombo.Items()->Put(1, "2 - Entradas");
  EXPECT_EQ(FCombo.Text(), "2 - Entradas");

  FCombo.Items()->Delete(1);  // the chosen item goes: nothing chosen, the typed text stays
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FCombo.Text(), "2 - Entradas");

  FCombo.SetItemIndex(0);
  FCombo.Items()->Clear();  // an edit part keeps its text, as on the platform
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FCombo.Text(), "1 - Ambos (entrada/saída)");

  FCombo.SetStyle(csDropDownList);
  FCombo.AddItem("A", nullptr);
  FCombo.SetItemIndex(0);
  // A drop-down list has no edit part to keep a text in, so here the text goes with the items.
  FCombo.Items()->Clear();
  EXPECT_EQ(FCombo.Text(), "");

  FCombo.AddItem("B", nullptr);
  FCombo.SetItemIndex(0);
  // Clear on the box itself empties the list and the choice in one call.
  FCombo.Clear();
  EXPECT_EQ(FCombo.Items()->Count(), 0);
  EXPECT_EQ(FCombo.ItemIndex(), -1);
  EXPECT_EQ(FChanges, 0);
}

}  // namespace
}  // namespace escrita
