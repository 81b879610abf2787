/*
 * Moves one row of supply data between the dataset and the controls of the host screen.
 * CarregarDados fills the controls and SetDados writes them back, both through borrowed pointers.
 * A control the host did not give is mostly skipped, but a missing account edit or model combo
 * empties its columns on saving. LimpaReferencias sets the pointers to null from Inicializa and
 * from the destructor, so controls and lookup datasets have to be supplied after Inicializa.
 */
#include "entries/sped/uOKA_EMP_TC500DBMGR.h"

#include "core/uOKA_BASE_TTABCODCONSDBMGR.h"
#include "core/uOKA_BASE_TTABGTENSAODBMGR.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TC500DBMGR_ {

// A nullable code into its edit: the value, or an empty edit for Null.
void MostraVariant(TEdit_Codigo_Search_KVT* prEdit, const Variant& prValor, bool prPesquisa) {
  // Lets CarregarDados pass its pointers on untested, given or not.
  if (!prEdit) return;
  if (prValor.IsNull()) {
    prEdit->Clear();
    return;
  }
  if (prPesquisa)
    TDadosComplementaresPadraoMGR::MostraCodigoEdit(prEdit, prValor.AsInteger());
  else
    prEdit->SetValor(prValor.AsInteger());
}

void MostraValor(TEdit_Numerico_Padrao_KVT* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetVale(prValor);
}

// The 0 for a missing edit does not reach the row: SetDados tests the pointer before it calls
// this, so a column without an edit keeps its value.
double ValorDouble(const TEdit_Numerico_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetValor() : 0.0; }
Currency ValorCurrency(const TEdit_Numerico_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetValorCurr() : Currency(); }

// Treats a missing control and a disabled one alike. Loading and saving both ask it, so a disabled
// control is neither filled nor read and its column keeps what it had.
bool Habilitado(const TControl* prControle) { return prControle && prControle->Enabled(); }

// A date edit's date into a date column; an empty edit empties the column.
void GravaData(TField& prCampo, const TEdit_Date_Padrao_KVT* prEdit) {
  // Reads the edit without a null test, so callers have to pass Habilitado first, as SetDados does
  // for both reading dates.
  const TDateTime w = prEdit->GetData();
  if (w.IsEmpty())
    prCampo.Clear();
  else
    prCampo.SetAsDateTime(w);
}

}  // namespace uOKA_EMP_TC500DBMGR_

using namespace uOKA_EMP_TC500DBMGR_;

TOKA_EMP_TC500MGR::~TOKA_EMP_TC500MGR() { LimpaReferencias(); }

bool TOKA_EMP_TC500MGR::Inicializa() {
  TOKA_EMP_TC500::Inicializa();
  // Runs after the base initialisation and drops whatever was set earlier, controls and datasets
  // alike.
  LimpaReferencias();
  return true;
}

// Only forgets the pointers and frees nothing. A new control or dataset pointer has to be added
// here too, or it would outlive Inicializa. The company and key edits used by SetDados are not
// among those reset here.
void TOKA_EMP_TC500MGR::LimpaReferencias() {
  FCODCTA_MGR = FCODTENSAO_MGR = FORDEMINFCOM_MGR = FORDEMCONS_MGR = nullptr;
  FCODCSTPIS_MGR = FCODCSTCOF_MGR = FCodNatBC_MGR = FCodNatRec_MGR = FCODCIDDEST_MGR = nullptr;
  FTIPOLIGACAO_MGR = nullptr;
  FVLRCONSFOR_MGR = FVLRCOBTER_MGR = FVLRDESPACE_MGR = FVLRPIS_MGR = FVLRCOFINS_MGR = nullptr;
  FVL_BC_PIS_MGR = FALIQ_PIS_MGR = FVL_BC_COF_MGR = FALIQ_COF_MGR = nullptr;
  FVL_FCP_ST_MGR = FVL_FCP_OP_MGR = FEnergiaInjetada_MGR = FOutrasDeducoes_MGR = nullptr;
  FNRFATCOMER_MGR = FSERIE_MGR = FNUMDOC_MGR = FIDCONSASSI = FNUMCONTACONS = nullptr;
  FCODTIPOCLI_MGR = FCODSUBCLAENE_MGR = FCODINDDEST_MGR = FCODFINDOCE_MGR = FModeloDoc_MGR = nullptr;
  FDATALEITURAANT_MGR = FDATALEITURAATU_MGR = FPeriodo_MGR = FDataLanc_MGR = nullptr;
  FCHAVENFE_MGR = nullptr;
  FDAOGrupoTensaoExistentes = nullptr;
  FDAOCodConsumoExistentes = nullptr;
  FDAOCadInfComplementares = nullptr;
  FDAOC595 = nullptr;
  FModelo = 0;
}

