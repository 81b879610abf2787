/*
 * Eight control classes register through the generic helper, while the form enters the registry
 * with its own creation function.
 */
#include "platform/vcl/VclClasses.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

void RegisterVclClasses() {
  RegisterComponentClass<TEdit>();
  RegisterComponentClass<TMaskEdit>();
  RegisterComponentClass<TComboBox>();
  RegisterComponentClass<TCheckBox>();
  RegisterComponentClass<TLabel>();
  RegisterComponentClass<TPanel>();
  RegisterComponentClass<TButton>();
  RegisterComponentClass<TFrame>();
  // The lambda returns the form as a plain TComponent, the type that creation by name works with.
  TClassRegistry::RegisterClass(TForm::StaticClassName(),
                                [](TComponent* prOwner) -> TComponent* { return CreateForm<TForm>(prOwner); });
}

}  // namespace escrita
