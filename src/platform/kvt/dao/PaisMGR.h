#pragma once
// TPaisMGR: the framework's country registry (TPAIS), read by the import writers to find a country
// code by its description.

#include <string>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TPaisMGR : public TSQLMGR {
  KVT_CLASS(TPaisMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  // ("dmKVT" when prCad, else "dmKVTConsulta"; "tbTPAIS"; TPAIS).
  static TPaisMGR* CreateMgr(TComponent* prOwner, bool prCad = false);
  // The code of the country whose description, trimmed and in upper case, is prDescricao's; 0 when
  // none.
  int GetCodigoPais(const std::string& prDescricao);
};

}  // namespace escrita
