#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TComboBox_Loockup_Padrao_KVT::TComboBox_Loockup_Padrao_KVT(TComponent* prOwner) : TComboBox(prOwner) {}

TComboBox_Loockup_Padrao_KVT::~TComboBox_Loockup_Padrao_KVT() = default;

TDescricaoLoockup& TComboBox_Loockup_Padrao_KVT::AddDescricao() { return FDescricoes.emplace_back(); }

void TComboBox_Loockup_Padrao_KVT::SetSomenteItensLista(bool prValor) {
  FSomenteItensLista = prValor;
  SetStyle(prValor ? csDropDownList : csDropDown);
}

void TComboBox_Loockup_Padrao_KVT::CarregaLista() {
  if (FTableName.empty()) throw Exception("Tabela da lista não informada no campo " + Name() + ".");
  if (FDescricoes.empty()) throw Exception("Campo de descrição da lista não informado no campo " + Name() + ".");
  FDAO.reset(TDAOFactory::Create(nullptr, "dmYKConsulta", "tb" + FTableName, FTableName, 0, tpTable, ""));
  if (OnSelectComboLookup) {
    OnSelectComboLookup(this, FDAO.get());
  } else {
    TTextoSQL w("select * from ");
    w.Identificador(FTableName);
    FDAO->CommandText(w.Texto());
  }
  Clear();
  FChaves.clear();
  FDAO->First();
  while (!FDAO->Eof()) {
    std::string wTexto;
    for (const TDescricaoLoockup& d : FDescricoes) {
      if (!wTexto.empty()) wTexto += d.Separador;
      wTexto += FDAO->FieldByName(d.FieldName).AsString();
    }
    AddItemChave(wTexto, FKeyField.empty() ? Variant() : FDAO->FieldByName(FKeyField).AsVariant());
    FDAO->Next();
  }
}

void TComboBox_Loockup_Padrao_KVT::AddItemChave(const std::string& prTexto, const Variant& prChave) {
  // Items added without a key (AddItem) get none, so keys stay aligned with the items.
  FChaves.resize(static_cast<size_t>(Items()->Count()));
  AddItem(prTexto, nullptr);
  FChaves.push_back(prChave);
}

Variant TComboBox_Loockup_Padrao_KVT::GetKeyValue() const {
  const int i = ItemIndex();
  if (i < 0 || i >= Items()->Count() || static_cast<size_t>(i) >= FChaves.size()) return Variant();
  return FChaves[static_cast<size_t>(i)];
}

void TComboBox_Loockup_Padrao_KVT::SetKeyValue(const Variant& prChave) {
  if (!prChave.IsNull()) {
    for (size_t i = 0; i < FChaves.size() && static_cast<int>(i) < Items()->Count(); ++i) {
      if (!FChaves[i].IsNull() && FChaves[i] == prChave) {
        SetItemIndex(static_cast<int>(i));
        return;
      }
    }
  }
  SetItemIndex(-1);
}

bool TComboBox_Loockup_Padrao_KVT::ValorValido() const { return ItemIndex() >= 0 || (FAceitaVazio && Text().empty()); }

}  // namespace escrita
