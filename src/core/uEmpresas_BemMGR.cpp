#include "core/uEmpresas_BemMGR.h"

namespace escrita {

TEmpresas_BemMGR* TEmpresas_BemMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TEmpresas_BemMGR>(prOwner,
                                         LigacaoTabela("EMPRESAS_TBEM", prCad, false, false, "", "tbEMPRESAS_TBEM"));
}

}  // namespace escrita
