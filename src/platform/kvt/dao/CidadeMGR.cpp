#include "platform/kvt/dao/CidadeMGR.h"

namespace escrita {

TCidadeMGR* TCidadeMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TCidadeMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTCIDADE", "TCIDADE", 0, tpTable,
                                          "");
}

}  // namespace escrita
