#include "ui/controls/uUtilGeradorYK.h"

#include "core/uConstsYK.h"

namespace escrita {

std::string GetSiglaEstado(TEstado prEstado) {
  const auto i = static_cast<size_t>(prEstado);
  return i < C_ESTADOS.size() ? std::string(C_ESTADOS[i]) : std::string();
}

}  // namespace escrita
