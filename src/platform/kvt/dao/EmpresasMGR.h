#pragma once
// TEmpresasMGR: the framework's manager of the host's company registry (TEMPRESAS), here the read
// object the worksheets and the asset card run their statements on (linked fields of a posting,
// the rows of a card).

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TEmpresasMGR : public TSQLMGR {
  KVT_CLASS(TEmpresasMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;

  // ("dmKVT" when prCad, else "dmKVTConsulta"; "tbTEMPRESAS"; TEMPRESAS).
  static TEmpresasMGR* CreateMgr(TComponent* prOwner, bool prCad = false);
};

}  // namespace escrita
