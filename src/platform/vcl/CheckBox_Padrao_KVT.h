#pragma once
// The framework's check box, as the managers read it.

#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TCheckBox_Padrao_KVT : public TCheckBox {
  KVT_CLASS(TCheckBox_Padrao_KVT, TCheckBox)
  using TCheckBox::TCheckBox;

  bool GetChecked() const { return Checked(); }
};

}  // namespace escrita
