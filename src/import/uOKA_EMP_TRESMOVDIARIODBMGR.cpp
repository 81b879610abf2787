/*
 * Binds the daily summary table to its dataset through CriaMgrTabela; CreateMgr turns a nonzero
 * prIntegracao into the link's import flag.
 */
#include "import/uOKA_EMP_TRESMOVDIARIODBMGR.h"

namespace escrita {

TOKA_EMP_TRESMOVDIARIOMGR* TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFile,
                                                                int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TRESMOVDIARIOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TRESMOVDIARIO", prCad, prIntegracao != 0, prHugeFile, "", "tbOKA_EMP_TRESMOVDIARIO"));
}

}  // namespace escrita
