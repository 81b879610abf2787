#include "ui/controls/uFieldsContainerYK.h"

#include <exception>
#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Classificacao_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uEdit_Date_Search_YK.h"
#include "ui/controls/uEdit_Serie.h"
#include "ui/controls/uEdit_String_Apelido_YK.h"
#include "ui/controls/uMaskEdit_Search_Padrao_YK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"
#include "ui/controls/uMaskEdit_YK.h"

namespace escrita {

namespace uFieldsContainerYK_ {

std::string Digitos(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

// The nature code of a text: its digits as a number, Null when it has none.
Variant NaturezaDoTexto(const std::string& prTexto) {
  const std::string w = Digitos(prTexto);
  return w.empty() ? Variant() : Variant(static_cast<int>(std::stol(w)));
}

bool NaturezaDeRendimento(TTypeCodeYK prTipo) { return prTipo == tcNatBCPISCOFINS || prTipo == tcNatRec; }

// Registry types whose in-grid value the module's save leaves to the framework.
bool SemGravacaoPropria(TTypeCodeYK prTipo) {
  return prTipo == tcInfCom || prTipo == tcTIPODOCCARGA || prTipo == tcConfGIAMGIXCampo || prTipo == tcConfDAMEFQuadro;
}

int ReferenciaDe(const Variant& prValor) { return prValor.IsNull() ? 0 : prValor.AsInteger(); }

}  // namespace uFieldsContainerYK_

bool TipoCodigoEditavelNaGrade(TTypeCodeYK prTipo) {
  switch (prTipo) {
 case tcGrafica: case tcProdPauta: case tcDIFB_TIPI: case tcObservacao: case tcReducaoBCIcms: case tcLancamentoOutrasReceitas: 
 case tcClasseVencimento: case tcConfIPI: case tcConfIPIQuadro: case tcConfIPICampo: case tcConfIRLP: case tcConfIRLPQuadro: 
 case tcConfIRLPCampo: case tcConfDIME: case tcConfDIMEQuadro: case tcConfDIMECampo: case tcConfDIMECampoQ12: case tcConfDIMECampoQ46: 
 case tcProdutos: case tcConfCIAP: case tcConfCIAPQuadro: case tcConfCIAPCampo: case tcConfICMSSPED: case tcConfICMSSPEDQuadro: 
 case tcConfICMSSPEDCampo: case tcConfDACON: case tcConfDACONQuadro: case tcConfDACONCampo: case tcCST: case tcCFPS: case tcMovimentoEntrada: 
 case tcMovimentoSaida: case tcMovimentoServico: case tcMovimentoEntradaItens: case tcMovimentoSaidaItens: 
 case tcMovimentoServicoItens: case tcCTRSaida: case tcInfCom: case tcCADOREC: case tcCODCTA: case tcMOVINFCOM: case tcMovProRef: case tcGrupoTensao: 
 case tcContaEneAguaGas: case tcDocARef: case tcMovSaiLocCol: case tcTipoSerTF: case tcMovDocFRef: case tcMovTerminalFaturado: case tcMovCupRef: 
 case tcMaqMRC: case tcLanC590: case tcMovProduto: case tcComplConD120: case tcOpMedC173: case tcLanObsC195: case tcTabClassEneTel: 
 case tcTabCodAjuste: case tcLanCodAjuC197: case tcMovEntOpImp: case tcLanReducaoZ: case tcLanDocECF: case tcTabSeloIPI: case tcTabClasseIPI: 
 case tcTabTipoTran: case tcLanItensServTransp: case tcLanItemDocECF: case tcLanRedZC490: case tcLanD160CargaTrans: case tcLanD162DocFis: 
 case tcTabCodPos: case tcLanInventario: case tcLanAJUICMSE111: case tcLanAJUICMSSTE220: case tcTabAjusteICMS: case tcTabAjusteICMSST: 
 case tcLanAJUICMSE112: case tcLanAJUICMSSTE230: case tcLanAJUICMSE113: case tcLanAJUICMSSTE240: case tcLanAJUICMSE115: 
 case tcLanAJUICMSE116: case tcLanAJUICMSSTE250: case tcTabCodICMSRec: case tcLanDIMEGERREGESP: case tcTabOrigRegEsp: 
 case tcLanOcorrenciasDCIP: case tcTabOrigPagtoImp: case tcTabItemDebEsp: case tcLanDIMEGERDEBESP: case tcLanDIMEGERPAGTOIMP: 
 case tcTabelaDocumentosFiscais: case tcTabDocFisC113: case tcTabDocFisC114: case tcTabDocFisC460: case tcConfSimplesNacionalQuadros: 
 case tcTabAtividadesSimplesNacional: case tcConfSimplesNacional: case tcTabSimplesNacForm: case tcTabSimplesFaixaComercio: 
 case tcTabSimplesFaixaIndustria: case tcTabSimplesFaixaServicoIII: case tcTabSimplesFaixaServicoIV: case tcConfAtivoForm: 
 case tcTabLocPreSer: case tcTipoSitEspDIPJ: case tcTipoQualifDIPJ: case tcTipoApurIRPJ_CSLL: case tcTipoRegEspST: case tcEstimativaFixa: 
 case tcConfGIASP: case tcConfGIASPQuadro: case tcConfGIASPCampo: case tcVincTotGIASP: case tcVincTotDimeSC: case tcVincTotPis: 
 case tcVincTotCofins: case tcConfGIAES: case tcConfGIAESQuadro: case tcConfGIAESCampo: case tcVincTotGIAES: case tcVincTotIPI: 
 case tcVincTotIRLP: case tcConfGIAMG: case tcConfGIAMGQuadro: case tcConfGIAMGCampo: case tcVincTotGIAMG: case tcConfGIAMS: 
 case tcConfGIAMSQuadro: case tcConfGIAMSCampo: case tcVincTotGIAMS: case tcConfGIAMT: case tcConfGIAMTQuadro: case tcConfGIAMTCampo: 
 case tcVincTotGIAMT: case tcConfGIAPR: case tcConfGIAPRQuadro: case tcConfGIAPRCampo: case tcVincTotGIAPR: case tcConfGIARJ: 
 case tcConfGIARJQuadro: case tcConfGIARJCampo: case tcVincTotGIARJ: case tcConfGIARN: case tcConfGIARNQuadro: case tcConfGIARNCampo: 
 case tcVincTotGIARN: case tcConfGIARS: case tcConfGIARSQuadro: case tcConfGIARSCampo: case tcVincTotGIARS: case tcConfGIARO: 
 case tcConfGIAROQuadro: case tcConfGIAROCampo: case tcVincTotGIARO: case tcTIPODOCCARGA: case tcNatBCPISCOFINS: case tcLanD590: case tcNatRec: 
 case tcISSIPM: case tcLancamentoAjusteEFD: case tcLancExclusaoAjusteEFD: case tcConfGIAMGIXCampo: case tcConfDAMEFQuadro: 
 case tcConfDAMEFCampo: case tcLanObsD195: case tcLanCodAjuD197: case tcComTelCom: case tcInfCompPorEmp: case tcConfTabInfAD52: 
 case tcLancSocCoopM211M611: case tcLancAjuContM220M620: case tcLancDedDiversasF700: case tcLancM300M700: case tcLancM230M630: 
 case tcLancCreditoEstoqueF150: case tcVincTotSPED: case tcVincTotSPEDContasContab: case tcISSTHEMA: case tcedLanEspDespIngresso: 
 case tcConfGIATO: case tcConfGIATOQuadro: case tcConfGIATOCampo: case tcVincTotGIATO:
      return true;
    default:
      return false;
  }
}

// ---- TFieldListItemsYK ------------------------------------------------------------------------

void TFieldListItemsYK::SetTipoLink(TLinkType prValor) {
  TFieldListItems::SetTipoLink(prValor);
  if (prValor != TLinkType::ltNenhum) FTipoLinkYK = ltNenhumYK;
}

void TFieldListItemsYK::SetTipoLinkYK(TLinkTypeYK prValor) {
  FTipoLinkYK = prValor;
  if (prValor != ltNenhumYK) TFieldListItems::SetTipoLink(TLinkType::ltNenhum);
}

void TFieldListItemsYK::SetTypeCodeYK(TTypeCodeYK prValor) {
  FTypeCodeYK = prValor;
  if (prValor != tcNenhum_Codigo) {
    TFieldListItems::SetTipoLink(TLinkType::ltNenhum);
    SetTipoSearch(tcNenhum);
  }
}

void TFieldListItemsYK::ClearFieldsMod() {
  TFieldListItems::ClearFieldsMod();
  switch (FTipoLinkYK) {
    case ltIntegerSearchYK:
    case ltStringSearchYK:
    case ltReferenciaSearchYK:
    case ltMaskYK:
    case ltMask_NatOp:
    case ltEspecie:
    case ltSerie:
    case ltApelido_YK:
    case ltClassificacaoYK:
      if (auto* w = dynamic_cast<TCustomEdit*>(Link)) w->Clear();
      break;
    case ltCombo_Modelo:
      if (auto* w = dynamic_cast<TComboBox*>(Link)) {
        w->SetItemIndex(-1);
        w->SetText("");
      }
      break;
    default:
      break;
  }
}

TEdit_Codigo_Search_KVT* TFieldListItemsYK::CreateCodigo_Search(TControl* prControle) {
  if (auto* w = dynamic_cast<TEdit_Codigo_Search_KVT*>(prControle)) return TFieldListItems::CreateCodigo_Search(w);
  if (!prControle) return nullptr;
  auto* w = new TEdit_Codigo_Search_YK(prControle);
  w->SetVisible(false);
  int wTipo = 0;
  if (auto* wNat = dynamic_cast<TEdit_Codigo_Search_KVT*>(prControle)) wTipo = wNat->TipoCodigo();
  w->SetTipoCodigo(wTipo);
  if (prControle->Parent()) w->SetParent(prControle->Parent());
  return w;
}

Variant TFieldListItemsYK::GetValueMod() {
  using namespace uFieldsContainerYK_;
  switch (FTipoLinkYK) {
    case ltIntegerSearchYK:
      if (auto* w = dynamic_cast<TEdit_Codigo_Search_KVT*>(Link)) return w->Valor();
      break;
    case ltReferenciaSearchYK:
      if (auto* w = dynamic_cast<TEdit_Date_Padrao_KVT*>(Link)) return Variant(w->GetData_AnoMesBD());
      break;
    case ltMaskYK:
      if (auto* w = dynamic_cast<TCustomEdit*>(Link)) return Variant(w->Text());
      break;
    case ltMask_NatOp:
      if (auto* w = dynamic_cast<TMaskEdit_Search_YK_NaturezaOperacao*>(Link)) {
        const std::string wTexto = Trim(w->GetTextSemMask());
        if (!wTexto.empty()) return Variant(wTexto);
        return w->AceitaVazio() ? Variant() : Variant(0);
      }
      break;
    case ltCombo_Modelo:
      if (auto* w = dynamic_cast<TComboBox*>(Link)) return Variant(w->Text().empty() ? std::string("0") : w->Text());
      break;
    case ltEspecie:
    case ltSerie:
    case ltApelido_YK:
      if (auto* w = dynamic_cast<TCustomEdit*>(Link)) return Variant(w->Text());
      break;
    case ltComboBox_YK:
      if (auto* w = dynamic_cast<TComboBox*>(Link)) return Variant(w->ItemIndex());
      break;
    case ltClassificacaoYK:
      if (auto* w = dynamic_cast<TEdit_Classificacao_YK*>(Link)) return Variant(w->getClassificacao());
      break;
    default:
      break;
  }
  return Variant();
}

void TFieldListItemsYK::SetValueMod(const Variant& prValor) {
  using namespace uFieldsContainerYK_;
  switch (FTipoLinkYK) {
    case ltIntegerSearchYK:
      if (auto* w = dynamic_cast<TEdit_Codigo_Search_KVT*>(Link)) {
        auto* wYK = dynamic_cast<TEdit_Codigo_Search_YK*>(w);
        if (!prValor.IsNull()) {
          w->SetValor(prValor.AsInteger());
          if (wYK) {
            if (wYK->Panel()) wYK->Panel()->SetCaption("");
            wYK->Search();  // the panel shows the description
          }
        } else if (!w->MultiplaSelecao() || w->Selecionados().empty()) {
          w->Clear();
          if (wYK && wYK->Panel()) wYK->Panel()->SetCaption("");
        }
      }
      break;
    case ltReferenciaSearchYK:
      if (auto* w = dynamic_cast<TEdit_Date_Padrao_KVT*>(Link)) w->SetData_AnoMesBD(ReferenciaDe(prValor));
      break;
    case ltMaskYK:
      if (auto* w = dynamic_cast<TCustomEdit*>(Link); w && !prValor.IsNull()) w->SetText(prValor.AsString());
      break;
    case ltMask_NatOp:
      if (auto* w = dynamic_cast<TMaskEdit_Search_YK_NaturezaOperacao*>(Link)) {
        if (!prValor.IsNull()) {
          w->SetText(prValor.AsString());
          w->Search();
        } else if (w->AceitaVazio()) {
          w->Clear();
        }
      }
      break;
    case ltCombo_Modelo:
    case ltEspecie:
    case ltSerie:
      if (auto* w = dynamic_cast<TComboBox*>(Link))
        w->SetText(prValor.IsNull() ? std::string() : prValor.AsString());
      else if (auto* e = dynamic_cast<TCustomEdit*>(Link))
        e->SetText(prValor.IsNull() ? std::string() : prValor.AsString());
      break;
    case ltApelido_YK:
      if (auto* w = dynamic_cast<TCustomEdit*>(Link)) w->SetText(prValor.IsNull() ? std::string() : Trim(prValor.AsString()));
      break;
    case ltComboBox_YK:
      if (auto* w = dynamic_cast<TComboBox_Padrao_KVT*>(Link); w && w->Enabled()) {
        if (!prValor.IsNull())
          w->SetItemIndex(prValor.AsInteger());
        else
          w->SetItemIndex(!w->AceitaVazio() && w->Items()->Count() > 0 ? 0 : -1);
      }
      break;
    case ltClassificacaoYK:
      if (auto* w = dynamic_cast<TCustomEdit*>(Link); w && !prValor.IsNull()) w->SetText(prValor.AsString());
      break;
    default:
      break;
  }
}

// ---- TFieldsContainerYK -----------------------------------------------------------------------

std::unique_ptr<TFieldList> TFieldsContainerYK::FieldListCreate(TComponent*) {
  return std::make_unique<TFieldList>([this] { return std::make_unique<TFieldListItemsYK>(this); }, Grid());
}

TFieldListItemsYK* TFieldsContainerYK::ItemAtual() const {
  return dynamic_cast<TFieldListItemsYK*>(const_cast<TFieldsContainerYK*>(this)->Fields().FindByFieldName(FCampoAtual));
}

void TFieldsContainerYK::CreateAlterSearchDescendent(TControl* prGrid, TDadosAlteracaoGrid* prDados, TControl*& prEditor,
                                                     bool& prEditando) {
  using namespace uFieldsContainerYK_;
  TFieldsContainer::CreateAlterSearchDescendent(prGrid, prDados, prEditor, prEditando);
  if (!prDados) return;
  FCampoAtual = prDados->FieldName;
  TFieldListItemsYK* wItem = ItemAtual();
  if (!wItem || wItem->ReadOnly || !wItem->GridProperty.PermiteEditar) return;
  TComponent* wDono = prGrid && prGrid->Owner() ? prGrid->Owner() : Owner();
  const TGridProperty& g = wItem->GridProperty;
  const Variant& v = prDados->Valor;
  TControl* wEditor = nullptr;

  auto wCodigo = [&](TTypeCodeYK prTipo) {
    auto* w = new TEdit_Codigo_Search_YK(wDono);
    w->SetTipoCodigoYK(prTipo);
    w->SetMultiplaSelecao(false);
    w->SetAceitaVazio(g.AceitaVazio);
    if (g.Digitos > 0) w->SetMaxLength(g.Digitos);
    const bool wVazio = v.IsNull() || Trim(v.AsString()).empty();
    if (!(NaturezaDeRendimento(prTipo) && wVazio) && !v.IsNull()) w->SetValor(v.AsInteger());
    return w;
  };

  if (TipoCodigoEditavelNaGrade(wItem->TypeCodeYK())) {
    wEditor = wCodigo(wItem->TypeCodeYK());
  } else if (wItem->TypeCodeYK() == tcNenhum_Codigo) {
    switch (wItem->TipoLinkYK()) {
      case ltIntegerSearchYK:
        wEditor = wCodigo(tcNenhum_Codigo);
        break;
      case ltMaskSearchYK: {
        auto* w = new TMaskEdit_Search_YK(wDono);
        w->SetAceitaVazio(g.AceitaVazio);
        w->SetInconsistente(false);
        if (!v.IsNull()) w->SetText(v.AsString());
        wEditor = w;
        break;
      }
      case ltNenhumYK:
        CreateAlterSearchDescendentYK(wItem, prDados, wEditor);
        break;
      case ltDateSearchYK:
      case ltReferenciaSearchYK: {
        auto* w = new TEdit_Date_Search_YK(wDono);
        const bool wRef = wItem->TipoLinkYK() == ltReferenciaSearchYK;
        w->SetReferencia(wRef);
        if (wRef)
          w->SetData_AnoMesBD(ReferenciaDe(v));
        else if (!v.IsNull())
          w->SetData(v.AsDateTime());
        wEditor = w;
        break;
      }
      case ltMaskYK: {
        auto* w = new TMaskEdit_YK(wDono);
        w->SetAceitaVazio(g.AceitaVazio);
        if (!v.IsNull()) w->SetText(Digitos(v.AsString()));
        wEditor = w;
        break;
      }
      case ltMask_NatOp: {
        auto* w = new TMaskEdit_Search_YK_NaturezaOperacao(wDono);
        w->SetAceitaVazio(g.AceitaVazio);
        w->SetInconsistente(false);
        if (!v.IsNull()) w->SetText(v.AsString());
        wEditor = w;
        break;
      }
      case ltCombo_Modelo:
      case ltComboBox_YK: {
        TComboBox_Padrao_YK* w = wItem->TipoLinkYK() == ltCombo_Modelo
                                     ? static_cast<TComboBox_Padrao_YK*>(new TComboBox_YK_Modelo(wDono))
                                     : static_cast<TComboBox_Padrao_YK*>(new TComboBox_YK(wDono));
        w->SetAceitaVazio(g.AceitaVazio);
        w->SetAceitaDigitarItem(true);
        if (!v.IsNull()) w->SetItemIndex(v.AsInteger());
        wEditor = w;
        break;
      }
      case ltEspecie:
      case ltSerie: {
        TCustomEdit* w = wItem->TipoLinkYK() == ltEspecie ? static_cast<TCustomEdit*>(new TEdit_Especie(wDono))
                                                           : static_cast<TCustomEdit*>(new TEdit_Serie(wDono));
        if (auto* e = dynamic_cast<TEdit_Especie*>(w)) e->SetAceitaVazio(g.AceitaVazio);
        if (auto* s = dynamic_cast<TEdit_Serie*>(w)) s->SetAceitaVazio(g.AceitaVazio);
        if (!v.IsNull()) w->SetText(v.AsString());
        wEditor = w;
        break;
      }
      default:  // string search, nickname, classification: no editor in the grid
        break;
    }
  }
  if (!wEditor) return;
  if (auto* wGrade = dynamic_cast<TWinControl*>(prGrid)) wEditor->SetParent(wGrade);
  prEditor = wEditor;
  prEditando = true;
  SetEditorAtual(wEditor);
}

void TFieldsContainerYK::SaveAlterSearchDescendent(TComponent* prSender, TDadosAlteracaoGrid* prDados, TControl* prEditor) {
  using namespace uFieldsContainerYK_;
  TFieldsContainer::SaveAlterSearchDescendent(prSender, prDados, prEditor);
  if (!prDados || !prEditor) return;
  FCampoAtual = prDados->FieldName;
  TFieldListItemsYK* wItem = ItemAtual();
  if (!wItem) return;
  auto wGrava = [prDados](const Variant& prValor) {
    prDados->Valor = prValor;
    prDados->Gravado = true;
  };
  const TTypeCodeYK wTipo = wItem->TypeCodeYK();
  if (wTipo != tcNenhum_Codigo) {
    if (!TipoCodigoEditavelNaGrade(wTipo) || SemGravacaoPropria(wTipo)) return;
    auto* w = dynamic_cast<TEdit_Codigo_Search_KVT*>(prEditor);
    if (!w) return;
    const Variant v = w->Valor();
    if (NaturezaDeRendimento(wTipo) && v.IsNull()) {
      if (w->AceitaVazio()) wGrava(Variant());
      return;
    }
    wGrava(v.IsNull() ? Variant(0) : Variant(v.AsInteger()));
    return;
  }
  switch (wItem->TipoLinkYK()) {
    case ltIntegerSearchYK:
      if (auto* w = dynamic_cast<TEdit_Codigo_Search_KVT*>(prEditor)) wGrava(Variant(w->GetCodigo()));
      break;
    case ltMaskSearchYK:
    case ltMaskYK:
    case ltEspecie:
    case ltSerie:
      if (auto* w = dynamic_cast<TCustomEdit*>(prEditor)) wGrava(Variant(w->Text()));
      break;
    case ltNenhumYK:
      SaveAlterSearchDescendentYK(wItem, prDados, prEditor);
      break;
    case ltDateSearchYK:
      if (auto* w = dynamic_cast<TEdit_Date_Padrao_KVT*>(prEditor)) wGrava(Variant(w->GetData()));
      break;
    case ltReferenciaSearchYK:
      if (auto* w = dynamic_cast<TEdit_Date_Padrao_KVT*>(prEditor)) wGrava(Variant(w->GetData_AnoMesBD()));
      break;
    case ltMask_NatOp:
      if (auto* w = dynamic_cast<TCustomEdit*>(prEditor)) wGrava(NaturezaDoTexto(w->Text()));
      break;
    case ltCombo_Modelo:
    case ltComboBox_YK:
      if (auto* w = dynamic_cast<TComboBox*>(prEditor)) wGrava(Variant(w->ItemIndex()));
      break;
    default:
      break;
  }
}

TLinkType TFieldsContainerYK::TipoLinkHugeFile(TLinkTypeYK prTipo) {
  switch (prTipo) {
    case ltIntegerSearchYK:
    case ltReferenciaSearchYK:
    case ltMask_NatOp:
    case ltCombo_Modelo:
    case ltComboBox_YK:
      return TLinkType::ltInteger;
    case ltNenhumYK:
      return TLinkType::ltNenhum;
    default:
      return TLinkType::ltString;
  }
}

void TFieldsContainerYK::EditFieldHugeFileForTpIntegracao(const std::string& prCampo, TControl* prControle,
                                                          TLinkType prTipo) {
  TFieldsContainer::EditFieldHugeFileForTpIntegracao(prCampo, prControle, prTipo);
  if (prTipo != TLinkType::ltNenhum) return;
  TFieldListItemsYK* wItem = ItemAtual();
  if (!wItem) wItem = dynamic_cast<TFieldListItemsYK*>(Fields().FindByFieldName(prCampo));
  const TLinkType wTipo = wItem ? TipoLinkHugeFile(wItem->TipoLinkYK()) : prTipo;
  Variant wValor;
  // The nature edit first: it is a mask edit too, but its value is the code without the mask.
  if (auto* w = dynamic_cast<TMaskEdit_Search_YK_NaturezaOperacao*>(prControle)) {
    int wCodigo = 0;
    if (TryStrToInt(Trim(w->GetTextSemMask()), wCodigo)) wValor = Variant(wCodigo);
  } else if (auto* w = dynamic_cast<TMaskEdit_YK*>(prControle)) {
    if (!Trim(w->Text()).empty()) wValor = Variant(w->Text());
  } else if (auto* w = dynamic_cast<TEdit_Codigo_Search_YK*>(prControle)) {
    wValor = w->Valor();
  }
  AtualizaRegistrosHugeFile(prCampo, wValor, wTipo);
}

bool TFieldsContainerYK::GetInconsistenciasAlterSearch() {
  if (TFieldsContainer::GetInconsistenciasAlterSearch()) return true;
  TFieldListItemsYK* wItem = ItemAtual();
  TControl* wEditor = EditorAtual();
  if (!wItem || !wEditor) return false;
  try {
    if (wItem->TypeCodeYK() == tcNenhum_Codigo) {
      if (wItem->TipoLinkYK() == ltMask_NatOp) {
        if (auto* w = dynamic_cast<TMaskEdit_Search_YK_NaturezaOperacao*>(wEditor)) {
          w->ValidarCampo();
          return w->GetInconsistente();
        }
      } else if (wItem->TipoLinkYK() == ltMaskYK) {
        if (auto* w = dynamic_cast<TMaskEdit_Padrao_YK*>(wEditor)) {
          w->ValidarCampo();
          return w->GetInconsistente();
        }
      }
    } else if (auto* w = dynamic_cast<TEdit_Codigo_Search_YK*>(wEditor)) {
      w->Search();
      return w->GetInconsistente();
    }
  } catch (const std::exception& e) {
    // A check that could not run does not pass the value.
    DlgErroOk(std::string(e.what()) + "\n" + "uFieldsContainerYK:TFieldsContainerYK.ValidarCampoAlterSearch");
    return true;
  }
  return false;
}

}  // namespace escrita
