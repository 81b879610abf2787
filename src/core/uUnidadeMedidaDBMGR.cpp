#include "core/uUnidadeMedidaDBMGR.h"

#include "platform/kvt/dao/CodigoNovoImportacao.h"

namespace escrita {

TUnidadeMedidaMGR* TUnidadeMedidaMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TUnidadeMedidaMGR>(prOwner, LigacaoTabela("TUNIDADEMEDIDA", prCad, false, false, "",
                                                                  "tbTUNIDADEMEDIDA"));
}

int TUnidadeMedidaMGR::GetCodigoNovo() { return CodigoNovoUnidadeMedida(*this); }

}  // namespace escrita
