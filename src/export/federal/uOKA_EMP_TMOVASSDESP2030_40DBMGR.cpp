#include "export/federal/uOKA_EMP_TMOVASSDESP2030_40DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TMOVASSDESP2030_40MGR* TOKA_EMP_TMOVASSDESP2030_40MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVASSDESP2030_40MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVASSDESP2030_40", prCad, false, false, "", "tbOKA_EMP_TMOVASSDESP2030_40"));
}

TOKA_EMP_TMOVASSDESP2030_40MGR* TOKA_EMP_TMOVASSDESP2030_40MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_EMP_TMOVASSDESP2030_40", prCad, false, false, "", "tbOKA_EMP_TMOVASSDESP2030_40");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVASSDESP2030_40MGR>(prOwner, w);
}

int TOKA_EMP_TMOVASSDESP2030_40MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient w;
  // The server answers the highest key of the block.
  return w.GetChave("OKA_EMP_TMOVASSDESP2030_40", prCodEmp, prChave, prQtdChave) - prQtdChave + 1;
}

void TOKA_EMP_TMOVASSDESP2030_40MGR::GetConsulta(int prCodEmp) {
  TTextoSQL w(
      "select A.*, T.BDNOMETER as bdnometer, P.BDNROPROCESSO as bdNROPROCESSO, TP.BDDESCPROCESSO,"
      " I.BDDTPROCESSO as bdDTPROCESSO, S.BDDESCINDPROCESSO from OKA_EMP_TMOVASSDESP2030_40 A"
      " left outer join VW_TTERCEIRO T on (T.BDCODTER = A.BDCODTER)"
      " left outer join TPROCESSO_JUDADM P on (P.BDCODEMP = A.BDCODEMP and P.BDCODPROCESSO = A.BDCODPROCESSO)"
      " left outer join TPROCESSO_JUDADM_TIPOPROC TP on (TP.BDTIPOPROCESSO = P.BDTIPOPROCESSO)"
      " left outer join TPROCESSO_JUDADM_ITEM I on (I.BDCODEMP = A.BDCODEMP and I.BDCODPROCESSO = A.BDCODPROCESSO and"
      " I.BDCODITEMPROC = A.BDCODITEMPROC)"
      " left outer join TPROCESSO_JUDADM_INDSUSP S on (S.BDCODINDPROCESSO = I.BDCODINDPROCESSO)");
  if (prCodEmp > 0) w << " where A.BDCODEMP = " << prCodEmp;
  CommandText(w.Texto(), eaOpen);
}

}  // namespace escrita
