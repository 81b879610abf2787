#pragma once
// TDigitosTelefone: a phone number as the official files write it, digits only.

#include <string>

namespace escrita {

class TDigitosTelefone {
public:
  // The digits of prNumero (signs and blanks removed), reduced to its last prDigitos digits (the
  // number itself, without area or country code); fewer digits are kept as they are. prSeparador
  // is a sign of the stored text, removed like the others.
  static std::string GetFone(const std::string& prNumero, const std::string& prSeparador, int prDigitos);
};

}  // namespace escrita
