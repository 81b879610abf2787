#pragma once
// General parameters of the framework (TPARGER, one row): the switches the managers read.

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TTPARGERMGR : public TDAOFactory {
  KVT_CLASS(TTPARGERMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // Bound read-only to TPARGER, its row loaded.
  static TTPARGERMGR* CreateMgr(TComponent* prOwner);
  // Whether NFC-e documents are kept by their recipient too (false without a row).
  bool GetImportaNfce();
  // The date from which services taken are dated by their execution (0: by their issue).
  TDateTime GetSerRecPorExecucao();
  // Whether income tax withheld by public bodies is assessed on a cash basis (false without a row).
  bool GetIRRFOrgaoPublico();
  // Whether the values of a cancelled note are zeroed when it is imported (false without a row).
  bool GetZERANFCANCELADA();
  // Whether an XML import takes only documents that carry their protocol (false without a row).
  bool GetAPENASPROTOCOLADA();
  // Whether an import offers its transfers to the other companies of the database (false without a row).
  bool GetLancTransf();
};

}  // namespace escrita
