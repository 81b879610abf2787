#include "plans/engine/uDocumentoParticipantePlano.h"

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
  // The expression of the registry's index of documents by their digits (COALESCE included: the
  // digits searched are never empty, so a null column matches neither way).
  TTextoSQL w("REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(");
  w.Identificador(prColuna);
  w << ", ''), '.', ''), '/', ''), '-', ''), ' ', '') = ";
  w.Literal(prDigitos);
  return w;
}

}  // namespace escrita
