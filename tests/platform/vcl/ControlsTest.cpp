#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclClasses.h"

namespace escrita {
namespace {

// An edit that counts its destructions.
int gEditsFreed = 0;
class TCountedEdit : public TEdit {
  KVT_CLASS(TCountedEdit, TEdit)
  using TEdit::TEdit;
  ~TCountedEdit() override { ++gEditsFreed; }
};

// A manager that is handed an edit and keeps a plain reference to it.
class TManagerWithEdit : public TComponent {
  KVT_CLASS(TManagerWithEdit, TComponent)
  using TComponent::TComponent;
  void SetEditMGR(TEdit* prEdit) { FEdit = prEdit; }
  TEdit* FEdit = nullptr;
};

template <class T>
T* Make(TComponent* prOwner, TWinControl* prParent, const std::string& prName) {
  auto* wCtrl = new T(prOwner);
  wCtrl->SetName(prName);
  if (prParent) wCtrl->SetParent(prParent);
  return wCtrl;
}

class OwnershipTest : public ::testing::Test {
protected:
  void SetUp() override { gEditsFreed = 0; }
};

TEST_F(OwnershipTest, FormFreesItsControlsButAManagerNeverFreesTheEditItWasHanded) {
  auto* wForm = new TForm(nullptr);
  auto* wPanel = Make<TPanel>(wForm, wForm, "pnDados");
  auto* wEdit = Make<TCountedEdit>(wForm, wPanel, "edCODEMP");
  Make<TCountedEdit>(wForm, wPanel, "edCHAVE");

  {
    TManagerWithEdit wManager(nullptr);
    wManager.SetEditMGR(wEdit);
  }
  EXPECT_EQ(gEditsFreed, 0);
  EXPECT_EQ(wPanel->FindChildControl("EDCODEMP"), wEdit);

  delete wForm;
  EXPECT_EQ(gEditsFreed, 2);
}

TEST_F(OwnershipTest, ParentAndOwnerMayGoInEitherOrder) {
  // A control owned by one component and placed on a panel of another: freeing the panel frees
  // it (as the platform did) and the owner forgets it; freeing the owner first takes it off the panel.
  TComponent wOwner(nullptr);
  {
    TPanel wPanel(nullptr);
    Make<TCountedEdit>(&wOwner, &wPanel, "ed1");
    EXPECT_EQ(wOwner.ComponentCount(), 1);
  }
  EXPECT_EQ(gEditsFreed, 1);
  EXPECT_EQ(wOwner.ComponentCount(), 0);

  TPanel wPanel(nullptr);
  {
    TComponent wOther(nullptr);
    Make<TCountedEdit>(&wOther, &wPanel, "ed2");
    EXPECT_EQ(wPanel.ControlCount(), 1);
  }
  EXPECT_EQ(gEditsFreed, 2);
  EXPECT_EQ(wPanel.ControlCount(), 0);
}

TEST_F(OwnershipTest, ChildLookupIsDirectAndReparentingMovesTheControl) {
  TForm wForm(nullptr);
  auto* wPanel = Make<TPanel>(&wForm, &wForm, "pnFiltro");
  auto* wEdit = Make<TEdit>(&wForm, wPanel, "edDataIni");
  EXPECT_EQ(wForm.FindChildControl("edDataIni"), nullptr);  // not a direct child
  EXPECT_EQ(wPanel->FindChildControl("eddataini"), wEdit);
  EXPECT_EQ(wForm.FindChildControl(""), nullptr);

  wEdit->SetParent(&wForm);
  EXPECT_EQ(wPanel->ControlCount(), 0);
  EXPECT_EQ(wForm.FindChildControl("edDataIni"), wEdit);
  EXPECT_THROW(wPanel->SetParent(wPanel), Exception);
  auto* wInner = Make<TPanel>(&wForm, wPanel, "pnInterno");
  EXPECT_THROW(wPanel->SetParent(wInner), Exception);
  EXPECT_EQ(GetParentForm(wInner), &wForm);
}

TEST(ClassNames, ControlsAnswerTheirClassAndAncestors) {
  RegisterVclClasses();
  TForm wOwner(nullptr);
  for (const char* wName : {"TEdit", "TMaskEdit", "TComboBox", "TCheckBox", "TLabel", "TPanel", "TButton", "TFrame", "TForm"}) {
    TComponent* wComp = TClassRegistry::CreateByName(wName, &wOwner);
    ASSERT_NE(wComp, nullptr) << wName;
    EXPECT_EQ(wComp->ClassName(), wName);
    EXPECT_TRUE(wComp->InheritsFrom("TControl")) << wName;
    EXPECT_EQ(wComp->Owner(), &wOwner);
  }
  TEdit wEdit(nullptr);
  EXPECT_TRUE(wEdit.InheritsFrom("TWinControl"));
  EXPECT_TRUE(wEdit.InheritsFrom("tcustomedit"));
  TLabel wLabel(nullptr);
  EXPECT_FALSE(wLabel.InheritsFrom("TWinControl"));
  auto* wForm = dynamic_cast<TForm*>(TClassRegistry::CreateByName("tform", &wOwner));
  ASSERT_NE(wForm, nullptr);
  EXPECT_TRUE(wForm->Created());
}

// --- focus

class FocusTest : public ::testing::Test {
protected:
  void SetUp() override {
    FPanel1 = Make<TPanel>(&FForm, &FForm, "pn1");
    FPanel2 = Make<TPanel>(&FForm, &FForm, "pn2");
    FEd1 = Make<TEdit>(&FForm, FPanel1, "ed1");
    FEd2 = Make<TEdit>(&FForm, FPanel1, "ed2");
    FEd3 = Make<TEdit>(&FForm, FPanel2, "ed3");
    for (TWinControl* wCtrl : std::vector<TWinControl*>{FPanel1, FPanel2, FEd1, FEd2, FEd3}) {
      wCtrl->OnEnter = [this](TComponent* s) { FLog.push_back("enter " + s->Name()); };
      wCtrl->OnExit = [this](TComponent* s) { FLog.push_back("exit " + s->Name()); };
    }
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> wLog;
    wLog.swap(FLog);
    return wLog;
  }

