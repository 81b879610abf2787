#include "platform/vcl/Edit_Codigo_Search_KVT.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

Variant TEdit_Codigo_Search_KVT::Valor() const {
  int w = 0;
  if (!TryStrToInt(Trim(Text()), w)) return Variant();
  return Variant(w);
}

int TEdit_Codigo_Search_KVT::GetValorInt() const {
  Variant w = Valor();
  return w.IsNull() ? 0 : w.AsInteger();
}

void TEdit_Codigo_Search_KVT::SetValor(int prValor) { SetText(IntToStr(prValor)); }

}  // namespace escrita
