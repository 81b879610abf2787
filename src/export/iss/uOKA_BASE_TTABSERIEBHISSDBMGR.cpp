#include "export/iss/uOKA_BASE_TTABSERIEBHISSDBMGR.h"

namespace escrita {

TOKA_BASE_TTABSERIEBHISSMGR* TOKA_BASE_TTABSERIEBHISSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABSERIEBHISSMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABSERIEBHISS", prCad, false, false, "", "TBOKA_BASE_TTABSERIEBHISS"));
}

}  // namespace escrita
