#include "platform/kvt/dao/CESTMGR.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TCESTMGR* TCESTMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TCESTMGR>(prOwner, "dmKVTConsulta", "tbTCEST", "TCEST", 0, tpTable, "");
}

void TCESTMGR::Carrega() {
  CommandText("SELECT bdCODCEST, REPLACE(BDCLASSCEST,'.', '') AS BDCLASSCEST FROM TCEST ");

}

int TCESTMGR::GetCodigoCEST(const std::string& prClassificacao) {
  const std::string w = SoNumeros(prClassificacao);
  if (w.empty() || !Active()) return 0;
  for (First(); !Eof(); Next())
    if (Trim(FN("BDCLASSCEST").AsString()) == w) return FN("BDCODCEST").AsInteger();
  return 0;
}

}  // namespace escrita
