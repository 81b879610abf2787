#include "platform/kvt/dao/ContadorMGR.h"

namespace escrita {

TContadorMGR* TContadorMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TContadorMGR>(prOwner, "dmKVTConsulta", "tbTContador", "TCONTADOR_PADRAO", 0, tpTable, "");
}

void TContadorMGR::SelectConsulta() {
  CommandText("select K.*, U.BDSIGLAUF from TCONTADOR_PADRAO K left join TCIDADE C on (C.BDCODCID = K.BDCODCID) left "
              "join TUF U on (U.BDCODUF = C.BDCODUF) order by K.BDCODCONT");
}

bool TContadorMGR::Localiza(int prCodCont) {
  if (prCodCont <= 0) return false;
  for (First(); !Eof(); Next())
    if (GetCODCONT() == prCodCont) return true;
  return false;
}

}  // namespace escrita
