#include "plans/uDocumentoParticipantePlano.h"

namespace escrita {

std::string DigitosCPFCNPJ(std::string_view prTexto) {
  std::string d;
  for (char c : prTexto) {
    if (c >= '0' && c <= '9') {
      d += c;
    } else if (c != '.' && c != '/' && c != '-' && c != ' ') {
      return std::string();
    }
  }
  return (d.size() == 11 || d.size() == 14) ? d : std::string();
}

TTextoSQL CondicaoDigitosCPFCNPJ(std::string_view prColuna, const std::string& prDigitos) {
  TTextoSQL w("REPLACE(REPLACE(REPLACE(REPLACE(");
  w.Identificador(prColuna);
  w << ", '.', ''), '/', ''), '-', ''), ' ', '') = ";
  w.Literal(prDigitos);
  return w;
}

}  // namespace escrita
