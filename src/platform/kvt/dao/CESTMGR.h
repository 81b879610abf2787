#pragma once
// TCESTMGR: the framework's CEST registry (TCEST), read by the NF-e import to find a CEST code by its
// classification ("01.001.00" or its digits).

#include <string>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TCESTMGR : public TSQLMGR {
  KVT_CLASS(TCESTMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  // ("dmKVTConsulta"; "tbTCEST"; TCEST); nothing is opened.
  static TCESTMGR* CreateMgr(TComponent* prOwner);
  // Loads every CEST: its code and its classification without points.
  void Carrega();
  // The code of the CEST of the classification (points ignored) among the rows loaded; 0 when none.
  int GetCodigoCEST(const std::string& prClassificacao);
};

}  // namespace escrita
