// Amounts of the official text files.

#include "export/uValoresArquivo.h"

namespace escrita::arquivo {

void AcrescentaEscalado(std::string& prLinha, int64_t prValor, int prCasas) {
  if (prValor < 0) prLinha += '-';
  std::string wDigitos =
      std::to_string(prValor < 0 ? 0 - static_cast<uint64_t>(prValor) : static_cast<uint64_t>(prValor));
  if (prCasas <= 0) {
    prLinha += wDigitos;
    return;
  }
  if (wDigitos.size() <= static_cast<size_t>(prCasas)) wDigitos.insert(0, prCasas + 1 - wDigitos.size(), '0');
  prLinha.append(wDigitos, 0, wDigitos.size() - prCasas);
  prLinha += ',';
  prLinha.append(wDigitos, wDigitos.size() - prCasas, std::string::npos);
}

void AcrescentaQuatroCasas(std::string& prLinha, int64_t prQuatroCasas, int prCasas) {
  int64_t wDivisor = 1;
  for (int k = prCasas; k < 4; ++k) wDivisor *= 10;
  int64_t w = prQuatroCasas;
  if (wDivisor > 1) {
    const int64_t wMeio = wDivisor / 2;
    w = w < 0 ? -((-w + wMeio) / wDivisor) : (w + wMeio) / wDivisor;
  }
  AcrescentaEscalado(prLinha, w, prCasas);
}

}  // namespace escrita::arquivo
