#include "core/uUnidadeMedidaDBMGR.h"

namespace escrita {

TUnidadeMedidaMGR* TUnidadeMedidaMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TUnidadeMedidaMGR>(prOwner, LigacaoTabela("TUNIDADEMEDIDA", prCad, false, false, "",
                                                                  "tbTUNIDADEMEDIDA"));
}

}  // namespace escrita
