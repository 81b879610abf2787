#pragma once
// TCidadeMGR: the framework's manager of the host's city registry (TCIDADE), read with each city's
// state by the exports and written by the registry imports.

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TCidadeMGR : public TSQLMGR {
  KVT_CLASS(TCidadeMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;

  // ("dmKVT" when prCad, else "dmKVTConsulta"; "tbTCIDADE"; TCIDADE).
  static TCidadeMGR* CreateMgr(TComponent* prOwner, bool prCad = false);
};

}  // namespace escrita