// Has to run after Inicializa, which would set the first two dataset pointers back to null.
void TOKA_EMP_TC500MGR::SetDaosExistentes() {
  FDAOGrupoTensaoExistentes = TOKA_BASE_TTABGTENSAOMGR::GetDAOGrupoTensao(Owner(), GetObjListaDaoConsulta());
  FDAOCodConsumoExistentes = TOKA_BASE_TTABCODCONSMGR::GetDAOCodConsumo(Owner(), GetObjListaDaoConsulta());
}

// Turns month/year text into a year-month number, or Null when it does not read as one. For
// "03/2024" the year is the four characters from position 4 and the month the first two, giving
// 2024 * 100 + 3 = 202403.
Variant TOKA_EMP_TC500MGR::PeriodoDoTexto(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  // A mask with nothing typed trims down to "/". Anything under seven characters is refused as
  // well, so "3/2024" gives Null; the month needs its leading zero.
  if (w == "/" || w.size() < 7) return Variant();
  const std::string wAno = Copy(w, 4, 4);
  const std::string wMes = Copy(w, 1, 2);
  // The digits are tested before StrToInt, which raises an error on other text: "0a/2024" gives
  // Null instead. The separator itself is not tested.
  for (char c : wAno + wMes)
    if (c < '0' || c > '9') return Variant();
  const int wMesNum = StrToInt(wMes);
  // Months 00 and 13 end here as Null.
  if (wMesNum < 1 || wMesNum > 12) return Variant();
  return Variant(StrToInt(wAno) * 100 + wMesNum);
}

