#include "core/uOKA_BASE_TTABFORMATRIB_DIPJDBMGR.h"

namespace escrita {

bool TOKA_BASE_TTABFORMATRIB_DIPJMGR::Inicializa() {
  TOKA_BASE_TTABFORMATRIB_DIPJ::Inicializa();
  return true;
}

}  // namespace escrita
