/*
 * Checks component ownership, free notifications, class names and the class registry. Traced
 * components push their name into the vector behind gDestroyed as they die, so a test can compare
 * the order of destruction with an expected list. The fixture points that global at its own vector
 * for the length of each test. Watchers hold a plain pointer that a removal notice must clear, and
 * several cases end one side of such a link before the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {
namespace {

std::vector<std::string>* gDestroyed = nullptr;

class TTraced : public TComponent {
  KVT_CLASS(TTraced, TComponent)
  TTraced(TComponent* prOwner, std::string prName = "") : TComponent(prOwner) { SetName(prName); }
  ~TTraced() override {
    // Runs before the base destructor, so an owner is listed ahead of the components it owns.
    if (gDestroyed) gDestroyed->push_back(Name());
  }
};

class TTracedChild : public TTraced {
  KVT_CLASS(TTracedChild, TTraced)
  using TTraced::TTraced;
};

class TWatcher : public TComponent {
  KVT_CLASS(TWatcher, TComponent)
  using TComponent::TComponent;
  TComponent* FTarget = nullptr;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override {
    // Matched by address: the end of some other component leaves the reference as it is.
    if (prOperation == opRemove && prComponent == FTarget) FTarget = nullptr;
  }
};

class ComponentTest : public ::testing::Test {
protected:
  std::vector<std::string> FDestroyed;
  void SetUp() override { gDestroyed = &FDestroyed; }
  // The vector dies with the fixture, so the global must be null before any later TTraced is
  // destroyed.
  void TearDown() override { gDestroyed = nullptr; }
};

TEST_F(ComponentTest, OwnedComponentsAreFreedLastCreatedFirstAndHandedOnesSurvive) {
  auto* wHanded = new TTraced(nullptr, "handed");
  {
    TTraced wOwner(nullptr, "owner");
    new TTraced(&wOwner, "a");
    auto* wB = new TTraced(&wOwner, "b");
    new TTraced(wB, "b1");
    new TTraced(&wOwner, "c");
    EXPECT_EQ(wOwner.ComponentCount(), 3);
    // The lookup ignores case: "B" finds the component named "b".
    EXPECT_EQ(wOwner.FindComponent("B"), wB);
    // Indexes start at zero in creation order, a=0, b=1, c=2; b1 belongs to b and is not counted
    // by the owner.
    EXPECT_EQ(wB->ComponentIndex(), 1);
    (void)wHanded;  // only referenced, never owned
  }
  // The owner goes first, then its components from last to first. b frees b1 during its own
  // destruction, so b1 comes between b and a.
  EXPECT_EQ(FDestroyed, (std::vector<std::string>{"owner", "c", "b", "b1", "a"}));
  FDestroyed.clear();
  delete wHanded;
  EXPECT_EQ(FDestroyed, (std::vector<std::string>{"handed"}));
}

TEST_F(ComponentTest, FreeingAnOwnedComponentEarlyRemovesItFromItsOwner) {
  TTraced wOwner(nullptr, "owner");
  auto* wA = new TTraced(&wOwner, "a");
  new TTraced(&wOwner, "b");
  // The owner must drop its entry here, or it would free the component again at scope end. b then
  // moves to index 0 and index 1 raises.
  delete wA;
  ASSERT_EQ(wOwner.ComponentCount(), 1);
  EXPECT_EQ(wOwner.Components(0)->Name(), "b");
  EXPECT_THROW(wOwner.Components(1), Exception);
}

TEST_F(ComponentTest, FreeNotificationClearsAReferenceThatWouldOutliveItsTarget) {
  TWatcher wWatcher(nullptr);
  auto* wTarget = new TTraced(nullptr, "alvo");
  wWatcher.FTarget = wTarget;
  wTarget->FreeNotification(&wWatcher);
  delete wTarget;
  EXPECT_EQ(wWatcher.FTarget, nullptr);
  // The other way round: a watcher that dies first leaves no dangling entry behind.
  auto* wTarget2 = new TTraced(nullptr, "alvo2");
  {
    TWatcher wShort(nullptr);
    wTarget2->FreeNotification(&wShort);
  }
  // An entry kept for wShort would be used here, after its destruction.
  delete wTarget2;
}

TEST_F(ComponentTest, AReferenceMovedToAnotherTargetForgetsTheFirstOnBothSides) {
  TWatcher wWatcher(nullptr);
  auto* wPrimeiro = new TTraced(nullptr, "primeiro");
  auto* wSegundo = new TTraced(nullptr, "segundo");
  // The field goes in by reference, so the call both moves the pointer and changes who gets told.
  TrocaReferencia<TComponent>(&wWatcher, wWatcher.FTarget, wPrimeiro);
  TrocaReferencia<TComponent>(&wWatcher, wWatcher.FTarget, wSegundo);
  // The first target freed now is no longer known to the watcher: nothing dangles when the
  // watcher dies later.
  delete wPrimeiro;
  EXPECT_EQ(wWatcher.FTarget, wSegundo);
  delete wSegundo;
  EXPECT_EQ(wWatcher.FTarget, nullptr);
  TTraced wTerceiro(nullptr, "terceiro");
  {
    TWatcher wCurto(nullptr);
    TrocaReferencia<TComponent>(&wCurto, wCurto.FTarget, &wTerceiro);
    // A null target only lets go of the old one, so wCurto can die before wTerceiro with no link
    // left.
    TrocaReferencia<TComponent>(&wCurto, wCurto.FTarget, nullptr);
  }
}

// Removing a free notification from one side unhooks both: the component that asked no longer
// tells the other of its own end (the other may be freed by then).
class TAvisado : public TComponent {
  KVT_CLASS(TAvisado, TComponent)
  using TComponent::TComponent;
  // Counts removal notices received.
  int FAvisos = 0;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override {
    TComponent::Notification(prComponent, prOperation);
    if (prOperation == opRemove) ++FAvisos;
  }
};

TEST_F(ComponentTest, RemovingAFreeNotificationFromEitherSideUnhooksBoth) {
  TAvisado wMestre(nullptr);
  {
    TWatcher wEdit(nullptr);
    wMestre.FreeNotification(&wEdit);
    wMestre.RemoveFreeNotification(&wEdit);
  }
  EXPECT_EQ(wMestre.FAvisos, 0);
  {
    TWatcher wEdit(nullptr);
    wMestre.FreeNotification(&wEdit);
    // The same link as above, now undone from the side that did not ask for it.
    wEdit.RemoveFreeNotification(&wMestre);
  }
  EXPECT_EQ(wMestre.FAvisos, 0);
  {
    TWatcher wEdit(nullptr);
    wMestre.FreeNotification(&wEdit);
  }
  // With the link kept, the end of wEdit reaches wMestre once, so the zeros above come from the
  // unhooking.
  EXPECT_EQ(wMestre.FAvisos, 1);
}

TEST_F(ComponentTest, ClassNamesAnswerInheritanceWithoutRegardToCase) {
  TTracedChild wObj(nullptr);
  EXPECT_EQ(wObj.ClassName(), "TTracedChild");
  EXPECT_EQ(wObj.ClassParentName(), "TTraced");
  EXPECT_TRUE(wObj.InheritsFrom("ttraced"));
  EXPECT_TRUE(wObj.InheritsFrom("TComponent"));
  EXPECT_FALSE(wObj.InheritsFrom("TWatcher"));
  EXPECT_TRUE(wObj.ClassNameIs("TTRACEDCHILD"));
}

TEST_F(ComponentTest, ClassRegistryCreatesByNameWithOwner) {
  RegisterComponentClass<TTracedChild>();
  TTraced wOwner(nullptr, "owner");
  // The new object belongs to wOwner, which frees it; the test must not.
  TComponent* wObj = TClassRegistry::CreateByName("ttracedchild", &wOwner);
  ASSERT_NE(wObj, nullptr);
  EXPECT_EQ(wObj->ClassName(), "TTracedChild");
  EXPECT_EQ(wObj->Owner(), &wOwner);
  // An unknown name answers null instead of raising.
  EXPECT_EQ(TClassRegistry::CreateByName("TNaoExiste", nullptr), nullptr);
  // The registry is reached through static calls and outlives the test, so the entry is taken out
  // again.
  TClassRegistry::UnRegisterClass("TTracedChild");
  EXPECT_FALSE(TClassRegistry::IsRegistered("TTracedChild"));
}

}  // namespace
}  // namespace escrita
