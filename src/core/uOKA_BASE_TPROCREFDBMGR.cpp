#include "core/uOKA_BASE_TPROCREFDBMGR.h"

namespace escrita {

TOKA_BASE_TPROCREFMGR* TOKA_BASE_TPROCREFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TPROCREFMGR>(prOwner, LigacaoTabela("OKA_BASE_TPROCREF", prCad, false, false, "", "tbOKA_BASE_TPROCREF"));
}

TOKA_BASE_TPROCREFMGR* TOKA_BASE_TPROCREFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TPROCREF", prCad, false, false, "", "tbOKA_BASE_TPROCREF");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TPROCREFMGR>(prOwner, w);
}

bool TOKA_BASE_TPROCREFMGR::Inicializa() {
  TOKA_BASE_TPROCREF::Inicializa();
  return true;
}

}  // namespace escrita
