/*
 * Initialization runs the base factory's and reports success without checking anything.
 */
#include "core/uMSGPADRAOPROCESSODB.h"

namespace escrita {

bool TMSGPADRAOPROCESSO::Inicializa() {
  TDAOFactory::Inicializa();
  return true;
}

}  // namespace escrita
