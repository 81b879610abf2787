#pragma once
// Group consultation of the framework: the object a report or audit screen is opened with, whose
// data set holds the rows chosen in the group search (BDAUD tells who audits them).

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TConsultaGrupoDAO : public TDAOFactory {
  KVT_CLASS(TConsultaGrupoDAO, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
};

}  // namespace escrita
