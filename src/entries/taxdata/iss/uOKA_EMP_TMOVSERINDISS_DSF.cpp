/*
 * Moves municipal ISS data between the current dataset row and the controls a screen hands over,
 * for the indicator row of an entry and for the DSF data of its items. SetDados copies controls to
 * columns and CarregarDados goes the other way; both skip a control that was not assigned.
 * Inicializa clears the control pointers, so the screen has to assign them after it runs. For DSF,
 * loading ends in ValidaRecolhimento, which can replace and lock the collection type shown.
 */
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERINDISS_DSF.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- CFPS, CST and ISS indicator --------------------------------------------------------------

TOKA_EMP_TMOVSERINDISSMGR::~TOKA_EMP_TMOVSERINDISSMGR() {
  // The pointers are dropped without deleting the controls, which this manager does not own.
  FINDICADORISS_MGR = nullptr;
  FIDCFPS_MGR = nullptr;
  FIDCST_MGR = nullptr;
}

TOKA_EMP_TMOVSERINDISSMGR* TOKA_EMP_TMOVSERINDISSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERINDISSMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERINDISS", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVSERINDISS"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSERINDISSMGR::Inicializa() {
  TOKA_EMP_TMOVSERINDISS::Inicializa();
  FINDICADORISS_MGR = nullptr;
  FIDCFPS_MGR = nullptr;
  FIDCST_MGR = nullptr;
  FCODCID = 0;
  FANOLAN = 0;
  return true;
}

void TOKA_EMP_TMOVSERINDISSMGR::SetDados() {
  TOKA_EMP_TMOVSERINDISS::SetDados();
  // The zero-based list position is stored, not the number in the caption: "2 - ST" goes into the
  // column as 1.
  if (FINDICADORISS_MGR) SetINDICADORISS(FINDICADORISS_MGR->ItemIndex());
  if (FIDCST_MGR) SetIDCST(GetValorEdit(FIDCST_MGR));
  if (FIDCFPS_MGR) SetIDCFPS(GetValorEdit(FIDCFPS_MGR));
}

void TOKA_EMP_TMOVSERINDISSMGR::CarregarDados() {
  if (IsEmpty() || GetRecNo() < 1) return;
  if (FINDICADORISS_MGR) FINDICADORISS_MGR->SetItemIndex(GetINDICADORISS());
  for (auto [wEdit, wValor] : {std::pair{FIDCST_MGR, GetIDCST()}, std::pair{FIDCFPS_MGR, GetIDCFPS()}}) {
    if (!wEdit) continue;
    if (wValor.IsNull()) {
      // Clearing on null keeps the code of a previously shown row from staying in the edit.
      wEdit->SetText("");
    } else {
      // The search works on the code in the edit, so the code has to be set first.
      SetValorEdit(wEdit, wValor.AsInteger());
      SearchEdit(wEdit);
    }
  }
}

void TOKA_EMP_TMOVSERINDISSMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrLancamentoServicoCFPS_CST_IND");
  TOKA_EMP_TMOVSERINDISS::Show(prSender);
  CarregarDados();
}

// ---- DSF items ------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERDSFMGR::~TOKA_EMP_TMOVSERDSFMGR() {
  FMotivoRet_MGR = nullptr;
  FTipoRecolhimento_MGR = nullptr;
  FExigibilidade_MGR = nullptr;
}

TOKA_EMP_TMOVSERDSFMGR* TOKA_EMP_TMOVSERDSFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERDSFMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERDSF", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVSERDSF"));
}

TOKA_EMP_TMOVSERDSFMGR* TOKA_EMP_TMOVSERDSFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela wLigacao = LigacaoTabela("OKA_EMP_TMOVSERDSF", prCad, false, false, "", "tbOKA_EMP_TMOVSERDSF");
  // The post type must be on the binding before the manager is created from it.
  wLigacao.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVSERDSFMGR>(prOwner, wLigacao);
}

bool TOKA_EMP_TMOVSERDSFMGR::Inicializa() {
  // Set ahead of the base Inicializa, so the flag is already true while that runs.
  FBloqClienteInformarChave = true;
  FMotivoRet_MGR = nullptr;
  FTipoRecolhimento_MGR = nullptr;
  FExigibilidade_MGR = nullptr;
  TDadosMovSerItensISSPadraoDBMgr::Inicializa();
  return true;
}

void TOKA_EMP_TMOVSERDSFMGR::SetDados() {
  TDadosMovSerItensISSPadraoDBMgr::SetDados();
  if (FMotivoRet_MGR) FieldByName("BDCODMOTNAORET").SetAsString(Trim(FMotivoRet_MGR->Text()));
  // An edit without a usable number is stored as 0, which CarregarDados later treats as nothing to
  // show.
  if (FExigibilidade_MGR) FieldByName("BDCODEXIGIBILIDADE").SetAsInteger(GetInteiroEdit(FExigibilidade_MGR, 0));
  if (FTipoRecolhimento_MGR) FieldByName("BDCODTIPORECOIMP").SetAsString(Trim(FTipoRecolhimento_MGR->Text()));
}

void TOKA_EMP_TMOVSERDSFMGR::CarregarDados() {
  if (IsEmpty() || GetRecNo() < 1) return;
  // A code stored as text that is not a number reads as 0 and leaves its edit as it is.
  auto wInteiro = [this](const char* prCampo) {
    try {
      return FieldByName(prCampo).AsInteger();
    } catch (const std::exception&) {
      return 0;
    }
  };
  for (auto [wEdit, wCampo] : {std::pair{FMotivoRet_MGR, "BDCODMOTNAORET"},
                               std::pair{FTipoRecolhimento_MGR, "BDCODTIPORECOIMP"},
                               std::pair{FExigibilidade_MGR, "BDCODEXIGIBILIDADE"}}) {
    const int wValor = wInteiro(wCampo);
    if (!wEdit || wValor <= 0) continue;
    SetValorEdit(wEdit, wValor);
    SearchEdit(wEdit);
  }
  // Has to come last: it reads the exigibility just loaded and may overrule the collection type
  // just loaded. A row with exigibility 5 and type 1 shows type 3, locked.
  ValidaRecolhimento();
}

void TOKA_EMP_TMOVSERDSFMGR::ValidaRecolhimento() {
  if (!FTipoRecolhimento_MGR) return;
  // Unlocks first, so going from exigibility 5 to 1 undoes the earlier lock. The 3 set back then
  // stays in the edit until it is changed.
  FTipoRecolhimento_MGR->SetEnabled(true);
  const int wExigibilidade = GetInteiroEdit(FExigibilidade_MGR, 0);
  // Exigibility 4 lies between the two conditions and leaves the collection type free.
  if (wExigibilidade == 3 || (wExigibilidade >= 5 && wExigibilidade <= 7)) {
    // Only the edit changes here; the row receives the 3 at the next SetDados.
    SetValorEdit(FTipoRecolhimento_MGR, 3);
    SearchEdit(FTipoRecolhimento_MGR);
    FTipoRecolhimento_MGR->SetEnabled(false);
    if (FMotivoRet_MGR) FMotivoRet_MGR->SetFocus();
  }
}

void TOKA_EMP_TMOVSERDSFMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerDSF");
  TDadosMovSerItensISSPadraoDBMgr::Show(prSender);
}

int TOKA_EMP_TMOVSERDSFMGR::GetChaveServidor(int prCodEmp, int prQtdChave) {
  return GetChaveServidorTabela(*this, prCodEmp, 0, prQtdChave);
}

}  // namespace escrita
