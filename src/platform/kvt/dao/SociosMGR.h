#pragma once
// The framework's manager of a company's partners (VW_EMPRESAS_TSOC_REF, each partner's latest
// registry row): the responsible partner with the code of its qualification in the files.

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TSociosMGR : public TDAOFactory {
  KVT_CLASS(TSociosMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // ("dmKVTConsulta", "tbTSocios", "VW_EMPRESAS_TSOC_REF", 0, tpTable, "")
  static TSociosMGR* CreateMgr(TComponent* prOwner);

  // Opens the first responsible partner of the company (BDRESPONSAVELSOC 'TRUE', lowest partner
  // code) with its name, CPF, address, phones, e-mail and the qualification's file code
  // (BDEXPQUALISOC); answers whether there is one.
  bool AbreSocioResponsavel(int prCodEmp);
};

}  // namespace escrita
