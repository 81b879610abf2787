#pragma once
// Combo boxes of the module: TComboBox_YK offers a fixed list chosen by its TipoComboBox (managers
// read the item index as the enumerated value and select an item by index);
// TComboBox_Loockup_Padrao_YK is the lookup combo whose items carry the keys of a table (managers
// read the selected item's key, Null when nothing is selected, and select an item by key).

#include <initializer_list>

#include "core/uYKTypes.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TComboBox_YK : public TComboBox {
  KVT_CLASS(TComboBox_YK, TComboBox)

public:
  explicit TComboBox_YK(TComponent* prOwner) : TComboBox(prOwner) {}

  TTypeComboBox_YK TipoComboBox() const { return FTipoComboBox; }
  // Stores the type and fills its list: the captions of an enumeration in value order (the item
  // index is the value), or a short fixed list; tb_Nenhum_Combo_YK empties the list and the text;
  // a type without list keeps the items the box has.
  void SetTipoComboBox(TTypeComboBox_YK prTipo);

private:
  void Itens(std::initializer_list<const char*> prItens);

  TTypeComboBox_YK FTipoComboBox = tb_Nenhum_Combo_YK;
};

class TComboBox_Loockup_Padrao_YK : public TComboBox_Loockup_Padrao_KVT {
  KVT_CLASS(TComboBox_Loockup_Padrao_YK, TComboBox_Loockup_Padrao_KVT)

public:
  explicit TComboBox_Loockup_Padrao_YK(TComponent* prOwner) : TComboBox_Loockup_Padrao_KVT(prOwner) {}

  TTipoMovComboBoxModelo TipoLancamento() const { return FTipoLancamento; }
  void SetTipoLancamento(TTipoMovComboBoxModelo prTipo) { FTipoLancamento = prTipo; }

private:
  TTipoMovComboBoxModelo FTipoLancamento = tmNenhum;
};

}  // namespace escrita