void TOKA_EMP_TC500MGR::CarregarDados() {
  if (IsEmpty()) return;
  // 1. Account.
  if (FieldByName("BDCODTPLA").AsInteger() != 0 && FCODCTA_MGR)
    MostraCodigoEdit(FCODCTA_MGR, FieldByName("BDCODTPLA").AsInteger());
  // 2. Tension group, complementary information, consumption class.
  if (GetCODTENSAO() != 0) MostraCodigoEdit(FCODTENSAO_MGR, GetCODTENSAO());
  // As with the tension group, 0 means not given and leaves the edit as it was, while
  // MostraVariant empties its edit for Null.
  if (GetORDEMINFCOM() != 0) MostraCodigoEdit(FORDEMINFCOM_MGR, GetORDEMINFCOM());
  if (GetORDEMCONS() != 0) MostraCodigoEdit(FORDEMCONS_MGR, GetORDEMCONS());
  // 3. Connection type.
  if (FTIPOLIGACAO_MGR) FTIPOLIGACAO_MGR->SetItemIndex(GetTIPOLIGACAO());
  // 4. Values.
  MostraValor(FVLRCONSFOR_MGR, Currency(GetVLRCONSFOR()));
  MostraValor(FVLRCOBTER_MGR, Currency(GetVLRCOBTER()));
  MostraValor(FVLRDESPACE_MGR, Currency(GetVLRDESPACE()));
  MostraValor(FVLRPIS_MGR, Currency(GetVLRPIS()));
  MostraValor(FVLRCOFINS_MGR, Currency(GetVLRCOFINS()));
  // 5. PIS and COFINS situations (no look-up), bases and rates.
  MostraVariant(FCODCSTPIS_MGR, GetCODCSTPIS(), false);
  MostraValor(FVL_BC_PIS_MGR, Currency(GetVL_BC_PIS()));
  MostraValor(FALIQ_PIS_MGR, Currency(GetALIQ_PIS()));
  MostraVariant(FCODCSTCOF_MGR, GetCODCSTCOF(), false);
  MostraValor(FVL_BC_COF_MGR, Currency(GetVL_BC_COF()));
  MostraValor(FALIQ_COF_MGR, Currency(GetALIQ_COF()));
  // 6. Natures of the credit base and of revenue.
  MostraVariant(FCodNatBC_MGR, GetCODNATBC(), true);
  MostraVariant(FCodNatRec_MGR, GetCODNATREC(), true);
  // 7. Consumer identifier and account number.
  if (FIDCONSASSI) FIDCONSASSI->SetText(GetIDCONSASSI());
  if (FNUMCONTACONS) FNUMCONTACONS->SetText(FieldByName("BDNUMCONTACONS").AsString());
  // 8. Client type, subclass, commercial invoice and reading dates, where given and enabled.
  if (Habilitado(FCODTIPOCLI_MGR)) FCODTIPOCLI_MGR->SetKeyValue(FieldByName("BDCODTIPOCLI").AsVariant());
  if (Habilitado(FCODSUBCLAENE_MGR)) FCODSUBCLAENE_MGR->SetKeyValue(FieldByName("BDCODSUBCLAENE").AsVariant());
  if (Habilitado(FNRFATCOMER_MGR)) FNRFATCOMER_MGR->SetText(GetNRFATCOMER());
  if (Habilitado(FDATALEITURAANT_MGR)) FDATALEITURAANT_MGR->SetData(GetDATALEITURAANT());
  if (Habilitado(FDATALEITURAATU_MGR)) FDATALEITURAATU_MGR->SetData(GetDATALEITURAATU());
  // 9. Recipient indicator and finality (Null included).
  if (FCODINDDEST_MGR) FCODINDDEST_MGR->SetKeyValue(FieldByName("BDCODINDDEST").AsVariant());
  if (FCODFINDOCE_MGR) FCODFINDOCE_MGR->SetKeyValue(GetCODFINDOCE());
  // 10. Destination city.
  if (FCODCIDDEST_MGR && GetCODCIDDEST() > 0) {
    // The column holds the edit's value, which can differ from its code. The value goes in first,
    // then the code the edit answers is the one looked up; without a code above 0 only the value
    // stays.
    FCODCIDDEST_MGR->SetValor(GetCODCIDDEST());
    if (FCODCIDDEST_MGR->GetCodigo() > 0) MostraCodigoEdit(FCODCIDDEST_MGR, FCODCIDDEST_MGR->GetCodigo());
  }
  // 11. FCP of the tax substitution and of the operation.
  MostraValor(FVL_FCP_ST_MGR, GetVL_FCP_ST());
  MostraValor(FVL_FCP_OP_MGR, GetVL_FCP_OP());
}

