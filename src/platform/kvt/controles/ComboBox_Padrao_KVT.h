#pragma once
// The framework's combo box: whether an empty choice is acceptable, whether only listed items are
// taken, the framework's own fixed lists (TipoComboBoxKVT) and the standard letter width from which
// the screens size their boxes (letters x fTamLetraPadrao + pixels).

#include "platform/vcl/StdCtrls.h"

namespace escrita {

// Fixed lists of the framework itself.
enum TTypeComboBox_Padrao_KVT : int { tb_Nenhum_Combo_KVT, tbSimNao_KVT };

class TComboBox_Padrao_KVT : public TComboBox {
  KVT_CLASS(TComboBox_Padrao_KVT, TComboBox)

public:
  // Pixels of one character of the standard font.
  static constexpr int fTamLetraPadrao = 7;

  explicit TComboBox_Padrao_KVT(TComponent* prOwner) : TComboBox(prOwner) {}

  // An empty choice is acceptable when the user leaves the box.
  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }
  // Only listed items are taken.
  bool SomenteItensLista() const { return FSomenteItensLista; }
  void SetSomenteItensLista(bool prValor) { FSomenteItensLista = prValor; }

  TTypeComboBox_Padrao_KVT TipoComboBoxKVT() const { return FTipoComboBoxKVT; }
  // Stores the type and fills its list (tb_Nenhum_Combo_KVT leaves the items as they are).
  virtual void SetTipoComboBoxKVT(TTypeComboBox_Padrao_KVT prTipo);

  // The width of prLetras letters of the standard font plus prPixels.
  static int Largura(int prLetras, int prPixels) { return prLetras * fTamLetraPadrao + prPixels; }

private:
  bool FAceitaVazio = false;
  bool FSomenteItensLista = false;
  TTypeComboBox_Padrao_KVT FTipoComboBoxKVT = tb_Nenhum_Combo_KVT;
};

}  // namespace escrita
