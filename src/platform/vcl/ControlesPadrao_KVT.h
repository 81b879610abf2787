#pragma once
// Framework controls the report managers take from their screens: the description panel, the
// radio group of options, the radio button and the file-path edit.

#include <string>
#include <vector>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TPanel_Padrao_KVT : public TPanel {
  KVT_CLASS(TPanel_Padrao_KVT, TPanel)
  using TPanel::TPanel;
};

// Options of which one is chosen (ItemIndex, -1 when none).
class TRadioGroup_Padrao_KVT : public TWinControl {
  KVT_CLASS(TRadioGroup_Padrao_KVT, TWinControl)
  using TWinControl::TWinControl;

public:
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int prValor) { FItemIndex = prValor; }
  std::vector<std::string> Items;

private:
  int FItemIndex = -1;
};

// A radio button of the framework: the screen keeps the buttons of a group exclusive; the managers
// read and set its state.
class TRadioButton_Padrao_KVT : public TCheckBox {
  KVT_CLASS(TRadioButton_Padrao_KVT, TCheckBox)
  using TCheckBox::TCheckBox;
};

// An edit holding the path of a file or folder.
class TEdit_Diretorio_Padrao_KVT : public TEdit {
  KVT_CLASS(TEdit_Diretorio_Padrao_KVT, TEdit)
  using TEdit::TEdit;
};

}  // namespace escrita
