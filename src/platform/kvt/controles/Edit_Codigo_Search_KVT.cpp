#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

#include <algorithm>
#include <charconv>

#include "platform/rtl/StrUtils.h"

namespace escrita {

TEdit_Codigo_Search_KVT::TEdit_Codigo_Search_KVT(TComponent* prOwner) : TEdit(prOwner) {}

TEdit_Codigo_Search_KVT::~TEdit_Codigo_Search_KVT() { ClearMasterControls(); }

Variant TEdit_Codigo_Search_KVT::Valor() const {
  std::string w = Trim(Text());
  int wValor = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), wValor);
  if (w.empty() || ec != std::errc() || p != w.data() + w.size()) return Variant();
  return Variant(wValor);
}

int TEdit_Codigo_Search_KVT::GetCodigo() const {
  const Variant w = Valor();
  return w.IsNull() ? 0 : w.AsInteger();
}

void TEdit_Codigo_Search_KVT::SetValor(int prValor) { SetText(IntToStr(prValor)); }

void TEdit_Codigo_Search_KVT::AddMasterControl(TControl* prControl) {
  if (prControl == nullptr) return;
  FMasters.push_back(prControl);
  prControl->FreeNotification(this);
}

void TEdit_Codigo_Search_KVT::ClearMasterControls() {
  for (TControl* w : FMasters) w->RemoveFreeNotification(this);
  FMasters.clear();
}

std::string TEdit_Codigo_Search_KVT::GetTextoMaster(int prIndex) const {
  TControl* w = MasterControl(prIndex);
  if (auto* e = dynamic_cast<TCustomEdit*>(w)) return e->Text();
  if (auto* c = dynamic_cast<TComboBox*>(w)) return c->Text();
  return std::string();
}

void TEdit_Codigo_Search_KVT::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  std::erase_if(FMasters, [prComponent](TControl* w) { return static_cast<TComponent*>(w) == prComponent; });
}

std::vector<int> TEdit_Codigo_Search_KVT::GetListaSelecionados() const {
  if (FMultiplaSelecao) return FSelecionados;
  if (int w = GetCodigo(); w > 0) return {w};
  return {};
}

void TEdit_Codigo_Search_KVT::ExecutaSearch() {
  if (OnSearch) OnSearch(*this);
}

int TEdit_Codigo_Search_KVT::GetCodigoPlanoContasMestre() const {
  if (TemMasterControls())
    if (auto* wMestre = dynamic_cast<const TEdit_Codigo_Search_KVT*>(MasterControl(0)))
      return wMestre->GetCodigoPlanoContas();
  return FCodigoPlanoContas;
}

}  // namespace escrita
