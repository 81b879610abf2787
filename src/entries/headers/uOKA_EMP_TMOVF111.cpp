/*
 * Builds the table managers for process rows and posting links, and opens the process screen only
 * while the parent entry is being changed.
 */
#include "entries/headers/uOKA_EMP_TMOVF111.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

TOKA_EMP_TMOVF111MGR* TOKA_EMP_TMOVF111MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory) {
  return CriaMgrTabela<TOKA_EMP_TMOVF111MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVF111", prCad, false, false, prMemory ? "BDCODPROREF" : "",
                             "TBOKA_EMP_TMOVF111"));
}

bool TOKA_EMP_TMOVF111MGR::Inicializa() {
  TOKA_EMP_TMOVF111::Inicializa();
  FEditCODEMP = nullptr;
  FEditCHAVE = nullptr;
  return true;
}

void TOKA_EMP_TMOVF111MGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  // A null sender falls back to this manager's owner as the screen's parent.
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoF111", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

TTOL_OKA_EMP_TMOVDEMAISDOCMGR* TTOL_OKA_EMP_TMOVDEMAISDOCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  // The fixed true selects import staging whatever prCad says, so these rows never post directly.
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVDEMAISDOCMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVDEMAISDOC", prCad, true, false, "", "tbTOL_OKA_EMP_TMOVDEMAISDOC"));
}

}  // namespace escrita
