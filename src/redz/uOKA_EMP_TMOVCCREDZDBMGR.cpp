#include "redz/uOKA_EMP_TMOVCCREDZDBMGR.h"

namespace escrita {

TOKA_EMP_TMOVCCREDZMGR* TOKA_EMP_TMOVCCREDZMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVCCREDZMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVCCREDZ", prCad, prIntegracao, wHuge,
                             prCad && !prIntegracao ? "BDORDEMCC" : "", "TBOKA_EMP_TMOVCCREDZ"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

}  // namespace escrita
