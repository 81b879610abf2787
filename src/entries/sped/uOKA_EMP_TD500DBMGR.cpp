#include "entries/sped/uOKA_EMP_TD500DBMGR.h"

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTABCTADBMgr.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "entries/headers/uSessaoImportacaoPadraoKVT.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"

namespace escrita {

namespace uOKA_EMP_TD500DBMGR_ {

// A nullable code into its edit: the value looked up, or an empty edit for Null.
void MostraVariantD500(TEdit_Codigo_Search_KVT* prEdit, const Variant& prValor) {
  if (!prEdit) return;
  if (prValor.IsNull())
    prEdit->Clear();
  else
    TDadosComplementaresPadraoMGR::MostraCodigoEdit(prEdit, prValor.AsInteger());
}

void MostraValorD500(TEdit_Numerico_Padrao_KVT* prEdit, double prValor) {
  if (prEdit) prEdit->SetVale(Currency(prValor));
}

bool HabilitadoD500(const TControl* prControle) { return prControle && prControle->Enabled(); }

}  // namespace uOKA_EMP_TD500DBMGR_

using namespace uOKA_EMP_TD500DBMGR_;

TOKA_EMP_TD500MGR::~TOKA_EMP_TD500MGR() { LimpaReferencias(); }

bool TOKA_EMP_TD500MGR::Inicializa() {
  TOKA_EMP_TD500::Inicializa();
  LimpaReferencias();
  return true;
}

void TOKA_EMP_TD500MGR::LimpaReferencias() {
  FCODCTA_MGR = FORDEMINFCOM_MGR = FCodNatBC_MGR = FCodNatRec_MGR = FCODCSTPIS_MGR = FCODCSTCOF_MGR = nullptr;
  CODCONS_MGR = nullptr;
  FTIPOASSINANTE_MGR = FFinalidade_MGR = FTP_faturamento_MGR = FForma_pagamento_MGR = FDocRef_modelo_MGR = nullptr;
  FVLRSER_MGR = FVLRSERNTRIB_MGR = FVLRCOBTERC_MGR = FVLROUTDESP_MGR = FVLRPIS_MGR = FVLRCOFINS_MGR = nullptr;
  FVL_BC_PIS_MGR = FALIQ_PIS_MGR = FVL_BC_COF_MGR = FALIQ_COF_MGR = FValor_deducoes_MGR = nullptr;
  FIDCONSASSI_MGR = FNRFATCOMER_MGR = FDocRef_hash_MGR = FDocRef_serie_MGR = FDocRef_numero_MGR = nullptr;
  FCODTIPOCLI_MGR = FModelo = nullptr;
  FDocRef_chaveDFe_MGR = nullptr;
  FDocRef_referencia_MGR = FDataLanc_MGR = nullptr;
  FDAOTTABCTAExistentes = nullptr;
  FDAOTTABCSTCOFExistentes = nullptr;
  FDAOTTABCSTPISExistentes = nullptr;
  FDAOInfComplementarExistentes = nullptr;
  FDAOTerminalFaturado = nullptr;
  FDAOCadInfComplementares = nullptr;
}

bool TOKA_EMP_TD500MGR::Modelo62() const {
  if (!FModelo) return false;
  const Variant w = FModelo->GetKeyValue();
  return !w.IsNull() && w.AsInteger() == 62;
}

bool TOKA_EMP_TD500MGR::DonoLancamentoSaida() const { return Owner() && Owner()->ClassName() == "TfrLancamentoSaida"; }

void TOKA_EMP_TD500MGR::SetDaosExistentes() {
  FDAOTTABCTAExistentes = TOKA_BASE_TTABCTAMGR::GetDAOTTABCTA(Owner(), GetObjListaDaoConsulta());
  FDAOTTABCSTCOFExistentes = TOKA_BASE_TTABCSTCOFMGR::GetDAO(Owner(), GetObjListaDaoConsulta(), 0);
  FDAOTTABCSTPISExistentes = TOKA_BASE_TTABCSTPISMGR::GetDAO(Owner(), GetObjListaDaoConsulta(), 0);
  // A standard-layout import reads complementary information by code: the company's registry.
  if (auto* wImp = dynamic_cast<TSessaoImportacaoPadraoKVT*>(Owner()); wImp && wImp->GetImpPadraoKVT()) {
    const Variant wEmpresa = FEditCODEMP ? GetValorEdit(FEditCODEMP) : Variant(0);
    FDAOInfComplementarExistentes =
        TOKA_BASE_TCADINFCOMMGR::SetDaoInformacaoComplementar(Owner(), wEmpresa.IsNull() ? Variant(0) : wEmpresa);
  }
}

void TOKA_EMP_TD500MGR::CarregarDados() {
  if (IsEmpty()) return;
  // 1. Account.
  if (FieldByName("BDCODTPLA").AsInteger() != 0 && FCODCTA_MGR)
    MostraCodigoEdit(FCODCTA_MGR, FieldByName("BDCODTPLA").AsInteger());
  // 2. Complementary information.
  if (GetORDEMINFCOM() != 0) MostraCodigoEdit(FORDEMINFCOM_MGR, GetORDEMINFCOM());
  // 3. Subscriber type and values.
  if (FTIPOASSINANTE_MGR) FTIPOASSINANTE_MGR->SetItemIndex(GetTIPOASSINANTE());
  MostraValorD500(FVLRCOBTERC_MGR, GetVLRCOBTERC());
  MostraValorD500(FVLRSERNTRIB_MGR, GetVLRSERNTRIB());
  MostraValorD500(FVLRSER_MGR, GetVLRSER());
  MostraValorD500(FVLROUTDESP_MGR, GetVLROUTDESP());
  MostraValorD500(FVLRPIS_MGR, GetVLRPIS());
  MostraValorD500(FVLRCOFINS_MGR, GetVLRCOFINS());
  // 4. PIS and COFINS: situation, base and rate.
  MostraVariantD500(FCODCSTPIS_MGR, GetCODCSTPIS());
  MostraValorD500(FVL_BC_PIS_MGR, GetVL_BC_PIS());
  MostraValorD500(FALIQ_PIS_MGR, GetALIQ_PIS());
  MostraVariantD500(FCODCSTCOF_MGR, GetCODCSTCOF());
  MostraValorD500(FVL_BC_COF_MGR, GetVL_BC_COF());
  MostraValorD500(FALIQ_COF_MGR, GetALIQ_COF());
  // 5. Natures of the credit base and of revenue.
  MostraVariantD500(FCodNatBC_MGR, GetCODNATBC());
  MostraVariantD500(FCodNatRec_MGR, GetCODNATREC());
  // 6. Consumer identifier.
  if (HabilitadoD500(FIDCONSASSI_MGR)) FIDCONSASSI_MGR->SetText(GetIDCONSASSI());
  // 7. Consumption class of ordinary documents: only on the outgoing-entry screen.
  const bool w62 = Modelo62();
  const int wCons = FieldByName("BDCODCONS").AsInteger();
  if (DonoLancamentoSaida() && wCons != 0 && !w62 && HabilitadoD500(CODCONS_MGR)) MostraCodigoEdit(CODCONS_MGR, wCons);
  // 8. Client type, commercial invoice, payment form.
  if (FCODTIPOCLI_MGR) FCODTIPOCLI_MGR->SetKeyValue(FieldByName("BDCODTIPOCLI").AsVariant());
  if (HabilitadoD500(FNRFATCOMER_MGR)) FNRFATCOMER_MGR->SetText(GetNRFATCOMER());
  if (FForma_pagamento_MGR) FForma_pagamento_MGR->SetItemIndex(GetFORMA_PAGAMENTO());
  // 9. Model 62 documents.
  if (w62) {
    if (GetClasse() != 0 && HabilitadoD500(CODCONS_MGR)) MostraCodigoEdit(CODCONS_MGR, GetClasse());
    MostraValorD500(FValor_deducoes_MGR, GetVALOR_DEDUCOES());
    if (FFinalidade_MGR) FFinalidade_MGR->SetItemIndex(GetFINALIDADE());
    if (FTP_faturamento_MGR) FTP_faturamento_MGR->SetItemIndex(GetTP_FATURAMENTO());
    if (FDocRef_modelo_MGR) FDocRef_modelo_MGR->SetItemIndex(GetDOCREF_MODELO());
    if (FDocRef_chaveDFe_MGR) FDocRef_chaveDFe_MGR->SetText(GetDOCREF_CHAVEDFE());
    if (FDocRef_hash_MGR) FDocRef_hash_MGR->SetText(GetDOCREF_HASH());
    if (FDocRef_serie_MGR) FDocRef_serie_MGR->SetText(GetDOCREF_SERIE());
    if (FDocRef_numero_MGR) SetValorEdit(FDocRef_numero_MGR, GetDOCREF_NUMERO());
    if (FDocRef_referencia_MGR) FDocRef_referencia_MGR->SetData_AnoMesBD(GetDOCREF_REFERENCIA());
  }
}

void TOKA_EMP_TD500MGR::SetDados() {
  EditaOuIncluiLinha();
  // 1. Company and entry key.
  if (FEditCODEMP) SetCODEMP(GetInteiroEdit(FEditCODEMP));
  SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
  // 2. Account and its plan.
  const Variant wConta = FCODCTA_MGR ? FCODCTA_MGR->Valor() : Variant();
  if (!wConta.IsNull() && wConta.AsInteger() != 0) {
    const TEdit_Codigo_Search_KVT* wMestre =
        FCODCTA_MGR->TemMasterControls() ? dynamic_cast<TEdit_Codigo_Search_KVT*>(FCODCTA_MGR->MasterControl(0))
                                         : nullptr;
    FieldByName("BDCODPLAPADRAO").SetAsInteger((wMestre ? wMestre : FCODCTA_MGR)->GetCodigoPlanoContas());
    FieldByName("BDCODTPLA").SetAsInteger(wConta.AsInteger());
  } else {
    FieldByName("BDCODPLAPADRAO").Clear();
    FieldByName("BDCODTPLA").Clear();
  }
  // 3. Complementary information: Null for an empty edit.
  if (FORDEMINFCOM_MGR) FieldByName("BDORDEMINFCOM").SetAsVariant(FORDEMINFCOM_MGR->Valor());
  // 4. Subscriber type, values, PIS and COFINS.
  if (FTIPOASSINANTE_MGR) SetTIPOASSINANTE(FTIPOASSINANTE_MGR->ItemIndex());
  if (FVLRCOBTERC_MGR) SetVLRCOBTERC(FVLRCOBTERC_MGR->GetValor());
  if (FVLRSERNTRIB_MGR) SetVLRSERNTRIB(FVLRSERNTRIB_MGR->GetValor());
  if (FVLRSER_MGR) SetVLRSER(FVLRSER_MGR->GetValor());
  if (FVLROUTDESP_MGR) SetVLROUTDESP(FVLROUTDESP_MGR->GetValor());
  if (FVLRPIS_MGR) SetVLRPIS(FVLRPIS_MGR->GetValor());
  if (FVLRCOFINS_MGR) SetVLRCOFINS(FVLRCOFINS_MGR->GetValor());
  if (FCODCSTPIS_MGR) SetCODCSTPIS(FCODCSTPIS_MGR->Valor());
  if (FVL_BC_PIS_MGR) SetVL_BC_PIS(FVL_BC_PIS_MGR->GetValor());
  if (FALIQ_PIS_MGR) SetALIQ_PIS(FALIQ_PIS_MGR->GetValor());
  if (FCODCSTCOF_MGR) SetCODCSTCOF(FCODCSTCOF_MGR->Valor());
  if (FVL_BC_COF_MGR) SetVL_BC_COF(FVL_BC_COF_MGR->GetValor());
  if (FALIQ_COF_MGR) SetALIQ_COF(FALIQ_COF_MGR->GetValor());
  // 5. Natures of the credit base and of revenue.
  if (FCodNatBC_MGR) SetCODNATBC(FCodNatBC_MGR->Valor());
  if (FCodNatRec_MGR) SetCODNATREC(FCodNatRec_MGR->Valor());
  // 6. Consumer identifier.
  if (FIDCONSASSI_MGR) SetIDCONSASSI(FIDCONSASSI_MGR->Text());
  // 7. Consumption class: BDCODCONS for ordinary documents, BDCODCONS62 for model 62 (which on the
  // outgoing-entry screen also empties BDCODCONS).
  if (CODCONS_MGR && !CODCONS_MGR->Valor().IsNull()) {
    const int wClasse = CODCONS_MGR->Valor().AsInteger();
    if (!Modelo62()) {
      FieldByName("BDCODCONS").SetAsInteger(wClasse);
      FieldByName("BDCODCONS62").Clear();
    } else {
      SetClasse(wClasse);
      if (DonoLancamentoSaida()) FieldByName("BDCODCONS").Clear();
    }
  }
  // 8. Client type and commercial invoice, where given and enabled.
  if (HabilitadoD500(FCODTIPOCLI_MGR)) FieldByName("BDCODTIPOCLI").SetAsVariant(FCODTIPOCLI_MGR->GetKeyValue());
  if (HabilitadoD500(FNRFATCOMER_MGR)) SetNRFATCOMER(FNRFATCOMER_MGR->Text());
  // 9. Model 62 group: the control's value when given and enabled, otherwise Null.
  auto wIndice = [this](const char* prCampo, TComboBox* prCombo) {
    if (HabilitadoD500(prCombo) && prCombo->ItemIndex() >= 0)
      FieldByName(prCampo).SetAsInteger(prCombo->ItemIndex());
    else
      FieldByName(prCampo).Clear();
  };
  auto wTexto = [this](const char* prCampo, const TCustomEdit* prEdit, bool prSemMascara = false) {
    const std::string w = !HabilitadoD500(prEdit) ? std::string()
                          : prSemMascara      ? Trim(static_cast<const TMaskEdit*>(prEdit)->GetTextSemMask())
                                              : prEdit->Text();
    if (!HabilitadoD500(prEdit) || (prSemMascara ? w.empty() : Trim(w).empty()))
      FieldByName(prCampo).Clear();
    else
      FieldByName(prCampo).SetAsString(prSemMascara ? prEdit->Text() : w);
  };
  if (HabilitadoD500(FValor_deducoes_MGR))
    SetVALOR_DEDUCOES(FValor_deducoes_MGR->GetValor());
  else
    FieldByName("BDVALOR_DEDUCOES").Clear();
  wIndice("BDFINALIDADE", FFinalidade_MGR);
  wIndice("BDTP_FATURAMENTO", FTP_faturamento_MGR);
  wIndice("BDFORMA_PAGAMENTO", FForma_pagamento_MGR);
  wIndice("BDDOCREF_MODELO", FDocRef_modelo_MGR);
  wTexto("BDDOCREF_CHAVEDFE", FDocRef_chaveDFe_MGR, true);
  wTexto("BDDOCREF_HASH", FDocRef_hash_MGR);
  wTexto("BDDOCREF_SERIE", FDocRef_serie_MGR);
  if (HabilitadoD500(FDocRef_numero_MGR) && !GetValorEdit(FDocRef_numero_MGR).IsNull())
    SetDOCREF_NUMERO(GetInteiroEdit(FDocRef_numero_MGR));
  else
    FieldByName("BDDOCREF_NUMERO").Clear();
  const int wMes = HabilitadoD500(FDocRef_referencia_MGR) ? FDocRef_referencia_MGR->GetData_AnoMesBD() : 0;
  if (wMes > 0)
    SetDOCREF_REFERENCIA(wMes);
  else
    FieldByName("BDDOCREF_REFERENCIA").Clear();
}

void TOKA_EMP_TD500MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD500::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || GetORDEMINFCOM() != 0) return;
  TField* wCodigo = FindField("bdCODINFCOM");
  if (!wCodigo || Trim(wCodigo->AsString()).empty()) return;
  const TListaPK wChave = GetObjListaPK();
  const bool wSaida = dynamic_cast<TOKA_EMP_TD500SAIDBMGR*>(this) != nullptr;
  prLista->Add_Atencao("D500 de " + std::string(wSaida ? "Saída" : "Entrada") + " - Chave " + IntToStr(GetCHAVE()) +
                           ": Informação complementar não informada.",
                       false, &wChave);
}

void TOKA_EMP_TD500MGR::Show(TComponent* prSender) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDadosSpedD500");
  TOKA_EMP_TD500::Show(prSender);
}

}  // namespace escrita
