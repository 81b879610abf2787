/*
 * Edits the single presumed-credit row of an incoming item through edits registered by setters.
 * Show opens the form under a parent entry in edit or insert state and then loads the row.
 * SetDados picks or creates the row and fills its columns, without posting it itself.
 */
#include "entries/sped/uOKA_EMP_TMOVENTDCIP.h"

#include "entries/taxes/EditsValores.h"

namespace escrita {

using namespace editsvalores;

TOKA_EMP_TMOVENTDCIPMGR* TOKA_EMP_TMOVENTDCIPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTDCIPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTDCIP", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVENTDCIP"));
}

// Only drops the pointers; the edits are not deleted here.
TOKA_EMP_TMOVENTDCIPMGR::~TOKA_EMP_TMOVENTDCIPMGR() {
  FCODEMP_MGR = FCHAVE_MGR = FORDEM_MGR = FCODTPCREDPRE_MGR = FBASECRED_MGR = FALIQCRED_MGR = FVALORCRED_MGR =
      nullptr;
}

bool TOKA_EMP_TMOVENTDCIPMGR::Inicializa() {
  TOKA_EMP_TMOVENTDCIP::Inicializa();
  FCODEMP_MGR = FCHAVE_MGR = FORDEM_MGR = FCODTPCREDPRE_MGR = FBASECRED_MGR = FALIQCRED_MGR = FVALORCRED_MGR =
      nullptr;
  return true;
}

void TOKA_EMP_TMOVENTDCIPMGR::CarregarDados() {
  if (IsEmpty()) return;
  if (FCODTPCREDPRE_MGR) {
    const Variant wTipo = GetCODTPCREDPRE();
    // Null is turned into 0 before AsInt64, so Null, 0 and negative codes all clear the edit.
    const int64_t wCodigo = wTipo.IsNull() ? 0 : wTipo.AsInt64();
    if (wCodigo > 0)
      SetValorEdit(FCODTPCREDPRE_MGR, static_cast<int>(wCodigo));
    else
      FCODTPCREDPRE_MGR->Clear();
    SearchEdit(FCODTPCREDPRE_MGR);
  }
  MostraFloat(FBASECRED_MGR, GetBASECRED());
  MostraFloat(FALIQCRED_MGR, GetALIQCRED());
  MostraFloat(FVALORCRED_MGR, GetVALORCRED());
}

void TOKA_EMP_TMOVENTDCIPMGR::SetDados() {
  // A row already being inserted or edited skips this search and is simply filled below.
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) {
    // The item's row, once written, is edited again: an item has one presumed-credit row.
    const int wEmp = GetInteiroEdit(FCODEMP_MGR, 0);
    const int wChave = GetInteiroEdit(FCHAVE_MGR, 0);
    const int wOrdem = GetInteiroEdit(FORDEM_MGR, 0);
    // SearchKey must land on the item's row before Edit, which acts on the current row; an empty
    // table goes straight to Append.
    if (!IsEmpty() && SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)}))
      Edit();
    else
      Append();
  }
  // Without its edit the company column is left alone, whereas key and order are written in any
  // case.
  if (FCODEMP_MGR) SetCODEMP(GetInteiroEdit(FCODEMP_MGR, 0));
  SetCHAVE(GetInteiroEdit(FCHAVE_MGR, 0));
  SetORDEM(GetInteiroEdit(FORDEM_MGR, 0));
  SetCODTPCREDPRE(GetValorEdit(FCODTPCREDPRE_MGR));
  if (FBASECRED_MGR) SetBASECRED(ValorFloat(FBASECRED_MGR));
  if (FALIQCRED_MGR) SetALIQCRED(ValorFloat(FALIQCRED_MGR));
  if (FVALORCRED_MGR) SetVALORCRED(ValorFloat(FVALORCRED_MGR));
}

void TOKA_EMP_TMOVENTDCIPMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || (wPai->GetState() != sdEditDAO && wPai->GetState() != sdInsertDAO)) return;
  SetNomeForm("TfrLancMovDcip");
  TDadosComplementaresPadraoMGR::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVENTDCIPMGR::Confirmar() { TDadosComplementaresPadraoMGR::Confirmar(); }

}  // namespace escrita
