#include "entries/headers/InterpretaObservacao.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

void TInterpretaObservacaoMGR::SetValor(const std::string& prMarcador, Currency prValor) {
  FValores[UpperCase(prMarcador)] = FormatFloat("#,##0.00", prValor);
}

void TInterpretaObservacaoMGR::SetInteiro(const std::string& prMarcador, long long prValor) {
  FValores[UpperCase(prMarcador)] = std::to_string(prValor);
}

void TInterpretaObservacaoMGR::SetTexto(const std::string& prMarcador, const std::string& prValor) {
  FValores[UpperCase(prMarcador)] = prValor;
}

std::string TInterpretaObservacaoMGR::GetObservacao(const std::string& prModelo) const {
  std::string r;
  r.reserve(prModelo.size());
  std::size_t i = 0;
  while (i < prModelo.size()) {
    const std::size_t a = prModelo.find('*', i);
    if (a == std::string::npos) {
      r.append(prModelo, i, std::string::npos);
      break;
    }
    r.append(prModelo, i, a - i);
    const std::size_t f = prModelo.find('*', a + 1);
    if (f != std::string::npos) {
      const std::string wNome = prModelo.substr(a + 1, f - a - 1);
      const bool wNomeValido = !wNome.empty() && wNome.find_first_of(" \t\r\n") == std::string::npos;
      if (wNomeValido) {
        const auto v = FValores.find(UpperCase(wNome));
        if (v != FValores.end()) {
          r += v->second;
          i = f + 1;
          continue;
        }
      }
    }
    // Not a marker with a value: the asterisk stays, and the next one may open a marker.
    r += '*';
    i = a + 1;
  }
  return Corta(r);
}

std::string TInterpretaObservacaoMGR::Corta(const std::string& prTexto, std::size_t prMaximo) {
  std::size_t wCaracteres = 0;
  for (std::size_t i = 0; i < prTexto.size(); ++i) {
    // A byte 10xxxxxx continues the character before it.
    if ((static_cast<unsigned char>(prTexto[i]) & 0xC0) == 0x80) continue;
    if (wCaracteres == prMaximo) return prTexto.substr(0, i);
    ++wCaracteres;
  }
  return prTexto;
}

}  // namespace escrita
