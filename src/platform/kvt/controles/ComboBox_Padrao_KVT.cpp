#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"

#include "platform/rtl/StringList.h"

namespace escrita {

void TComboBox_Padrao_KVT::SetTipoComboBoxKVT(TTypeComboBox_Padrao_KVT prTipo) {
  FTipoComboBoxKVT = prTipo;
  if (prTipo == tbSimNao_KVT) {
    Items()->Clear();
    Items()->Add("Sim");
    Items()->Add("Não");
  }
}

}  // namespace escrita