void TOKA_EMP_TC500MGR::SetDados() {
  EditaOuIncluiLinha();
  // 1. Company and entry key.
  if (FEditCODEMP) SetCODEMP(GetInteiroEdit(FEditCODEMP));
  // Written on each save, with 0 as the fallback, whereas the company is kept when its edit is
  // missing.
  SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
  // 2. Account and its plan.
  const Variant wConta = FCODCTA_MGR ? FCODCTA_MGR->Valor() : Variant();
  // Plan and account are written or emptied together, so a row does not keep a plan without its
  // account. A missing edit counts as an empty one.
  if (!wConta.IsNull() && wConta.AsInteger() != 0) {
    // The plan comes from the account edit's first master control when that is a code edit. With
    // no master, or one of another type, the cast or the condition gives null and the account edit
    // answers for itself.
    const TEdit_Codigo_Search_KVT* wMestre =
        FCODCTA_MGR->TemMasterControls() ? dynamic_cast<TEdit_Codigo_Search_KVT*>(FCODCTA_MGR->MasterControl(0))
                                         : nullptr;
    const int wPlano = (wMestre ? wMestre : FCODCTA_MGR)->GetCodigoPlanoContas();
    FieldByName("BDCODPLAPADRAO").SetAsInteger(wPlano);
    FieldByName("BDCODTPLA").SetAsInteger(wConta.AsInteger());
  } else {
    FieldByName("BDCODPLAPADRAO").Clear();
    FieldByName("BDCODTPLA").Clear();
  }
  // 3. Tension group, complementary information, consumption class: an empty edit keeps the column.
  auto wSeInformado = [](TEdit_Codigo_Search_KVT* prEdit, auto prGrava) {
    // A missing edit reads as Null and so keeps the column too. A value of 0 is not Null and is
    // written.
    const Variant w = prEdit ? prEdit->Valor() : Variant();
    if (!w.IsNull()) prGrava(w.AsInteger());
  };
  wSeInformado(FCODTENSAO_MGR, [this](int v) { SetCODTENSAO(v); });
  wSeInformado(FORDEMINFCOM_MGR, [this](int v) { SetORDEMINFCOM(v); });
  wSeInformado(FORDEMCONS_MGR, [this](int v) { SetORDEMCONS(v); });
  // 4. Model of the referenced document: only 6 and 66 are kept.
  const Variant wModelo = FModeloDoc_MGR ? FModeloDoc_MGR->GetKeyValue() : Variant();
  // Model 55, for example, is stored as Null, and so is a missing combo or one with nothing
  // chosen.
  if (!wModelo.IsNull() && (wModelo.AsInteger() == 6 || wModelo.AsInteger() == 66))
    SetModeloDoc(wModelo.AsInteger());
  else
    SetModeloDoc(Variant());
  // 5. Month of the referenced document.
  if (FPeriodo_MGR) SetPeriodo(PeriodoDoTexto(FPeriodo_MGR->Text()));
  // 6. Access key, series and number.
  if (FCHAVENFE_MGR) {
    // The mask's own characters could make an untouched edit look filled, so emptiness is judged
    // without them. What is stored is the Text() of the edit.
    if (Trim(FCHAVENFE_MGR->GetTextSemMask()).empty())
      SetCHAVENFE(Variant());
    else
      SetCHAVENFE(Variant(FCHAVENFE_MGR->Text()));
  }
  // The text is not trimmed, so a series of blanks counts as given.
  if (FSERIE_MGR) SetSERIE(FSERIE_MGR->Text().empty() ? Variant() : Variant(FSERIE_MGR->Text()));
  if (FNUMDOC_MGR) {
    // A document number of 0 stands for none and is stored as Null.
    const int wNumero = GetInteiroEdit(FNUMDOC_MGR, 0);
    SetNUMDOC(wNumero == 0 ? Variant() : Variant(wNumero));
  }
  // 7. Injected energy and other deductions.
  if (FEnergiaInjetada_MGR) SetEnergiaInjetada(ValorCurrency(FEnergiaInjetada_MGR));
  if (FOutrasDeducoes_MGR) SetOutrasDeducoes(ValorCurrency(FOutrasDeducoes_MGR));
  // 8. Connection type.
  if (FTIPOLIGACAO_MGR) SetTIPOLIGACAO(FTIPOLIGACAO_MGR->ItemIndex());
  // 9. Values, PIS and COFINS.
  if (FVLRCONSFOR_MGR) SetVLRCONSFOR(ValorDouble(FVLRCONSFOR_MGR));
  if (FVLRCOBTER_MGR) SetVLRCOBTER(ValorDouble(FVLRCOBTER_MGR));
  if (FVLRDESPACE_MGR) SetVLRDESPACE(ValorDouble(FVLRDESPACE_MGR));
  if (FVLRPIS_MGR) SetVLRPIS(ValorDouble(FVLRPIS_MGR));
  if (FVLRCOFINS_MGR) SetVLRCOFINS(ValorDouble(FVLRCOFINS_MGR));
  // The Variant goes on unconverted, so an emptied edit hands over Null instead of 0. The same
  // holds for the COFINS situation and both natures.
  if (FCODCSTPIS_MGR) SetCODCSTPIS(FCODCSTPIS_MGR->Valor());
  if (FVL_BC_PIS_MGR) SetVL_BC_PIS(ValorDouble(FVL_BC_PIS_MGR));
  if (FALIQ_PIS_MGR) SetALIQ_PIS(ValorDouble(FALIQ_PIS_MGR));
  if (FCODCSTCOF_MGR) SetCODCSTCOF(FCODCSTCOF_MGR->Valor());
  if (FVL_BC_COF_MGR) SetVL_BC_COF(ValorDouble(FVL_BC_COF_MGR));
  if (FALIQ_COF_MGR) SetALIQ_COF(ValorDouble(FALIQ_COF_MGR));
  // 10. Natures of the credit base and of revenue.
  if (FCodNatBC_MGR) SetCODNATBC(FCodNatBC_MGR->Valor());
  if (FCodNatRec_MGR) SetCODNATREC(FCodNatRec_MGR->Valor());
  // 11. Consumer identifier and account number.
  if (FIDCONSASSI) SetIDCONSASSI(FIDCONSASSI->Text());
  if (FNUMCONTACONS) SetNUMCONTACONS(FNUMCONTACONS->Text());
  // 12. Client type, subclass, commercial invoice and reading dates, where given and enabled.
  if (Habilitado(FCODTIPOCLI_MGR)) FieldByName("BDCODTIPOCLI").SetAsVariant(FCODTIPOCLI_MGR->GetKeyValue());
  if (Habilitado(FCODSUBCLAENE_MGR)) FieldByName("BDCODSUBCLAENE").SetAsVariant(FCODSUBCLAENE_MGR->GetKeyValue());
  if (Habilitado(FNRFATCOMER_MGR)) SetNRFATCOMER(FNRFATCOMER_MGR->Text());
  if (Habilitado(FDATALEITURAANT_MGR)) GravaData(FieldByName("BDDATALEITURAANT"), FDATALEITURAANT_MGR);
  if (Habilitado(FDATALEITURAATU_MGR)) GravaData(FieldByName("BDDATALEITURAATU"), FDATALEITURAATU_MGR);
  // 13. Recipient indicator, finality (Null allowed), destination city.
  if (FCODINDDEST_MGR) {
    // Nothing chosen is written as 0 here, unlike the finality below, which passes Null on.
    const Variant w = FCODINDDEST_MGR->GetKeyValue();
    SetCODINDDEST(w.IsNull() ? 0 : w.AsInteger());
  }
  if (FCODFINDOCE_MGR) SetCODFINDOCE(FCODFINDOCE_MGR->GetKeyValue());
  // Saves the edit's value and not its code, matching CarregarDados, which puts the column back
  // with SetValor.
  if (FCODCIDDEST_MGR) SetCODCIDDEST(FCODCIDDEST_MGR->Valor());
  // 14. FCP of the tax substitution and of the operation.
  if (FVL_FCP_ST_MGR) SetVL_FCP_ST(ValorCurrency(FVL_FCP_ST_MGR));
  if (FVL_FCP_OP_MGR) SetVL_FCP_OP(ValorCurrency(FVL_FCP_OP_MGR));
}

void TOKA_EMP_TC500MGR::Show(TComponent* prSender) {
  // Without a parent, or with the parent only browsing, the call returns silently and no screen
  // opens.
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrDadosSpedC500");
  TOKA_EMP_TC500::Show(prSender);
}

}  // namespace escrita
