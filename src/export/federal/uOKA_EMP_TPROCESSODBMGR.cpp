#include "export/federal/uOKA_EMP_TPROCESSODBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TPROCESSOMGR* TOKA_EMP_TPROCESSOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TPROCESSOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TPROCESSO", prCad, false, false, "", "tbOKA_EMP_TPROCESSO"));
}

int TOKA_EMP_TPROCESSOMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // The server answers the highest order of the block.
  return w->GetChave_OKA_EMP_TPROCESSO(prCodEmp, prChave, prQtd) - prQtd + 1;
}

void TOKA_EMP_TPROCESSOMGR::GetConsulta(int prCodEmp) {
  TTextoSQL w("select P.*, J.BDNROPROCESSO, S.BDDESCINDPROCESSO, C.BDCODINDCOM, R.BDDESCRICAOTPRURAL from ");
  w.Identificador(GetTableNamePhysicist().empty() ? GetTableName() : GetTableNamePhysicist());
  w << " P left join TPROCESSO_JUDADM J on (J.BDCODEMP = P.BDCODEMP and J.BDCODPROCESSO = P.BDCODPROCESSO)"
       " left join TPROCESSO_JUDADM_ITEM I on (I.BDCODEMP = P.BDCODEMP and I.BDCODPROCESSO = P.BDCODPROCESSO and"
       " I.BDCODITEMPROC = P.BDCODITEMPROC)"
       " left join TPROCESSO_JUDADM_INDSUSP S on (S.BDCODINDPROCESSO = I.BDCODINDPROCESSO)"
       " left join OKA_BASE_TTABINDCOMPJ C on (C.BDORDEMINDCOM = P.BDORDEMINDCOM)"
       " left join OKA_BASE_TTABTIPOPRODRURAL R on (R.BDCODTIPOPRODRURAL = P.BDCODTIPOPRODRURAL)";
  if (prCodEmp > 0) w << " where P.BDCODEMP = " << prCodEmp;
  w << " order by P.BDCODEMP, P.BDORDEM";
  CommandText(w.Texto(), eaOpen);
}

}  // namespace escrita
