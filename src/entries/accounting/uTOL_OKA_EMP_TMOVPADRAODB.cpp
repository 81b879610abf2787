#include "entries/accounting/uTOL_OKA_EMP_TMOVPADRAODB.h"

namespace escrita {

// The incoming link manager is a table or import manager by its flag; exits and services always
// stage (their links are written by the accounting engine's statements otherwise).
TTOL_OKA_EMP_TMOVENTMGR* TTOL_OKA_EMP_TMOVENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto l = LigacaoTabela("TOL_OKA_EMP_TMOVENT", prCad, prIntegracao, false, "", "TBTOL_OKA_EMP_TMOVENT");
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVENTMGR>(prOwner, l);
}

TTOL_OKA_EMP_TMOVSAIMGR* TTOL_OKA_EMP_TMOVSAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool /*prIntegracao*/) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVSAIMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVSAI", prCad, true, false, "", "TBTOL_OKA_EMP_TMOVSAI"));
}

TTOL_OKA_EMP_TMOVSERMGR* TTOL_OKA_EMP_TMOVSERMGR::CreateMgr(TComponent* prOwner, bool prCad, bool /*prIntegracao*/) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVSERMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVSER", prCad, true, false, "", "TBTOL_OKA_EMP_TMOVSER"));
}

}  // namespace escrita
