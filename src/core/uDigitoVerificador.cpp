#include "core/uDigitoVerificador.h"

#include "core/uClasses_YK.h"
#include "platform/kvt/String_KVT.h"

namespace escrita {

char DigitoChaveAcesso(std::string_view prChave43) {
  int wSoma = 0, wPeso = 2;
  for (auto it = prChave43.rbegin(); it != prChave43.rend(); ++it) {
    wSoma += (static_cast<unsigned char>(*it) - '0') * wPeso;
    wPeso = wPeso == 9 ? 2 : wPeso + 1;
  }
  const int wResto = wSoma % 11;
  return static_cast<char>('0' + (wResto < 2 ? 0 : 11 - wResto));
}

std::string DigitoVerificadorErrado(std::string_view prCampo, std::string_view prNumero) {
  std::string d;
  bool wLetra = false;
  for (char c : prNumero) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      wLetra = wLetra || c >= 'A';
      d += c;
    } else if (c != '.' && c != '-' && c != '/' && c != ' ')
      return std::string();
  }
  if (d.find_first_not_of('0') == std::string::npos) return std::string();
  // Letters only in a CNPJ of the registry's new form or a key; anything else is judged by its reader.
  if (wLetra && d.size() != 14 && d.size() != 44) return std::string();
  bool wCerto = true;
  if (d.size() == 11 || d.size() == 14)
    wCerto = TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(d);
  else if (d.size() == 44)
    wCerto = TChaveNFE::ValidarChaveNFE(d);
  if (wCerto) return std::string();
  return std::string(prCampo) + " \"" + std::string(prNumero) + "\" com dígito verificador errado";
}

}  // namespace escrita
