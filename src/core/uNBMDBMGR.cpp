/*
 * Sets up the manager through its base and queries four columns, unfiltered.
 */
#include "core/uNBMDBMGR.h"

namespace escrita {

bool TNBMMGR::Inicializa() {
  TNBM::Inicializa();
  return true;
}

void TNBMMGR::getConsultaNBM() {
  CommandText("select BDCODNBM, BDCODPRODDNFNBM, BDCODINSUMODIFBEB, BDNOMENBM from OKA_BASE_TNBM");
}

}  // namespace escrita
