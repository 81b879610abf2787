#include "redz/uCentrosCustoVarCFOPRedZ.h"

namespace escrita {

TCentrosCustoVarCFOPRedZMGR* TCentrosCustoVarCFOPRedZMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TCentrosCustoVarCFOPRedZMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVCCREDZ", prCad, prIntegracao, wHuge,
                             prCad && !prIntegracao ? "BDORDEMCC" : "", "TBOKA_EMP_TMOVCCREDZ"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

}  // namespace escrita
