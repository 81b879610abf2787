#include "platform/kvt/controles/FieldsContainer.h"

#include "platform/kvt/dao/DAOFactory.h"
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

void TFieldsContainer::LoadFields() {
  if (!FDAO || !FDAO->Active() || FDAO->IsEmpty()) return;
  TFieldList& l = Fields();
  for (int i = 0; i < l.Count(); ++i) {
    TFieldListItems* it = l.Items(i);
    if (!it->Link || it->FieldName.empty()) continue;
    if (TField* f = FDAO->FindField(it->FieldName)) it->SetValueMod(f->AsVariant());
  }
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

void TFieldsContainer::AtualizaRegistrosHugeFile(const std::string& prCampo, const Variant& prValor, TLinkType prTipo) {
  if (!FDAO || prValor.IsNull()) return;
  // The import rows know integer links and plain values: a text goes as a plain value.
  FDAO->SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo == TLinkType::ltInteger ? ltInteger : ltNenhum);
}

void TFieldsContainer::EditFieldHugeFileForTpIntegracao(const std::string& prCampo, TControl* prControle,
                                                        TLinkType prTipo) {
  if (prTipo != TLinkType::ltInteger && prTipo != TLinkType::ltString) return;
  auto* wEdit = dynamic_cast<TCustomEdit*>(prControle);
  if (!wEdit) return;
  const std::string wTexto = Trim(wEdit->Text());
  if (wTexto.empty()) return;
  if (prTipo == TLinkType::ltString) {
    AtualizaRegistrosHugeFile(prCampo, Variant(wEdit->Text()), prTipo);
    return;
  }
  int wValor = 0;
  if (TryStrToInt(wTexto, wValor)) AtualizaRegistrosHugeFile(prCampo, Variant(wValor), prTipo);
}

}  // namespace escrita
