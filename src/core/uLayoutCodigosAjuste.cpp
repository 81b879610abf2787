#include "core/uLayoutCodigosAjuste.h"

#include "platform/rtl/DateTime.h"

namespace escrita {

namespace {

bool LayoutAjDigito(char c) { return c >= '0' && c <= '9'; }

bool LayoutAjPartesData(std::string_view prData, int& prDia, int& prMes, int& prAno) {
  if (prData.size() != 8) return false;
  for (char c : prData)
    if (!LayoutAjDigito(c)) return false;
  prDia = (prData[0] - '0') * 10 + (prData[1] - '0');
  prMes = (prData[2] - '0') * 10 + (prData[3] - '0');
  prAno = (prData[4] - '0') * 1000 + (prData[5] - '0') * 100 + (prData[6] - '0') * 10 + (prData[7] - '0');
  TDateTime w;
  return prAno > 0 && TryEncodeDate(prAno, prMes, prDia, w);
}

}  // namespace

bool PrefixoCodigoAjusteValido(std::string_view prCodigo) {
  return prCodigo.size() >= 4 && LayoutAjDigito(prCodigo[2]) && LayoutAjDigito(prCodigo[3]);
}

int PrefixoCodigoAjuste(std::string_view prCodigo) {
  if (!PrefixoCodigoAjusteValido(prCodigo)) return -1;
  return (prCodigo[2] - '0') * 10 + (prCodigo[3] - '0');
}

bool DataDDMMAAAAValida(std::string_view prData) {
  int d, m, a;
  return LayoutAjPartesData(prData, d, m, a);
}

std::string DataDDMMAAAAParaAAAAMMDD(std::string_view prData) {
  if (!DataDDMMAAAAValida(prData)) return std::string();
  std::string w;
  w.append(prData.substr(4, 4)).append("-").append(prData.substr(2, 2)).append("-").append(prData.substr(0, 2));
  return w;
}

std::string DataDDMMAAAAParaMMDDAAAA(std::string_view prData) {
  if (!DataDDMMAAAAValida(prData)) return std::string();
  std::string w;
  w.append(prData.substr(2, 2)).append("-").append(prData.substr(0, 2)).append("-").append(prData.substr(4, 4));
  return w;
}

}  // namespace escrita
