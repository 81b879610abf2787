#include "ui/controls/uUtilGeradorYK.h"

#include "core/uConstsYK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uEdit_Date_Search_YK.h"
#include "ui/controls/uEdit_Serie.h"
#include "ui/controls/uEdit_String_Apelido_YK.h"
#include "ui/controls/uFieldsContainerYK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"

namespace escrita {

std::string GetSiglaEstado(TEstado prEstado) {
  const auto i = static_cast<size_t>(prEstado);
  return i < C_ESTADOS.size() ? std::string(C_ESTADOS[i]) : std::string();
}

TControl* fGetComponentTipoLinkMod(TFieldListItems* prItem, TComponent* prOwner, int prTop, int prLeft,
                                   TWinControl* prParent) {
  auto* wItem = dynamic_cast<TFieldListItemsYK*>(prItem);
  const TLinkTypeYK wTipo = wItem ? wItem->TipoLinkYK() : ltNenhumYK;
  const std::string wSufixo = prItem && prItem->Name.size() > 2 ? prItem->Name.substr(2) : std::string();
  TControl* w = nullptr;
  std::string wPrefixo = "ed";
  switch (wTipo) {
    case ltIntegerSearchYK: {
      auto* e = new TEdit_Codigo_Search_YK(prOwner);
      e->SetMaxLength(6);
      w = e;
      break;
    }
    case ltReferenciaSearchYK: {
      auto* e = new TEdit_Date_Search_YK(prOwner);
      e->SetReferencia(true);
      w = e;
      break;
    }
    case ltMask_NatOp: {
      auto* e = new TMaskEdit_Search_YK_NaturezaOperacao(prOwner);
      e->SetEditMask("9.999-999;1; ");
      e->SetMaxLength(9);
      e->SetWidth(TComboBox_Padrao_KVT::Largura(static_cast<int>(e->EditMask().size()) - 3, 0));
      w = e;
      break;
    }
    case ltCombo_Modelo: {
      auto* c = new TComboBox_YK_Modelo(prOwner);
      c->SetWidth(40);
      wPrefixo = "cb";
      w = c;
      break;
    }
    case ltEspecie: {
      auto* e = new TEdit_Especie(prOwner);
      e->SetMaxLength(e->Tamanho());
      e->SetAceitaVazio(false);
      w = e;
      break;
    }
    case ltSerie: {
      auto* e = new TEdit_Serie(prOwner);
      e->SetMaxLength(e->Tamanho());
      e->SetAceitaVazio(true);
      w = e;
      break;
    }
    case ltApelido_YK: {
      auto* e = new TEdit_String_Apelido_YK(prOwner);
      e->SetMaxLength(20);
      e->SetTamanho(20);
      e->SetAceitaVazio(false);
      w = e;
      break;
    }
    case ltComboBox_YK: {
      auto* c = new TComboBox_YK(prOwner);
      c->SetWidth(80);
      c->SetAceitaDigitarItem(true);
      wPrefixo = "cb";
      w = c;
      break;
    }
    default:
      DlgInfOk("TipoLinkYK não selecionado.");
      return nullptr;
  }
  w->SetLeft(prLeft);
  w->SetTop(prTop + 14);
  if (prParent) w->SetParent(prParent);
  w->SetName(wPrefixo + wSufixo);
  return w;
}

void SetItemsComboTable(TComboBox* prCombo, const TStrings* prLista) {
  if (!prCombo) return;
  prCombo->Items()->Clear();
  if (!prLista) return;
  for (int i = 0; i < prLista->Count(); ++i)
    if (prLista->Strings(i).compare(0, 4, "OKA_") == 0) prCombo->Items()->Add(prLista->Strings(i));
}

std::string SetMaskNaturezaOperacao(const std::string& prValor) {
  const std::string t = prValor;
  auto wParte = [&t](size_t prInicio, size_t prTamanho) {
    return prInicio < t.size() ? t.substr(prInicio, prTamanho) : std::string();
  };
  return Trim(wParte(0, 1) + "." + wParte(1, 3) + "-" + wParte(4, 3));
}

}  // namespace escrita
