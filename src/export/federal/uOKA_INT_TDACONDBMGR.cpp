#include "export/federal/uOKA_INT_TDACONDBMGR.h"

namespace escrita {

TOKA_INT_TDACONMGR* TOKA_INT_TDACONMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDACONMGR>(prOwner,
                                           LigacaoTabela("OKA_INT_TDACON", prCad, false, false, "", "tbOKA_INT_TDACON"));
}

TOKA_INT_TDCTFMGR* TOKA_INT_TDCTFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDCTFMGR>(prOwner, LigacaoTabela("OKA_INT_TDCTF", prCad, false, false, "", "tbOKA_INT_TDCTF"));
}

}  // namespace escrita
