#include "platform/kvt/controles/EditsMaster.h"

#include <algorithm>

#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace EditsMaster_ {

// The comparison of an item written as program text; an unknown operator compares for equality.
void Operador(TTextoSQL& prSQL, const std::string& prOperador) {
  const std::string w = UpperCase(Trim(prOperador));
  if (w == "<>") prSQL << " <> ";
  else if (w == "<") prSQL << " < ";
  else if (w == ">") prSQL << " > ";
  else if (w == "<=") prSQL << " <= ";
  else if (w == ">=") prSQL << " >= ";
  else if (w == "LIKE") prSQL << " like ";
  else prSQL << " = ";
}

// The condition of one item (without connective); empty when the control holds nothing.
TTextoSQL Condicao(const TCollectionItemsMultMaster& prItem) {
  TTextoSQL w;
  if (prItem.NomeCampoTabela.empty() || !prItem.EditMaster) return w;
  if (prItem.DataType != dtComboBoxIndex && prItem.DataType != dtComboLockup && Trim(prItem.GetTexto()).empty())
    return w;
  const Variant v = prItem.GetValor();
  if (v.IsNull()) {
    if (prItem.DataType == dtComboBoxIndex || prItem.DataType == dtComboLockup) return w;
    w << "1 = 0";
    return w;
  }
  w.Identificador(prItem.NomeCampoTabela);
  Operador(w, prItem.Operador);
  switch (prItem.DataType) {
    case dtString: w.Literal(v.AsString()); break;
    case dtData: w.Data(v.AsDateTime()); break;
    case dtComboLockup:
      if (v.VarType() == TVarType::Integer) w << v.AsInt64();
      else w.Literal(v.AsString());
      break;
    default: w << v.AsInt64(); break;
  }
  return w;
}

}  // namespace EditsMaster_

using namespace EditsMaster_;

std::string TCollectionItemsMultMaster::GetTexto() const {
  if (auto* e = dynamic_cast<TCustomEdit*>(EditMaster)) return e->Text();
  if (auto* c = dynamic_cast<TComboBox*>(EditMaster)) return c->Text();
  return std::string();
}

Variant TCollectionItemsMultMaster::GetValor() const {
  switch (DataType) {
    case dtComboBoxIndex:
      if (auto* c = dynamic_cast<TComboBox*>(EditMaster); c && c->ItemIndex() >= 0) return Variant(c->ItemIndex());
      return Variant();
    case dtComboLockup:
      if (auto* c = dynamic_cast<TComboBox_Loockup_Padrao_KVT*>(EditMaster)) return c->GetKeyValue();
      return Variant();
    case dtReferencia:
      if (auto* d = dynamic_cast<TEdit_Date_Padrao_KVT*>(EditMaster); d && d->GetData_AnoMesBD() > 0)
        return Variant(d->GetData_AnoMesBD());
      return Variant();
    case dtData:
      if (auto* d = dynamic_cast<TEdit_Date_Padrao_KVT*>(EditMaster); d && d->DataValida())
        return Variant(d->GetDataTexto());
      return Variant();
    case dtString: {
      std::string w = Trim(GetTexto());
      return w.empty() ? Variant() : Variant(w);
    }
    case dtInteger:
    default: {
      int64_t w = 0;
      if (!TryStrToInt64(Trim(GetTexto()), w)) return Variant();
      return Variant(static_cast<long long>(w));
    }
  }
}

int TCollectionItemsMultMaster::GetValorInteger() const {
  const Variant w = GetValor();
  if (w.VarType() != TVarType::Integer) return 0;
  return static_cast<int>(w.AsInt64());
}

TCollectionItemsMultMaster& TEditsMaster::Add(TControl* prControl) {
  FItens.emplace_back();
  FItens.back().EditMaster = prControl;
  return FItens.back();
}

void TEditsMaster::Remove(const TControl* prControl) {
  std::erase_if(FItens, [prControl](const TCollectionItemsMultMaster& w) { return w.EditMaster == prControl; });
}

TTextoSQL TEditsMaster::GetSQLEditsMaster(TTipoSQLEditsMaster) const {
  TTextoSQL w;
  for (const auto& i : FItens) {
    TTextoSQL c = Condicao(i);
    if (c.Vazio()) continue;
    w << " and " << c;
  }
  return w;
}

TTextoSQL TEditsMaster::GetItensFiltro() const {
  TTextoSQL w;
  for (const auto& i : FItens) {
    TTextoSQL c = Condicao(i);
    if (c.Vazio()) continue;
    if (!w.Vazio()) w << " and ";
    w << c;
  }
  return w;
}

}  // namespace escrita
