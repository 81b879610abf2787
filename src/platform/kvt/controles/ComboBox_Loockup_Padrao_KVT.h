#pragma once
// The lookup combo box of the framework: a list of rows of one table, each shown by the text of
// its description columns. Before it loads its list it hands its consultation object to
// OnSelectComboLookup, which opens the query of the rows to offer (the whole table when no handler
// is set).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// One description column shown in the list.
struct TDescricaoLoockup {
  std::string FieldName;
  TFieldType FieldType = ftString;
  int Width = 0;                  // characters shown in the drop-down list
  std::string Separador = " - ";  // written before this column's text when another precedes it
};

class TComboBox_Loockup_Padrao_KVT : public TComboBox {
  KVT_CLASS(TComboBox_Loockup_Padrao_KVT, TComboBox)

public:
  // Opens on prDAOFactory the rows the combo offers.
  using TSelectComboLookupEvent = std::function<void(TComponent* prSender, TDAOFactory* prDAOFactory)>;

  explicit TComboBox_Loockup_Padrao_KVT(TComponent* prOwner);
  ~TComboBox_Loockup_Padrao_KVT() override;

  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& prTableName) { FTableName = prTableName; }

  // The description columns, in the order they are shown (joined by " - ").
  TDescricaoLoockup& AddDescricao();
  const std::vector<TDescricaoLoockup>& Descricoes() const { return FDescricoes; }

  // Only listed items are accepted (the box has no free edit part).
  bool SomenteItensLista() const { return FSomenteItensLista; }
  void SetSomenteItensLista(bool prValor);
  // An empty value is accepted when the user leaves the box.
  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

  TSelectComboLookupEvent OnSelectComboLookup;

  // Loads the list: the consultation object (table TableName on "dmYKConsulta") is opened by
  // OnSelectComboLookup, or on the whole table; one item per row, in the order of the rows.
  // Raises Exception when no table or description column was set.
  void CarregaLista();
  // The consultation object of the last load (nullptr before the first); its rows follow the items.
  TDAOFactory* DAOLoockup() const { return FDAO.get(); }

  // The key column of the rows (empty: items carry no key). Each item loaded by CarregaLista keeps
  // its row's key; AddItemChave adds an item with its key by hand.
  const std::string& KeyField() const { return FKeyField; }
  void SetKeyField(const std::string& prCampo) { FKeyField = prCampo; }
  void AddItemChave(const std::string& prTexto, const Variant& prChave);
  // The key of the selected item; Null when nothing is selected or the item has no key.
  Variant GetKeyValue() const;
  // Selects the item of key prChave; a Null or unknown key leaves nothing selected.
  void SetKeyValue(const Variant& prChave);

  // The value the box holds as the user left it is acceptable: an item is chosen, or nothing is
  // chosen and empty values are accepted.
  bool ValorValido() const;

private:
  std::string FTableName;
  std::vector<TDescricaoLoockup> FDescricoes;
  bool FSomenteItensLista = false;
  bool FAceitaVazio = true;
  std::unique_ptr<TDAOFactory> FDAO;
  std::string FKeyField;
  std::vector<Variant> FChaves;  // one per item, in item order
};

}  // namespace escrita
