#include "import/nfse/uDadosMovSerIPMDBMGR.h"

namespace escrita {

TOKA_EMP_TMOVSERCABIPMMGR* TOKA_EMP_TMOVSERCABIPMMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERCABIPMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERCABIPM", prCad, prCad && prIntegracao != 0, false, "", "tbOKA_EMP_TMOVSERCABIPM"));
}

TOKA_EMP_TMOVSERIPMMGR* TOKA_EMP_TMOVSERIPMMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERIPMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERIPM", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TMOVSERIPM"));
}

}  // namespace escrita
