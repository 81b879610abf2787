#include "platform/kvt/dao/TERCEIRO_REFMGR.h"

namespace escrita {

TTERCEIRO_REFMGR* TTERCEIRO_REFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prSemLinhas) {
  auto* w = TDAOFactory::CriaDAO<TTERCEIRO_REFMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTERCEIRO_REF",
                                                   "TTERCEIRO_REF", 0, prIntegracao ? tpIntegracao : tpTable, "");
  // "first 0": no row, without the engine testing a condition on every row of the table.
  if (prIntegracao) w->CommandText(prSemLinhas ? "select first 0 * from TTERCEIRO_REF" : "select * from TTERCEIRO_REF");
  return w;
}

}  // namespace escrita
