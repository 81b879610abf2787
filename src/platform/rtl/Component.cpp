/*
 * Keeps a tree of components in which an owner deletes what it owns, and a registry that creates
 * components from a class name. Ownership changes pass through InsertComponent, RemoveComponent or
 * DestroyComponents, which keep the child's FOwner and the owner's list in step and advance one
 * process-wide counter. Components without an ownership tie can link through FreeNotification, so
 * that each hears of the other's destruction. The registry is separate shared state, guarded by
 * its own mutex.
 */
#include "platform/rtl/Component.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace Component_ {
// Relaxed ordering makes the count itself atomic but orders no other memory: a changed value tells
// that ownership moved, and does not make the lists readable from another thread.
std::atomic<uint64_t> gGeracaoPosse{0};
void MudaPosse() { gGeracaoPosse.fetch_add(1, std::memory_order_relaxed); }
}  // namespace Component_

uint64_t TComponent::GeracaoPosse() { return Component_::gGeracaoPosse.load(std::memory_order_relaxed); }

TComponent::TComponent(TComponent* prOwner) {
  // The owner's Notification runs here, before any derived constructor body, so on opInsert it may
  // rely only on the TComponent part of the new child.
  if (prOwner) prOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  FDestroying = true;
  // Tell everyone who asked to be told, then leave the owner, then free what we own.
  std::vector<TComponent*> wNotifies;
  // The swap empties the member list first, so the RemoveFreeNotification calls that come back to
  // this object find nothing and cannot alter the list being walked.
  wNotifies.swap(FFreeNotifies);
  for (TComponent* wComp : wNotifies) {
    wComp->RemoveFreeNotification(this);
    // Derived destructors have already run, so receivers should compare the pointer and not use it
    // as its former class.
    wComp->Notification(this, opRemove);
  }
  if (FOwner) FOwner->RemoveComponent(this);
  DestroyComponents();
}

bool TComponent::InheritsFrom(std::string_view prClassName) const {
  return SameText(prClassName, "TComponent") || SameText(prClassName, "TObject") ||
         SameText(prClassName, "TPersistent");
}

bool TComponent::ClassNameIs(std::string_view prClassName) const { return SameText(ClassName(), prClassName); }

void TComponent::SetName(const std::string& prName) { FName = prName; }

TComponent* TComponent::Components(int prIndex) const {
  if (prIndex < 0 || prIndex >= ComponentCount())
    throw Exception("Índice de componente fora do intervalo (" + std::to_string(prIndex) + ")");
  return FComponents[static_cast<size_t>(prIndex)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto it = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
  return it == FOwner->FComponents.end() ? -1 : static_cast<int>(it - FOwner->FComponents.begin());
}

TComponent* TComponent::FindComponent(std::string_view prName) const {
  // Unnamed components have an empty FName, so an empty search would otherwise return the first of
  // them.
  if (prName.empty()) return nullptr;
  for (TComponent* wComp : FComponents)
    if (SameText(wComp->FName, prName)) return wComp;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* prComponent) {
  if (!prComponent || prComponent->FOwner == this) return;
  // A move leaves the old owner first, which gets opRemove; the counter then rises by 2, once for
  // each side.
  if (prComponent->FOwner) prComponent->FOwner->RemoveComponent(prComponent);
  FComponents.push_back(prComponent);
  Component_::MudaPosse();
  prComponent->FOwner = this;
  Notification(prComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* prComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), prComponent);
  if (it == FComponents.end()) return;
  FComponents.erase(it);
  Component_::MudaPosse();
  prComponent->FOwner = nullptr;
  if (!FDestroying) Notification(prComponent, opRemove);
}

void TComponent::FreeNotification(TComponent* prComponent) {
  if (!prComponent || prComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), prComponent) == FFreeNotifies.end()) {
    // Pushing before the mutual call ends the recursion: A adds B, B adds A, and A then finds B
    // already listed.
    FFreeNotifies.push_back(prComponent);
    // Both sides know each other, so whichever dies first unhooks the other.
    prComponent->FreeNotification(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* prComponent) {
  auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), prComponent);
  if (it == FFreeNotifies.end()) return;
  FFreeNotifies.erase(it);
  // Both sides forget each other, as both learnt of each other: a side that kept the other would
  // notify it after it was freed.
  prComponent->RemoveFreeNotification(this);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* wComp = FComponents.back();
    // Taken off the list and disowned before the delete, so the child's destructor does not call
    // back into RemoveComponent. Children go last to first.
    FComponents.pop_back();
    Component_::MudaPosse();
    wComp->FOwner = nullptr;
    delete wComp;
  }
}

void TComponent::Notification(TComponent* prComponent, TOperation prOperation) {
  (void)prComponent;
  (void)prOperation;
}

namespace {
struct TRegistryData {
  std::mutex FLock;
  std::map<std::string, std::pair<std::string, TComponentFactory>> FClasses;  // upper-cased name -> (name, factory)
};
TRegistryData& Registry() {
  // Built on first use, so classes can register during static initialization whatever the order of
  // the source files.
  static TRegistryData wData;
  return wData;
}
std::string KeyOf(std::string_view prName) {
  std::string wKey(prName);
  // Folds ASCII letters only: "tEdit" and "TEDIT" share a key, while accented bytes stay as they
  // are.
  for (char& c : wKey)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return wKey;
}
}  // namespace

void TClassRegistry::RegisterClass(std::string_view prClassName, TComponentFactory prFactory) {
  auto& wReg = Registry();
  std::lock_guard wGuard(wReg.FLock);
  // Registering a name again, in whatever case, replaces both the stored spelling and the factory.
  wReg.FClasses[KeyOf(prClassName)] = {std::string(prClassName), std::move(prFactory)};
}

void TClassRegistry::UnRegisterClass(std::string_view prClassName) {
  auto& wReg = Registry();
  std::lock_guard wGuard(wReg.FLock);
  wReg.FClasses.erase(KeyOf(prClassName));
}

bool TClassRegistry::IsRegistered(std::string_view prClassName) {
  auto& wReg = Registry();
  std::lock_guard wGuard(wReg.FLock);
  return wReg.FClasses.count(KeyOf(prClassName)) != 0;
}

TComponent* TClassRegistry::CreateByName(std::string_view prClassName, TComponent* prOwner) {
  TComponentFactory wFactory;
  {
    auto& wReg = Registry();
    std::lock_guard wGuard(wReg.FLock);
    auto it = wReg.FClasses.find(KeyOf(prClassName));
    if (it == wReg.FClasses.end()) return nullptr;
    // Copied so the factory runs after the lock is released; a constructor that uses the registry
    // would otherwise lock the same non-recursive mutex twice.
    wFactory = it->second.second;
  }
  return wFactory(prOwner);
}

std::vector<std::string> TClassRegistry::RegisteredNames() {
  auto& wReg = Registry();
  std::lock_guard wGuard(wReg.FLock);
  std::vector<std::string> wNames;
  // Names come out in the order of their upper-cased keys, spelled as last registered.
  for (auto& [wKey, wEntry] : wReg.FClasses) wNames.push_back(wEntry.first);
  return wNames;
}

}  // namespace escrita
