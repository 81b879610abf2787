/*
 * Drives forms without a screen: TRecordingHost stands in for the user interface, writes down each
 * call it gets and plays a modal session by running a script. The host is one setting shared by
 * all forms, so the fixture swaps its own in and puts the former one back. TfrFilho switches its
 * owner off in FormCreate and on again in FormClose, which lets the tests see when those steps
 * run. The last test works with no host at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {
namespace {

// A host that records what it was asked and answers modal forms with a script.
class TRecordingHost : public IFormHost {
public:
  void Show(TForm& prForm) override { FCalls.push_back("show " + prForm.Name()); }
  // FModal may be empty. The session then ends at once with the form neither closed nor given a
  // result, a case the modal test relies on.
  void ShowModal(TForm& prForm) override {
    FCalls.push_back("modal " + prForm.Name());
    if (FModal) FModal(prForm);
  }
  void Close(TForm& prForm) override { FCalls.push_back("close " + prForm.Name()); }

  std::function<void(TForm&)> FModal;
  std::vector<std::string> FCalls;
};

class FormsTest : public ::testing::Test {
protected:
  // SetHost hands back the host it replaces. TearDown must restore it because FHost dies with the
  // fixture, and a later form would otherwise call a destroyed object.
  void SetUp() override { FPrevious = TForm::SetHost(&FHost); }
  void TearDown() override { TForm::SetHost(FPrevious); }

  TRecordingHost FHost;
  IFormHost* FPrevious = nullptr;
};

// A screen in the manner of the module's: FormCreate disables its owner, FormClose enables it again.
class TfrFilho : public TForm {
  KVT_CLASS(TfrFilho, TForm)
  explicit TfrFilho(TComponent* prOwner) : TForm(prOwner) { SetName("frFilho"); }
  int FCreates = 0;
  bool FFailCreate = false;

protected:
  void FormCreate(TComponent* prSender) override {
    TForm::FormCreate(prSender);
    ++FCreates;
    // Raised before the owner is disabled, so a failed creation leaves the owner as it was.
    if (FFailCreate) throw Exception("falha ao criar");
    if (auto* wOwner = dynamic_cast<TForm*>(Owner())) wOwner->SetEnabled(false);
  }
  void FormClose(TComponent* prSender, TCloseAction& prAction) override {
    TForm::FormClose(prSender, prAction);
    if (auto* wOwner = dynamic_cast<TForm*>(Owner())) wOwner->SetEnabled(true);
  }
};

TEST_F(FormsTest, FormCreateRunsOnceAndShowAndCloseGoThroughTheHost) {
  TForm wMain(nullptr);
  wMain.SetName("frPrincipal");
  int wShows = 0;
  auto* wChild = CreateForm<TfrFilho>(&wMain);
  wChild->OnShow = [&](TComponent*) { ++wShows; };
  EXPECT_EQ(wChild->FCreates, 1);
  EXPECT_FALSE(wMain.Enabled());
  EXPECT_FALSE(wChild->Visible());

  wChild->Show();
  // A second Show reaches the host again, but the form is already visible, so OnShow stays at one
  // call and FormCreate does not run again.
  wChild->Show();
  EXPECT_EQ(wChild->FCreates, 1);
  EXPECT_EQ(wShows, 1);
  EXPECT_TRUE(wChild->Visible());

  wChild->Close();
  EXPECT_FALSE(wChild->Visible());
  EXPECT_TRUE(wMain.Enabled());
  EXPECT_EQ(FHost.FCalls, (std::vector<std::string>{"show frFilho", "show frFilho", "close frFilho"}));
}

TEST_F(FormsTest, CloseWithActionNoneKeepsTheFormOpen) {
  TForm wForm(nullptr);
  wForm.OnClose = [](TComponent*, TCloseAction& prAction) { prAction = caNone; };
  wForm.Show();
  wForm.Close();
  EXPECT_TRUE(wForm.Visible());
}

TEST_F(FormsTest, AFormCreateThatRaisesFreesTheForm) {
  struct TFalha : TfrFilho {
    // The flag is set in the constructor because CreateForm runs FormCreate before the caller gets
    // a pointer to set it through.
    explicit TFalha(TComponent* prOwner) : TfrFilho(prOwner) { FFailCreate = true; }
  };
  TForm wMain(nullptr);
  EXPECT_THROW(CreateForm<TFalha>(&wMain), Exception);
  // The owner's count is back at 0, so the half-made form no longer hangs on it.
  EXPECT_EQ(wMain.ComponentCount(), 0);
}

TEST_F(FormsTest, ShowModalDisablesTheOtherFormsAndAnswersTheResult) {
  TForm wMain(nullptr);
  TForm wOther(nullptr);
  wOther.SetEnabled(false);  // stays as it was
  TForm wDialog(nullptr);
  wDialog.SetName("frDialogo");
  auto* wEdit = new TEdit(&wDialog);
  wEdit->SetParent(&wDialog);

  // Starts as true, so the check below also fails if the script never runs.
  bool wMainEnabledWhileOpen = true;
  FHost.FModal = [&](TForm& prForm) {
    wMainEnabledWhileOpen = wMain.Enabled();
    EXPECT_TRUE(prForm.Visible());
    EXPECT_TRUE(prForm.Modal());
    wEdit->SetText("digitado");
    prForm.SetModalResult(1);
  };
  EXPECT_EQ(wDialog.ShowModal(), 1);
  EXPECT_FALSE(wMainEnabledWhileOpen);
  EXPECT_TRUE(wMain.Enabled());
  EXPECT_FALSE(wOther.Enabled());
  EXPECT_FALSE(wDialog.Visible());
  EXPECT_EQ(wEdit->Text(), "digitado");

  // Closed by the person (or by Close) without a result: Cancel.
  FHost.FModal = [](TForm& prForm) { prForm.Close(); };
  EXPECT_EQ(wDialog.ShowModal(), 2);
  // With no script nobody closes the form or sets a result. The answer is still 2, so the 1 of the
  // first session is not carried over.
  FHost.FModal = nullptr;
  EXPECT_EQ(wDialog.ShowModal(), 2);

  // The forms are enabled again even when the session fails.
  FHost.FModal = [](TForm&) { throw Exception("falha na tela"); };
  EXPECT_THROW(wDialog.ShowModal(), Exception);
  EXPECT_TRUE(wMain.Enabled());
  EXPECT_FALSE(wDialog.Visible());

  wDialog.Show();
  EXPECT_THROW(wDialog.ShowModal(), Exception);  // already visible
}

TEST(FormsWithoutHost, ModalFormsCannotBeAnsweredAndPlainOnesOnlyBecomeVisible) {
  // There is no fixture here, so the test itself keeps the former host and restores it on its last
  // line.
  IFormHost* wPrevious = TForm::SetHost(nullptr);
  TForm wForm(nullptr);
  wForm.SetName("frSemTela");
  // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
  // form that could not be shown.
  try {
    wForm.ShowModal();
    ADD_FAILURE() << "ShowModal sem tela deveria falhar";
  } catch (const EInformativo& e) {
    EXPECT_NE(std::string(e.what()).find("frSemTela"), std::string::npos);
  }
  EXPECT_FALSE(wForm.Visible());
  wForm.Show();
  EXPECT_TRUE(wForm.Visible());
  wForm.Close();
  EXPECT_FALSE(wForm.Visible());
  TForm::SetHost(wPrevious);
}

}  // namespace
}  // namespace escrita
