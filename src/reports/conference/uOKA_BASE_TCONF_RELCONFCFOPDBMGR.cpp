#include "reports/conference/uOKA_BASE_TCONF_RELCONFCFOPDBMGR.h"

namespace escrita {

TOKA_BASE_TCONF_RELCONFCFOPMGR* TOKA_BASE_TCONF_RELCONFCFOPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONF_RELCONFCFOPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONF_RELCONFCFOP", prCad, false, false, "", "tbOKA_BASE_TCONF_RELCONFCFOP"));
}

}  // namespace escrita
