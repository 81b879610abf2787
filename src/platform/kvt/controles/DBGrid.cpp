#include "platform/kvt/controles/DBGrid.h"

#include <algorithm>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

TDBGrid::TDBGrid(TComponent* prOwner) : TWinControl(prOwner) {}

TDBGrid::~TDBGrid() { SetDataSet(nullptr); }

void TDBGrid::SetDataSet(TDAOFactory* prDataSet) {
  if (prDataSet == FDataSet) return;
  if (FDataSet) {
    FDataSet->RemoveFreeNotification(this);
    RemoveFreeNotification(FDataSet);
  }
  FDataSet = prDataSet;
  FSelectedRows.clear();
  if (FDataSet) FDataSet->FreeNotification(this);
}

void TDBGrid::SelectRow(int prRecNo) {
  if (prRecNo <= 0) return;
  if (std::find(FSelectedRows.begin(), FSelectedRows.end(), prRecNo) == FSelectedRows.end())
    FSelectedRows.push_back(prRecNo);
}

void TDBGrid::Notification(TComponent* prComponent, TOperation prOperation) {
  TWinControl::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDataSet) {
    FDataSet = nullptr;
    FSelectedRows.clear();
  }
}

}  // namespace escrita
