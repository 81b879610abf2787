#pragma once
// TTERCEIRO_EMPMGR: the codes a company's files name its participants by (TTERCEIRO_EMP), each in
// force from a reference on.

#include <string>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TTERCEIRO_EMPMGR : public TDAOFactory {
  KVT_CLASS(TTERCEIRO_EMPMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;

  // ("dmKVT" when prCad, else "dmKVTConsulta"; "tbTTERCEIRO_EMP"; TTERCEIRO_EMP).
  static TTERCEIRO_EMPMGR* CreateMgr(TComponent* prOwner, bool prCad = false);

  // A join to append after the FROM part of a query whose participant column is
  // prAlias.BDCODTER: it adds TerEmp.BDCODIGOARQUIVO, the code company prCodEmp names that
  // participant by at reference prReferencia (YYYYMM), from the latest row not after it; null when
  // there is none.
  static TTextoSQL getSQLParticipanteEmp(int prCodEmp, int prReferencia, const std::string& prAlias);
};

}  // namespace escrita
