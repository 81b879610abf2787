#include "platform/kvt/DigitosTelefone.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

std::string TDigitosTelefone::GetFone(const std::string& prNumero, const std::string& /*prSeparador*/,
                                      int prDigitos) {
  const std::string w = SoNumeros(prNumero);
  if (prDigitos <= 0 || static_cast<int>(w.size()) <= prDigitos) return w;
  return w.substr(w.size() - static_cast<size_t>(prDigitos));
}

}  // namespace escrita