  TForm FForm{nullptr};
  TPanel* FPanel1 = nullptr;
  TPanel* FPanel2 = nullptr;
  TEdit* FEd1 = nullptr;
  TEdit* FEd2 = nullptr;
  TEdit* FEd3 = nullptr;
  std::vector<std::string> FLog;
};

using TLog = std::vector<std::string>;

TEST_F(FocusTest, MovesFireExitOfTheControlsLeftThenEnterOfTheControlsEntered) {
  FEd1->SetFocus();
  EXPECT_EQ(TakeLog(), (TLog{"enter pn1", "enter ed1"}));
  EXPECT_TRUE(FEd1->Focused());
  EXPECT_EQ(FForm.ActiveControl(), FEd1);

  FEd2->SetFocus();
  EXPECT_EQ(TakeLog(), (TLog{"exit ed1", "enter ed2"}));
  EXPECT_FALSE(FEd1->Focused());

  FEd2->SetFocus();  // already there: nothing happens
  EXPECT_TRUE(TakeLog().empty());

  FEd3->SetFocus();
  EXPECT_EQ(TakeLog(), (TLog{"exit ed2", "exit pn1", "enter pn2", "enter ed3"}));

  FForm.SetActiveControl(nullptr);
  EXPECT_EQ(TakeLog(), (TLog{"exit ed3", "exit pn2"}));
  EXPECT_EQ(FForm.ActiveControl(), nullptr);
}

TEST_F(FocusTest, OnlyVisibleEnabledWindowControlsTakeTheFocus) {
  auto* wLabel = new TLabel(&FForm);
  wLabel->SetParent(FPanel1);
  EXPECT_FALSE(wLabel->CanFocus());
  EXPECT_THROW(wLabel->SetFocus(), Exception);

  FEd1->SetEnabled(false);
  EXPECT_FALSE(FEd1->CanFocus());
  EXPECT_THROW(FEd1->SetFocus(), Exception);
  EXPECT_TRUE(TakeLog().empty());

  FPanel2->SetVisible(false);  // a hidden container hides what lies on it
  EXPECT_FALSE(FEd3->CanFocus());

  // A disabled form cannot take the focus itself, but its controls keep their own state.
  FForm.SetEnabled(false);
  FForm.Show();
  EXPECT_FALSE(FForm.CanFocus());
  EXPECT_TRUE(FEd2->CanFocus());
  FForm.SetEnabled(true);
  EXPECT_TRUE(FForm.CanFocus());
}

TEST_F(FocusTest, AnExitHandlerThatRaisesKeepsTheFocusWhereItWas) {
  FEd1->SetFocus();
  TakeLog();
  FEd1->OnExit = [](TComponent*) { throw Exception("Este item não está na lista"); };
  EXPECT_THROW(FEd2->SetFocus(), Exception);
  EXPECT_TRUE(FEd1->Focused());
  EXPECT_TRUE(TakeLog().empty());  // ed2 was never entered
}

TEST_F(FocusTest, AnExitHandlerThatTakesTheFocusBackEndsTheMove) {
  FEd1->SetFocus();
  TakeLog();
  TWinControl* wSeenDuringExit = nullptr;
  FEd1->OnExit = [&](TComponent*) {
    wSeenDuringExit = FForm.ActiveControl();  // where the focus is going
    FLog.push_back("exit ed1");
    FEd1->SetFocus();
  };
  FEd2->SetFocus();
  EXPECT_EQ(wSeenDuringExit, FEd2);
  EXPECT_TRUE(FEd1->Focused());
  EXPECT_EQ(TakeLog(), (TLog{"exit ed1", "enter ed1"}));  // ed2 was never entered
}

TEST_F(FocusTest, RefocusWithTheExitHandlerSuspendedFiresOnlyTheEnter) {
  FEd1->SetFocus();
  TakeLog();
  TNotifyEvent wSaved = FEd1->OnExit;
  FEd1->OnExit = nullptr;
  FForm.SetActiveControl(nullptr);
  FEd1->OnExit = wSaved;
  FEd1->SetFocus();
  EXPECT_EQ(TakeLog(), (TLog{"exit pn1", "enter pn1", "enter ed1"}));
}

TEST_F(FocusTest, FreeingTheFocusedControlClearsTheFocusWithoutEvents) {
  FEd1->SetFocus();
  TakeLog();
  delete FEd1;
  EXPECT_EQ(FForm.ActiveControl(), nullptr);
  EXPECT_TRUE(TakeLog().empty());
  FEd3->SetFocus();  // the panel of the freed edit is still entered
  EXPECT_EQ(TakeLog(), (TLog{"exit pn1", "enter pn2", "enter ed3"}));

  // Taking a container off the form drops the focus that lay inside it.
  FPanel2->SetParent(nullptr);
  EXPECT_EQ(FForm.ActiveControl(), nullptr);
  delete FPanel2;
}

TEST(FocusWithoutForm, AFrameBuiltWithoutAScreenKeepsItsOwnFocus) {
  TFrame wFrame(nullptr);
  auto* wA = Make<TEdit>(&wFrame, &wFrame, "a");
  auto* wB = Make<TEdit>(&wFrame, &wFrame, "b");
  std::vector<std::string> wLog;
  wA->OnExit = [&](TComponent*) { wLog.push_back("exit a"); };
  wB->OnEnter = [&](TComponent*) { wLog.push_back("enter b"); };
  wA->SetFocus();
  wB->SetFocus();
  EXPECT_EQ(wLog, (TLog{"exit a", "enter b"}));
  EXPECT_TRUE(wB->Focused());
  EXPECT_EQ(GetParentForm(wB), nullptr);
}

TEST(Keys, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
  TForm wForm(nullptr);
  auto* wEdit = Make<TEdit>(&wForm, &wForm, "ed");
  std::vector<std::string> wLog;
  wForm.OnKeyDown = [&](TComponent*, uint16_t& prKey, TShiftState) {
    wLog.push_back("form " + std::to_string(prKey));
    if (prKey == VK_F9) prKey = 0;
  };
  wEdit->OnKeyDown = [&](TComponent*, uint16_t& prKey, TShiftState prShift) {
    wLog.push_back("edit " + std::to_string(prKey) + (prShift.Contains(ssShift) ? " shift" : ""));
  };

  uint16_t wKey = VK_ESCAPE;
  wEdit->DoKeyDown(wKey, {});
  EXPECT_EQ(wLog, (TLog{"edit 27"}));  // no preview asked

  wLog.clear();
  wForm.SetKeyPreview(true);
  wKey = VK_RETURN;
  wEdit->DoKeyDown(wKey, {ssShift});
  wKey = VK_F9;
  wEdit->DoKeyDown(wKey, {});
  EXPECT_EQ(wLog, (TLog{"form 13", "edit 13 shift", "form 120"}));
  EXPECT_EQ(wKey, 0);
}

}  // namespace
}  // namespace escrita
