#include "core/uUfDBMGR.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TUfMGR* TUfMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TUfMGR>(prOwner, prCad ? "dmKVTCadastro" : "dmKVTConsulta", "tbUF", "TUF", 0, tpTable,
                                      "");
}

bool TUfMGR::LocalizaSigla(const std::string& prSigla) {
  if (!Active()) Open();
  for (First(); !Eof(); Next())
    if (SameText(Trim(GetSIGLAUF()), Trim(prSigla))) return true;
  return false;
}

}  // namespace escrita
