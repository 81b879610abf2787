#include "export/iss/uOKA_EMP_TMOVSERDEDISSDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TMOVSERDEDISSMGR* TOKA_EMP_TMOVSERDEDISSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemoria) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERDEDISSMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERDEDISS", prCad, false, false, (prCad || prMemoria) ? "BDORDEM" : "",
                             "tbOKA_EMP_TMOVSERDEDISS"));
}

bool TOKA_EMP_TMOVSERDEDISSMGR::Inicializa() {
  const bool w = TOKA_EMP_TMOVSERDEDISS::Inicializa();
  FCodEmp = nullptr;
  FChave = nullptr;
  return w;
}

void TOKA_EMP_TMOVSERDEDISSMGR::GetConsulta(int prCodEmp, int prChave) {
  TTextoSQL w(" select * from OKA_EMP_TMOVSERDEDISS mov  where MOV.BDCODEMP = ");
  w << prCodEmp << " And MOV.BDCHAVE = " << prChave << " order by MOV.BDORDEM";
  CommandText(w.Texto());
}

}  // namespace escrita
