#include "export/federal/uControleEventosReinf.h"

#include <utility>

namespace escrita {

namespace uControleEventosReinf_ {
TGravadorLogReinf& Gravador() {
  static TGravadorLogReinf w;
  return w;
}
}  // namespace uControleEventosReinf_

std::string NomeEventoReinf(TTipoEventoReinf prTipo) {
  switch (prTipo) {
    case terR1000: return "R-1000";
    case terR1070: return "R-1070";
    case terR2010: return "R-2010";
    case terR2020: return "R-2020";
    case terR2030: return "R-2030";
    case terR2040: return "R-2040";
    case terR2050: return "R-2050";
    case terR2060: return "R-2060";
    case terR2070: return "R-2070";
    case terR2098: return "R-2098";
    case terR2099: return "R-2099";
    case terR3010: return "R-3010";
    case terR9001: return "R-9001";
    case terR9000: return "R-9000";
    case terR9011: return "R-9011";
    case terR2055: return "R-2055";
    case terR4010: return "R-4010";
    case terR4020: return "R-4020";
    case terR4080: return "R-4080";
    case terR4099: return "R-4099";
    case terR9005: return "R-9005";
    case terR9015: return "R-9015";
    case terR4040: return "R-4040";
    case terR1050: return "R-1050";
    default: return std::string();
  }
}

TGravadorLogReinf SetGravadorLogReinf(TGravadorLogReinf prGravador) {
  return std::exchange(uControleEventosReinf_::Gravador(), std::move(prGravador));
}

void GravarLog(const std::string& prLinha) {
  if (const TGravadorLogReinf& g = uControleEventosReinf_::Gravador()) g(prLinha);
}

}  // namespace escrita
