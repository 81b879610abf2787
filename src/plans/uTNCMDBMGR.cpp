#include "plans/uTNCMDBMGR.h"

namespace escrita {

TNCMMGR* TNCMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TNCMMGR>(prOwner, LigacaoTabela("TNCM", prCad, false, false, "", "tbTNCM"));
}

void TNCMMGR::SetDAONCMExistentes() { CommandText("select * from TNCM order by BDNCMPROD"); }

bool TNCMMGR::Localiza(int prNCM) { return prNCM != 0 && SearchKey("BDNCMPROD", {Variant(prNCM)}); }

}  // namespace escrita
