#include "core/uCodigoCSTDBMGR.h"

namespace escrita {

TCodigoCSTMGR* TCodigoCSTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TCodigoCSTMGR>(prOwner, LigacaoTabela("OKA_BASE_TCST", prCad, false, false, "", "tbCST"));
}

bool TCodigoCSTMGR::Inicializa() {
  TCodigoCST::Inicializa();
  return true;
}

void TCodigoCSTMGR::getConsultaCST(const TTextoSQL& prWhere) {
  CommandText("select BDCODCST, BDANOCST,  BDDESCCST,  BDID  from OKA_BASE_TCST" + prWhere.Texto() + " order by BDCODCST");
}

}  // namespace escrita
