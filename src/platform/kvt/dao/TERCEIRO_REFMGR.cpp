#include "platform/kvt/dao/TERCEIRO_REFMGR.h"

namespace escrita {

TTERCEIRO_REFMGR* TTERCEIRO_REFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = TDAOFactory::CriaDAO<TTERCEIRO_REFMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTERCEIRO_REF",
                                                   "TTERCEIRO_REF", 0, prIntegracao ? tpIntegracao : tpTable, "");
  if (prIntegracao) w->CommandText("select * from TTERCEIRO_REF");
  return w;
}

}  // namespace escrita
