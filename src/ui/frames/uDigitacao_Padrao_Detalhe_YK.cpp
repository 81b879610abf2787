#include "ui/frames/uDigitacao_Padrao_Detalhe_YK.h"

#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Date_Search.h"
#include "platform/kvt/controles/FieldsContainer.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/rtl/StrUtils.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_String_Apelido_YK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"
#include "ui/controls/uMaskEdit_YK.h"

namespace escrita {

bool TfrDigitacao_Padrao_Detalhe_YK::ValidaFieldsContainer(bool prItens) {
  if (ExistemInconsistencias(GetFieldsContainer())) return true;
  return prItens && ExistemInconsistencias(GetFieldsContainerItem());
}

bool TfrDigitacao_Padrao_Detalhe_YK::ValidaFieldsContainerItem() {
  return ExistemInconsistencias(GetFieldsContainerItem());
}

bool TfrDigitacao_Padrao_Detalhe_YK::ComponentRequerido(const TControl* prControle) const {
  auto* w = dynamic_cast<const TComboBox_YK*>(prControle);
  return w && w->TipoComboBox() == tbCondicoesPgto;
}

bool TfrDigitacao_Padrao_Detalhe_YK::ControleInconsistente(TControl* prControle) {
  TWinControl* wFoco = ActiveControl();
  auto wMoveu = [&] { return ActiveControl() != wFoco; };
  if (auto* w = dynamic_cast<TMaskEdit_Search_YK_NaturezaOperacao*>(prControle)) {
    w->ValidarCampo();
    if (w->GetInconsistente() || wMoveu()) return true;
    const std::string wCodigo = Trim(w->GetTextSemMask());
    return wCodigo.empty() || wCodigo == "0000000";
  }
  if (auto* w = dynamic_cast<TMaskEdit_Search*>(prControle)) {
    w->Search();
    return w->GetInconsistente() || wMoveu();
  }
  if (auto* w = dynamic_cast<TMaskEdit_Padrao_YK*>(prControle)) {
    w->ValidarCampo();
    return w->GetInconsistente() || wMoveu();
  }
  if (auto* w = dynamic_cast<TEdit_Codigo_Search_KVT*>(prControle)) {
    w->Search();
    return w->GetInconsistente() || wMoveu();
  }
  if (auto* w = dynamic_cast<TEdit_String_Apelido_YK*>(prControle)) {
    w->Search();
    return w->GetInconsistente() || wMoveu();
  }
  if (auto* w = dynamic_cast<TEdit_Date_Search*>(prControle)) {
    w->Search();
    return w->GetInconsistente() || wMoveu();
  }
  if (auto* w = dynamic_cast<TEdit_Date_Padrao_KVT*>(prControle)) {
    return (!Trim(w->GetTextoAnoMesDia()).empty() && !w->DataValida()) || wMoveu();
  }
  if (auto* w = dynamic_cast<TComboBox_Padrao_YK*>(prControle)) {
    const bool wAceito = w->fVerificaItem();
    return !wAceito || (w->ItemIndex() < 0 && !w->AceitaVazio()) || wMoveu();
  }
  if (auto* w = dynamic_cast<TComboBox_Loockup_Padrao_KVT*>(prControle)) {
    return !w->ValorValido() || wMoveu();
  }
  return false;
}

bool TfrDigitacao_Padrao_Detalhe_YK::ExistemInconsistencias(TFieldsContainer* prContainer) {
  if (!prContainer) return false;
  TFieldList& wCampos = prContainer->Fields();
  for (int i = 0; i < wCampos.Count(); ++i) {
    TFieldListItems* wItem = wCampos.Items(i);
    if (!wItem->Link) continue;
    if (!wItem->Requerido && !wItem->RequeridoAlteracao && !ComponentRequerido(wItem->Link)) continue;
    const std::string wNome = UpperCase(wItem->Name);
    if (wNome == "BDCHAVE" || wNome == "BDORDEM") continue;
    if (!ControleInconsistente(wItem->Link)) continue;
    if (auto* w = dynamic_cast<TWinControl*>(wItem->Link); w && w->CanFocus()) w->SetFocus();
    return true;
  }
  return false;
}

}  // namespace escrita
