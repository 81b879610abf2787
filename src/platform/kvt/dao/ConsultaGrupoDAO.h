#pragma once
// TConsultaGrupoDAO: the framework's consultation object that a report hands to a host screen: a
// read-only data-access object over a query the caller opens with CommandText.

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TConsultaGrupoDAO : public TDAOFactory {
  KVT_CLASS(TConsultaGrupoDAO, TDAOFactory)

public:
  TConsultaGrupoDAO(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                    const std::string& prTable, int prTipoBanco, TTypePost prTypePost, const std::string& prOrderField)
      : TDAOFactory(prOwner, prDataModule, prDataSet, prTable, prTipoBanco, prTypePost, prOrderField) {}

  // ("dmKVTConsulta", "TBConsultaGrupo", "TSQL", 0, tpTable, "")
  static TConsultaGrupoDAO* Create(TComponent* prOwner);
};

}  // namespace escrita
