#include "platform/kvt/dao/UF_ALIQEXTMGR.h"

namespace escrita {

TUF_ALIQEXTMGR* TUF_ALIQEXTMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TUF_ALIQEXTMGR>(prOwner, "dmYKConsulta", "tbTUF_ALIQEXT", "TUF_ALIQEXT", 0, tpTable, "");
}

}  // namespace escrita
