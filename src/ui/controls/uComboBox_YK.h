#pragma once
// Combo boxes of the module.
// - TComboBox_Padrao_YK: the framework's combo box with a check on exit that a typed text is one of
//   the items (when the user may type into the box).
// - TComboBox_YK: offers a fixed list chosen by its TipoComboBox, sized for it (managers read the
//   item index as the enumerated value and select an item by index). Its list type and the
//   framework's own list type exclude each other.
// - TComboBox_YK_Modelo: the fiscal document models of entries, exits or both.
// - TComboBox_Loockup_Padrao_YK: the lookup combo whose items carry the keys of a table (managers
//   read the selected item's key, Null when nothing is selected, and select an item by key).
// TComboBox_YK and TComboBox_Loockup_Padrao_YK can be created by class name.

#include <initializer_list>
#include <string>

#include "core/uYKTypes.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"

namespace escrita {

class TComboBox_Padrao_YK : public TComboBox_Padrao_KVT {
  KVT_CLASS(TComboBox_Padrao_YK, TComboBox_Padrao_KVT)

public:
  explicit TComboBox_Padrao_YK(TComponent* prOwner) : TComboBox_Padrao_KVT(prOwner) {}

  // Whether the user may type into the box: a drop-down with an edit part when true, a drop-down
  // list (no typing) when false.
  bool AceitaDigitarItem() const { return FAceitaDigitarItem; }
  void SetAceitaDigitarItem(bool prValor);

  // Selects the first item equal to prTexto without regard to case; none when no item is.
  using TComboBox_Padrao_KVT::SetItemIndex;
  virtual void SetItemIndex(const std::string& prTexto);

  // prItem is one of the items (whole item, without regard to case).
  virtual bool fVerificaItemNaLista(const std::string& prItem) const;
  // The text the box holds may be kept: true when typing is not allowed or the box was left with
  // Escape; otherwise a text that is not an item is refused unless empty choices are accepted. A
  // refusal shows "Este item não está na lista, por favor verifique.", selects the text and takes
  // the focus back.
  virtual bool fVerificaItem();

  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  // The exit runs only when the text passes the check.
  void DoExit() override;
  // The refusal: message, text selected, focus back in the box.
  void RecusaItem();

  bool FEscape = false;

private:
  bool FAceitaDigitarItem = false;
};

class TComboBox_YK : public TComboBox_Padrao_YK {
  KVT_CLASS(TComboBox_YK, TComboBox_Padrao_YK)

public:
  explicit TComboBox_YK(TComponent* prOwner) : TComboBox_Padrao_YK(prOwner) {}

  TTypeComboBox_YK TipoComboBox() const { return FTipoComboBox; }
  // Stores the type, fills its list (the captions of an enumeration in value order, so that the
  // item index is the value, or a short fixed list) and sizes the box for it; the framework's list
  // type goes back to none. tb_Nenhum_Combo_YK empties the list and the text; a type without list
  // keeps the items the box has; a type without a width of its own keeps the width.
  void SetTipoComboBox(TTypeComboBox_YK prTipo);
  // The framework's list type; TipoComboBox goes back to tb_Nenhum_Combo_YK.
  void SetTipoComboBoxKVT(TTypeComboBox_Padrao_KVT prTipo) override;

  // As the base, except that accepting empty choices excuses only an empty text, never a text that
  // is not an item.
  bool fVerificaItem() override;
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  void DoExit() override;

private:
  void Itens(std::initializer_list<const char*> prItens);
  void PreencheLista(TTypeComboBox_YK prTipo);

  TTypeComboBox_YK FTipoComboBox = tb_Nenhum_Combo_YK;
  bool FEscapeYK = false;
};

// Fiscal document model numbers.
class TComboBox_YK_Modelo : public TComboBox_Padrao_YK {
  KVT_CLASS(TComboBox_YK_Modelo, TComboBox_Padrao_YK)

public:
  // Five letters wide, two characters at most.
  explicit TComboBox_YK_Modelo(TComponent* prOwner);

  int MaxLength() const { return FMaxLength; }

  TTipoMovComboBoxModelo TipoLancamento() const { return FTipoLancamento; }
  void SetTipoLancamento(TTipoMovComboBoxModelo prTipo) { FTipoLancamento = prTipo; }

  // Fills the list by TipoLancamento: none -> both directions, entries, exits; services leave the
  // list as it is. Runs when the box is placed on a screen.
  void SetModelos();
  // Each empties the list, adds a blank item when empty choices are accepted, then the models.
  void SetItensAmbos();
  void SetItensEntrada();
  void SetItensSaida();

  // The model chosen: 0 when the text is blank. Raises when the text is not a number.
  int GetModelo() const;
  // The text, "0" when blank.
  std::string GetText() const;

  void SetParent(TWinControl* prParent) override;

private:
  void Modelos(bool prComSaidas);

  int FMaxLength = 2;
  TTipoMovComboBoxModelo FTipoLancamento = tmNenhum;
};

class TComboBox_Loockup_Padrao_YK : public TComboBox_Loockup_Padrao_KVT {
  KVT_CLASS(TComboBox_Loockup_Padrao_YK, TComboBox_Loockup_Padrao_KVT)

public:
  explicit TComboBox_Loockup_Padrao_YK(TComponent* prOwner) : TComboBox_Loockup_Padrao_KVT(prOwner) {}

  // Stored for the screens that read it; nothing else.
  TTipoMovComboBoxModelo TipoLancamento() const { return FTipoLancamento; }
  void SetTipoLancamento(TTipoMovComboBoxModelo prTipo) { FTipoLancamento = prTipo; }

private:
  TTipoMovComboBoxModelo FTipoLancamento = tmNenhum;
};

}  // namespace escrita
