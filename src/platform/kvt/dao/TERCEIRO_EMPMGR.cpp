#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"

namespace escrita {

TTERCEIRO_EMPMGR* TTERCEIRO_EMPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaDAO<TTERCEIRO_EMPMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTTERCEIRO_EMP", "TTERCEIRO_EMP", 0,
                                   tpTable, "");
}

TTextoSQL TTERCEIRO_EMPMGR::getSQLParticipanteEmp(int prCodEmp, int prReferencia, const std::string& prAlias) {
  TTextoSQL w(" left outer join TTERCEIRO_EMP TerEmp on (TerEmp.BDCODEMP = ");
  w << prCodEmp << " and TerEmp.BDCODTER = ";
  w.Identificador(prAlias) << ".BDCODTER and TerEmp.BDREFERENCIA = (select max(TerEmpRef.BDREFERENCIA) "
                              "from TTERCEIRO_EMP TerEmpRef where TerEmpRef.BDCODEMP = ";
  w << prCodEmp << " and TerEmpRef.BDCODTER = ";
  w.Identificador(prAlias) << ".BDCODTER and TerEmpRef.BDREFERENCIA <= " << prReferencia << ")) ";
  return w;
}

}  // namespace escrita
