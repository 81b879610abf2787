#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"

namespace escrita {

TOKA_EMP_TMOVPROENTIMPORIMGR* TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVPROENTIMPORIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVPROENTIMPORI", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVPROENTIMPORI"));
}

}  // namespace escrita
