#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TMOVPERMGR* TOKA_EMP_TMOVPERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVPERMGR>(prOwner,
                                            LigacaoTabela("OKA_EMP_TMOVPER", prCad, false, false, "", "tbOKA_EMP_TMOVPER"));
}

void TOKA_EMP_TMOVPERMGR::SelectConsulta(int prCodEmp, int prChave) {
  TTextoSQL w("select * from OKA_EMP_TMOVPER where BDCODEMP = ");
  w << prCodEmp << " and BDCHAVE = " << prChave;
  CommandText(w.Texto());
}

}  // namespace escrita
