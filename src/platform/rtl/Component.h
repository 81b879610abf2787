#pragma once
// Components: an owner, a name, the list of what it owns, free notifications,
// class names as behaviour and creation by class name.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace escrita {

enum TOperation : int { opInsert, opRemove };

class TComponent;

// Declares the class-name behaviour of a component class. Put it first in the class body.
#define KVT_CLASS(Cls, Parent)                                                          \
public:                                                                                 \
  static constexpr std::string_view StaticClassName() { return #Cls; }                 \
  std::string_view ClassName() const override { return #Cls; }                         \
  std::string_view ClassParentName() const override { return Parent::StaticClassName(); } \
  bool InheritsFrom(std::string_view prClassName) const override {                      \
    return ::escrita::SameText(prClassName, #Cls) || Parent::InheritsFrom(prClassName); \
  }                                                                                     \
                                                                                        \
public:

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* prOwner);
  ~TComponent() override;

  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static constexpr std::string_view StaticClassName() { return "TComponent"; }
  virtual std::string_view ClassName() const { return "TComponent"; }
  virtual std::string_view ClassParentName() const { return ""; }
  // True when this object's class is the named class or derives from it (case-insensitive).
  virtual bool InheritsFrom(std::string_view prClassName) const;
  bool ClassNameIs(std::string_view prClassName) const;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& prName);

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int prIndex) const;
  // Index of this component in its owner's list, -1 without owner.
  int ComponentIndex() const;
  TComponent* FindComponent(std::string_view prName) const;

  void InsertComponent(TComponent* prComponent);
  void RemoveComponent(TComponent* prComponent);

  // prComponent is told (Notification opRemove) when this component is destroyed.
  void FreeNotification(TComponent* prComponent);
  void RemoveFreeNotification(TComponent* prComponent);

  // Frees the owned components, last created first.
  void DestroyComponents();
  // Changes whenever any component, anywhere, gains or loses an owned component: a walk of a tree
  // of components taken at one value still holds while the value is the same.
  static uint64_t GeracaoPosse();
  bool Destroying() const { return FDestroying; }

protected:
  virtual void Notification(TComponent* prComponent, TOperation prOperation);

private:
  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  bool FDestroying = false;
};

// Frees a component and clears the pointer (the Delphi FreeAndNil).
template <class T>
void FreeAndNil(T*& prObj) {
  T* wObj = prObj;
  prObj = nullptr;
  delete wObj;
}

// Points prDono's reference prCampo at prNovo (a handed component, not owned): the component held
// before and prDono forget each other; the new one tells prDono when it is freed, so prDono's
// Notification must clear prCampo then.
template <class T>
void TrocaReferencia(TComponent* prDono, T*& prCampo, T* prNovo) {
  if (prCampo == prNovo) return;
  if (prCampo) {
    prCampo->RemoveFreeNotification(prDono);
    prDono->RemoveFreeNotification(prCampo);
  }
  prCampo = prNovo;
  if (prCampo) prCampo->FreeNotification(prDono);
}

// Registry of classes created by name (case-insensitive).
using TComponentFactory = std::function<TComponent*(TComponent* prOwner)>;

class TClassRegistry {
public:
  static void RegisterClass(std::string_view prClassName, TComponentFactory prFactory);
  static void UnRegisterClass(std::string_view prClassName);
  static bool IsRegistered(std::string_view prClassName);
  // Creates an instance of the registered class, nullptr when the name is unknown.
  static TComponent* CreateByName(std::string_view prClassName, TComponent* prOwner);
  static std::vector<std::string> RegisteredNames();
};

template <class T>
void RegisterComponentClass() {
  TClassRegistry::RegisterClass(T::StaticClassName(), [](TComponent* prOwner) -> TComponent* { return new T(prOwner); });
}

}  // namespace escrita
