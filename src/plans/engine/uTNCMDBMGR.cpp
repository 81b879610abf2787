#include "plans/engine/uTNCMDBMGR.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

TNCMMGR* TNCMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TNCMMGR>(prOwner, LigacaoTabela("TNCM", prCad, false, false, "", "tbTNCM"));
}

void TNCMMGR::SetDAONCMExistentes() { CommandText("select * from TNCM order by BDNCMPROD"); }

std::string TNCMMGR::GetMascaraNCM(const std::string& prNCM) {
  const std::string w = Trim(prNCM);
  if (w.empty() || w.size() > 8 || w.find_first_not_of("0123456789") != std::string::npos) return w;
  const std::string d = PadLeft(w, 8, '0');
  return d.substr(0, 4) + "." + d.substr(4, 2) + "." + d.substr(6, 2);
}

bool TNCMMGR::Localiza(int prNCM) { return prNCM != 0 && SearchKey("BDNCMPROD", {Variant(prNCM)}); }

}  // namespace escrita
