#include "core/uTERCEIRO_EMPMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TTERCEIRO_EMPMGR* TTERCEIRO_EMPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTERCEIRO_EMPMGR>(prOwner, LigacaoTabela("TTERCEIRO_EMP", prCad));
}

std::string TTERCEIRO_EMPMGR::getSQLParticipanteEmp(int prCodEmp, int prReferencia, const std::string& prAlias) {
  TTextoSQL w(" LEFT JOIN TTERCEIRO_EMP TerEmp ON (TerEmp.BDCODEMP = ");
  w << prCodEmp << " AND TerEmp.BDCODTER = ";
  w.Identificador(prAlias) << ".BDCODTER AND TerEmp.BDREFERENCIA = (SELECT MAX(X.BDREFERENCIA) FROM TTERCEIRO_EMP X "
                              "WHERE X.BDCODEMP = "
                           << prCodEmp << " AND X.BDCODTER = ";
  w.Identificador(prAlias) << ".BDCODTER AND X.BDREFERENCIA <= " << prReferencia << ")) ";
  return w.Texto();
}

}  // namespace escrita
