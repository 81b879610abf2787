/*
 * Lists CFPS codes under a filter the caller supplies.
 */
#include "core/uCodigoCFPSDBMGR.h"

namespace escrita {

bool TCodigoCFPSMGR::Inicializa() {
  TCodigoCFPS::Inicializa();
  return true;
}

void TCodigoCFPSMGR::getConsultaCFPS(const TTextoSQL& prWhere) {
  // A non-empty prWhere must start with a blank, as it directly follows the table name.
  CommandText("select BDID,  BDCODCFPS, BDANOCFPS,  BDDESCCFPS  from OKA_BASE_TCFPS" + prWhere.Texto() + " order by BDDESCCFPS");
}

}  // namespace escrita
