#include "core/uOKA_BASE_TCAMPOGIAE115DBMGR.h"

namespace escrita {

TOKA_BASE_TCAMPOGIAE115MGR* TOKA_BASE_TCAMPOGIAE115MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCAMPOGIAE115MGR>(prOwner, LigacaoTabela("OKA_BASE_TCAMPOGIAE115", prCad, false, false, "", "tbOKA_BASE_TCAMPOGIAE115"));
}

bool TOKA_BASE_TCAMPOGIAE115MGR::Inicializa() {
  TOKA_BASE_TCAMPOGIAE115::Inicializa();
  return true;
}

}  // namespace escrita
