#pragma once
// Messages of processes that each user may switch off for good: the SQL-only data-access object.

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TMSGPADRAOPROCESSO : public TDAOFactory {
  KVT_CLASS(TMSGPADRAOPROCESSO, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;
};

}  // namespace escrita
