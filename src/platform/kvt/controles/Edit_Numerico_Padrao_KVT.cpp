#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TEdit_Numerico_Padrao_KVT::TEdit_Numerico_Padrao_KVT(TComponent* prOwner) : TEdit(prOwner) {}

Currency TEdit_Numerico_Padrao_KVT::GetValorCurr() const {
  Currency w;
  if (!Currency::TryParse(Text(), w)) return Currency();
  return w;
}

void TEdit_Numerico_Padrao_KVT::SetVale(Currency prValor) {
  SetText(FormatFloat(FDecimais > 0 ? "#,##0." + std::string(static_cast<size_t>(FDecimais), '0') : "#,##0", prValor));
}

void TEdit_Numerico_Padrao_KVT::SetValeSlAll(Currency prValor) {
  SetVale(prValor);
  SelectAll();
}

void TEdit_Numerico_Padrao_KVT::SetDoEnter() { DoEnter(); }

TEdit_Percentual_Padrao_KVT::TEdit_Percentual_Padrao_KVT(TComponent* prOwner) : TEdit_Numerico_Padrao_KVT(prOwner) {}

TEdit_Percentual_Padrao_KVT::~TEdit_Percentual_Padrao_KVT() { FEditVlrResultado = nullptr; }

void TEdit_Percentual_Padrao_KVT::SetEditVlrResultado(TEdit_Numerico_Padrao_KVT* prEdit) {
  FEditVlrResultado = prEdit;
  if (prEdit) prEdit->FreeNotification(this);
}

void TEdit_Percentual_Padrao_KVT::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit_Numerico_Padrao_KVT::Notification(prComponent, prOperation);
  if (prOperation == opRemove && FEditVlrResultado == prComponent) FEditVlrResultado = nullptr;
}

}  // namespace escrita
