/*
 * Moves the C100 complement of a goods entry between its dataset row and the controls of the
 * host's form, and builds the managers for exits and entries over their own tables. The host first
 * hands over controls and related managers; CarregarDados then fills the screen from the row and
 * SetDados writes the screen back. Both skip a control that is null, so a form may show just part
 * of the values. The pointers are borrowed, so they are dropped rather than freed at
 * initialisation and destruction.
 */
#include "entries/sped/uOKA_EMP_TC100.h"

#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TC100_ {
// The initial value is read back from the edit once the new amount is in it, so it is what the
// edit holds, not prValor. Reading it earlier would keep the previous amount as the baseline.
void Mostra(TEdit_Numerico_Padrao_KVT* prEdit, Currency prValor) {
  if (!prEdit) return;
  prEdit->SetVale(prValor);
  prEdit->SetDoEnter();
  prEdit->SetValorInicio(prEdit->GetValorCurr());
}
}  // namespace uOKA_EMP_TC100_

TOKA_EMP_TC100MGR::~TOKA_EMP_TC100MGR() { LimpaLigacoes(); }

// Model and issuer go back to 0 with the pointers, but the string members, the form name among
// them, keep their contents.
void TOKA_EMP_TC100MGR::LimpaLigacoes() {
  FINDFRETE_MGR = nullptr;
  FVLRFRETE_MGR = FVLRSEGURO_MGR = FVLROUTDESP_MGR = FVLRABATNT_MGR = FVLRTOTPIS_MGR = FVLRTOTCOFINS_MGR =
      FVLRTOTPISST_MGR = FVLRTOTCOFINSST_MGR = FVLR_FCP_UF_DEST_MGR = FVLRICMS_UF_DEST_MGR = FVLRICMS_UF_REM_MGR =
          nullptr;
  FDAOModelo_1_4 = nullptr;
  FDAOLancInfcom_complemento = nullptr;
  FDAOC195 = nullptr;
  FDAOC120 = nullptr;
  FModelo = FEmitente = 0;
}

bool TOKA_EMP_TC100MGR::Inicializa() {
  TOKA_EMP_TC100::Inicializa();
  // Links handed over before this call are lost, so the host has to set them after initialisation.
  LimpaLigacoes();
  return true;
}

void TOKA_EMP_TC100MGR::CarregarDados() {
  using uOKA_EMP_TC100_::Mostra;
  if (IsEmpty()) return;
  if (FINDFRETE_MGR) {
    const Variant wInd = GetINDFRETE();
    // The test trims, so an indicator made only of spaces counts as empty too, and the selection
    // is then made by list position instead of by key.
    if (!wInd.IsNull() && !Trim(wInd.AsString()).empty())
      FINDFRETE_MGR->SetKeyValue(wInd);
    else
      FINDFRETE_MGR->SetItemIndex(GetState() == sdInsertDAO ? 1 : 0);
    // Taken after the selection above; read before it, the text would belong to the previous row.
    FValorInicialCombobox = FINDFRETE_MGR->Text();
  }
  Mostra(FVLRFRETE_MGR, Currency(GetVLRFRETE()));
  Mostra(FVLRSEGURO_MGR, Currency(GetVLRSEGURO()));
  Mostra(FVLROUTDESP_MGR, Currency(GetVLROUTDESP()));
  Mostra(FVLRABATNT_MGR, GetVLRABATNT());
  Mostra(FVLRTOTPIS_MGR, Currency(GetVLRTOTPIS()));
  Mostra(FVLRTOTCOFINS_MGR, Currency(GetVLRTOTCOFINS()));
  Mostra(FVLRTOTPISST_MGR, Currency(GetVLRTOTPISST()));
  Mostra(FVLRTOTCOFINSST_MGR, Currency(GetVLRTOTCOFINSST()));
  Mostra(FVLR_FCP_UF_DEST_MGR, Currency(GetVLR_FCP_UF_DEST()));
  Mostra(FVLRICMS_UF_DEST_MGR, Currency(GetVLRICMS_UF_DEST()));
  Mostra(FVLRICMS_UF_REM_MGR, Currency(GetVLRICMS_UF_REM()));
}

void TOKA_EMP_TC100MGR::SetDados() {
  // The row must accept changes before the first setter runs. This method does not post it, which
  // stays with the caller.
  EditaOuIncluiLinha();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  if (FINDFRETE_MGR) SetINDFRETE(FINDFRETE_MGR->GetKeyValue());
  auto wValor = [](TEdit_Numerico_Padrao_KVT* e, auto prSetter) {
    if (e) prSetter(e->GetValor());
  };
  wValor(FVLRFRETE_MGR, [this](double v) { SetVLRFRETE(v); });
  wValor(FVLRSEGURO_MGR, [this](double v) { SetVLRSEGURO(v); });
  wValor(FVLROUTDESP_MGR, [this](double v) { SetVLROUTDESP(v); });
  // The abatement keeps four decimals (the edit's amount rounded there).
  if (FVLRABATNT_MGR) SetVLRABATNT(FVLRABATNT_MGR->GetValorCurr());
  wValor(FVLRTOTPIS_MGR, [this](double v) { SetVLRTOTPIS(v); });
  wValor(FVLRTOTCOFINS_MGR, [this](double v) { SetVLRTOTCOFINS(v); });
  wValor(FVLRTOTPISST_MGR, [this](double v) { SetVLRTOTPISST(v); });
  wValor(FVLRTOTCOFINSST_MGR, [this](double v) { SetVLRTOTCOFINSST(v); });
  wValor(FVLR_FCP_UF_DEST_MGR, [this](double v) { SetVLR_FCP_UF_DEST(v); });
  wValor(FVLRICMS_UF_DEST_MGR, [this](double v) { SetVLRICMS_UF_DEST(v); });
  wValor(FVLRICMS_UF_REM_MGR, [this](double v) { SetVLRICMS_UF_REM(v); });
}

void TOKA_EMP_TC100MGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  // The name is passed on at each opening, so one set long after creation still takes effect.
  SetNomeForm(FNomeFormDadosComp);
  TDadosComplementaresPadraoSpedMGR::Show(prSender);
}

TOKA_EMP_TC100SAIMGR* TOKA_EMP_TC100SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TC100SAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TC100SAI", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TC100SAI"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC100");
  // The company filter is there to match no row: the query serves for its column layout, with two
  // typed extras the table lacks. A bulk session skips it, its flag having gone to LigacaoTabela
  // above.
  if (prIntegracao && !prHugeFileForTpIntegracao)
    w->CommandText(
        "select OKA_EMP_TC100SAI.*, null as bdTROCAINDFRETE, cast(null as varchar(50)) as bdCHAVESPED  from "
        "OKA_EMP_TC100SAI where bdCODEMP is null");
  return w;
}

TOKA_EMP_TC100ENTMGR* TOKA_EMP_TC100ENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TC100ENTMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TC100ENT", prCad, prIntegracao, false, "", "tbOKA_EMP_TC100ENT"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC100");
  // With no bulk variant for entries, each import takes this empty layout.
  if (prIntegracao)
    w->CommandText(
        "select OKA_EMP_TC100ENT.*, null as bdTROCAINDFRETE, cast(null as varchar(50)) as bdCHAVESPED from "
        "OKA_EMP_TC100ENT where bdCODEMP is null");
  return w;
}

}  // namespace escrita
