#pragma once
// The framework's date edit: a date edit that also answers its month as a reference.

#include "platform/vcl/uEditData.h"

namespace escrita {

class TEdit_Date_Padrao_KVT : public TEditData {
  KVT_CLASS(TEdit_Date_Padrao_KVT, TEditData)
  using TEditData::TEditData;

  // The year and month of the date as a reference YYYYMM; 0 when the text is not a date.
  int GetData_AnoMesBD() const;
};

}  // namespace escrita
