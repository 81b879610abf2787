#pragma once
// Headless data grid: shows the rows of a data-access object and lets the user select several of
// them. The program reads which rows were selected, in the order the user selected them.

#include <string>
#include <vector>

#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace escrita {

class TDAOFactory;

class TDBGrid : public TWinControl {
  KVT_CLASS(TDBGrid, TWinControl)
  explicit TDBGrid(TComponent* prOwner);
  ~TDBGrid() override;

  // The data-access object shown (handed, not owned; forgotten when it is freed). Changing it
  // clears the selection.
  TDAOFactory* DataSet() const { return FDataSet; }
  void SetDataSet(TDAOFactory* prDataSet);

  // Record numbers (1-based) of the rows selected, in selection order.
  const std::vector<int>& SelectedRows() const { return FSelectedRows; }
  // The user selects a row (a row already selected stays where it was in the order).
  void SelectRow(int prRecNo);
  void ClearSelection() { FSelectedRows.clear(); }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TDAOFactory* FDataSet = nullptr;
  std::vector<int> FSelectedRows;
};

// The framework's standard grid of the screens (the code tables fill the row it shows).
class TDBGrid_Padrao_KVT : public TDBGrid {
  KVT_CLASS(TDBGrid_Padrao_KVT, TDBGrid)
  using TDBGrid::TDBGrid;
};

// A column of the framework's grids: the column of the data set it shows.
class TColumnKVT : public TCollectionItem {
public:
  std::string FieldName;
  std::string Title;
  int Width = 0;
};

// What a grid hands to the hooks that prepare the editor of a cell and write its value back: the
// column being edited, the cell's value (read when the editor is made, written by the save) and
// whether the save wrote it.
class TDadosAlteracaoGrid : public TObject {
public:
  std::string FieldName;
  Variant Valor;
  bool Gravado = false;
};

}  // namespace escrita
