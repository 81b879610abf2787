#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"

namespace escrita {

TOKA_EMP_TMOVSERDMEDMGR* TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERDMEDMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERDMED", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVSERDMED"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

}  // namespace escrita
