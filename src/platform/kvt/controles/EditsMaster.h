#pragma once
// The master controls of a code-search edit: the screen controls whose values restrict the codes
// the edit offers and accepts (the company of an entry, the date of a reference, the kind chosen in
// a combo box). Each item names the control, the table column it filters, the comparison and how
// the control's value is read. Controls are handed, not owned; a control freed before the edit
// leaves the collection (the edit forwards the notification).

#include <string>
#include <vector>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TControl;

// How the value of a master control is read: an integer text, a text, a reference month (YYYYMM of
// a date edit), a date, the key of a lookup combo's item, the item index of a combo box.
enum TDataTypeEditMaster : int { dtInteger, dtString, dtReferencia, dtData, dtComboLockup, dtComboBoxIndex };

// The kind of condition text GetSQLEditsMaster builds (one form: conditions appended to others).
enum TTipoSQLEditsMaster : int { tsNenhum };

class TCollectionItemsMultMaster {
public:
  TControl* EditMaster = nullptr;
  std::string NomeCampoTabela;  // "" : the item filters nothing by itself
  std::string Operador = "=";
  TDataTypeEditMaster DataType = dtInteger;

  // The control's value as its data type reads it; Null when the control is empty or its text does
  // not read as that type.
  Variant GetValor() const;
  // The control's text (an edit or a combo box; other controls give "").
  std::string GetTexto() const;
  // The control's value as an integer; 0 when it does not read as one.
  int GetValorInteger() const;
};

class TEditsMaster {
public:
  TCollectionItemsMultMaster& Add(TControl* prControl);
  int Count() const { return static_cast<int>(FItens.size()); }
  bool Vazio() const { return FItens.empty(); }
  // Raises std::out_of_range for an index outside the collection.
  const TCollectionItemsMultMaster& Items(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)); }
  TCollectionItemsMultMaster& Items(int prIndex) { return FItens.at(static_cast<size_t>(prIndex)); }
  void Clear() { FItens.clear(); }
  // Drops every item of that control.
  void Remove(const TControl* prControl);
  const std::vector<TCollectionItemsMultMaster>& Itens() const { return FItens; }

  // One condition per item that names a column, each beginning with " and ": the column, the
  // item's comparison and the control's value written as its type (a number, a quoted text, a
  // date). An item whose control is empty adds nothing; one whose text does not read as its type
  // adds a condition nothing meets (" and 1 = 0"), so a typed text never becomes SQL.
  TTextoSQL GetSQLEditsMaster(TTipoSQLEditsMaster prTipo = tsNenhum) const;
  // The conditions alone, joined by " and " (no leading connective); empty without conditions.
  TTextoSQL GetItensFiltro() const;

private:
  std::vector<TCollectionItemsMultMaster> FItens;
};

}  // namespace escrita
