#pragma once
// The participants' links with the companies (TTERCEIRO_EMP), by reference: the code under which a
// company's files name a participant, and the join that gives a query that link as of a month.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TTERCEIRO_EMPMGR : public TDAOFactory {
  KVT_CLASS(TTERCEIRO_EMPMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(CODIGOARQUIVO)

  // TTERCEIRO_EMP / "tbTTERCEIRO_EMP" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TTERCEIRO_EMPMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Join text to append after the FROM part of a query whose participant column is
  // prAlias.bdcodter: it gives, as TerEmp.bdcodigoarquivo, the participant's link with company
  // prCodEmp in force at month prReferencia (YYYYMM: the link of the highest reference not after
  // it); null when the participant has none. prAlias is a name of the program's query.
  static std::string getSQLParticipanteEmp(int prCodEmp, int prReferencia, const std::string& prAlias);
};

}  // namespace escrita
