#include "platform/kvt/controles/FieldsContainer.h"

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

void TFieldListItems::ClearFieldsMod() {
  if (auto* w = dynamic_cast<TCustomEdit*>(Link)) w->Clear();
}

TEdit_Codigo_Search_KVT* TFieldListItems::CreateCodigo_Search(TControl* prControle) {
  return dynamic_cast<TEdit_Codigo_Search_KVT*>(prControle);
}

TFieldListItems* TFieldList::Add() {
  FItens.push_back(FCria());
  return FItens.back().get();
}

TFieldListItems* TFieldList::FindByName(const std::string& prNome) const {
  const std::string w = UpperCase(prNome);
  for (const auto& i : FItens)
    if (UpperCase(i->Name) == w) return i.get();
  return nullptr;
}

TFieldListItems* TFieldList::FindByFieldName(const std::string& prCampo) const {
  const std::string w = UpperCase(prCampo);
  for (const auto& i : FItens)
    if (UpperCase(i->FieldName) == w) return i.get();
  return nullptr;
}

TFieldList& TFieldsContainer::Fields() {
  if (!FFields) FFields = FieldListCreate(this);
  return *FFields;
}

std::unique_ptr<TFieldList> TFieldsContainer::FieldListCreate(TComponent*) {
  return std::make_unique<TFieldList>([this] { return std::make_unique<TFieldListItems>(this); }, FGrid);
}

void TFieldsContainer::CreateAlterSearchDescendent(TControl*, TDadosAlteracaoGrid*, TControl*& prEditor, bool& prEditando) {
  prEditor = nullptr;
  prEditando = false;
  FEditorAtual = nullptr;
}

void TFieldsContainer::SaveAlterSearchDescendent(TComponent*, TDadosAlteracaoGrid*, TControl*) {}

}  // namespace escrita
