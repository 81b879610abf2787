#include "core/uOKA_BASE_TTABFUNDOSOCIALDBMGR.h"

namespace escrita {

TOKA_BASE_TTABFUNDOSOCIALMGR* TOKA_BASE_TTABFUNDOSOCIALMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABFUNDOSOCIALMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABFUNDOSOCIAL", prCad, false, false, "", "tbOKA_BASE_TTABFUNDOSOCIAL"));
}

bool TOKA_BASE_TTABFUNDOSOCIALMGR::Inicializa() {
  TOKA_BASE_TTABFUNDOSOCIAL::Inicializa();
  return true;
}

}  // namespace escrita
