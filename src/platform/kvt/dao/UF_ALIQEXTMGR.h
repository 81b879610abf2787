#pragma once
// The interstate ICMS rates (TUF_ALIQEXT): the rate of an operation from one state (BDCODUF) to
// another (BDCODUFDEST). Callers open it with the query they need and search it by its columns.

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TUF_ALIQEXTMGR : public TDAOFactory {
  KVT_CLASS(TUF_ALIQEXTMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;

  // TUF_ALIQEXT on "dmYKConsulta", dataset "tbTUF_ALIQEXT"; opens nothing.
  static TUF_ALIQEXTMGR* CreateMgr(TComponent* prOwner);

  int GetCODUF() { return FieldByName("BDCODUF").AsInteger(); }
  int GetCODUFDEST() { return FieldByName("BDCODUFDEST").AsInteger(); }
  double GetALIQ_ORIGEM() { return FieldByName("BDALIQ_ORIGEM").AsFloat(); }
};

}  // namespace escrita
