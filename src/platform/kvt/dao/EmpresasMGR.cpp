#include "platform/kvt/dao/EmpresasMGR.h"

namespace escrita {

TEmpresasMGR* TEmpresasMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TEmpresasMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTEMPRESAS", "TEMPRESAS", 0,
                                            tpTable, "");
}

}  // namespace escrita
