#include "core/uOKA_BASE_TTABFUMDESDBMGR.h"

namespace escrita {

TOKA_BASE_TTABFUMDESMGR* TOKA_BASE_TTABFUMDESMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABFUMDESMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABFUMDES", prCad, false, false, "", "tbOKA_BASE_TTABFUMDES"));
}

bool TOKA_BASE_TTABFUMDESMGR::Inicializa() {
  TOKA_BASE_TTABFUMDES::Inicializa();
  return true;
}

}  // namespace escrita
