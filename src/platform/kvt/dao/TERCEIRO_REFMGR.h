#pragma once
// TTERCEIRO_REFMGR: the framework's per-reference rows of the participants (TTERCEIRO_REF), the
// child of the participant registry an import stages new participants in.

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TTERCEIRO_REFMGR : public TDAOFactory {
  KVT_CLASS(TTERCEIRO_REFMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // Dataset "tbTERCEIRO_REF" on "dmKVT" (prCad) or "dmKVTConsulta"; rows posted in import mode with
  // prIntegracao (every stored row loaded, or none with prSemLinhas: the caller brings in the rows
  // of the participants it holds), else written to the table.
  static TTERCEIRO_REFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                     bool prSemLinhas = false);
};

}  // namespace escrita
