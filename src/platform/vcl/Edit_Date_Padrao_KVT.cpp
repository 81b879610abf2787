#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

int TEdit_Date_Padrao_KVT::GetData_AnoMesBD() const {
  TDateTime w = GetData();
  if (w.IsEmpty()) return 0;
  int a, m, d;
  DecodeDate(w, a, m, d);
  return a * 100 + m;
}

}  // namespace escrita
