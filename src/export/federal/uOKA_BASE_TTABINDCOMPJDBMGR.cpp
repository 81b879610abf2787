#include "export/federal/uOKA_BASE_TTABINDCOMPJDBMGR.h"

namespace escrita {

TOKA_BASE_TTABINDCOMPJMGR* TOKA_BASE_TTABINDCOMPJMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABINDCOMPJMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABINDCOMPJ", prCad, false, false, "", "tbOKA_BASE_TTABINDCOMPJ"));
}

TOKA_BASE_TTABINDCOMPJMGR* TOKA_BASE_TTABINDCOMPJMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TTABINDCOMPJ", prCad, false, false, "", "tbOKA_BASE_TTABINDCOMPJ");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TTABINDCOMPJMGR>(prOwner, w);
}

}  // namespace escrita
