#pragma once
// TDataSource: the link between a dataset and the datasets or controls that follow its current
// row (the master of a master-detail report). It owns nothing.

#include "platform/rtl/Component.h"

namespace escrita {

class TDataSource : public TComponent {
  KVT_CLASS(TDataSource, TComponent)

public:
  explicit TDataSource(TComponent* prOwner) : TComponent(prOwner) {}
  TComponent* GetDataSet() const { return FDataSet; }
  void SetDataSet(TComponent* prDataSet) { FDataSet = prDataSet; }

private:
  TComponent* FDataSet = nullptr;
};

}  // namespace escrita
