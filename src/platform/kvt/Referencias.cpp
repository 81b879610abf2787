#include "platform/kvt/Referencias.h"

#include <cstdio>

namespace escrita {

int GetDecMesRef(int prReferencia, int prMeses) {
  int wMeses = (prReferencia / 100) * 12 + (prReferencia % 100 - 1) - prMeses;
  return (wMeses / 12) * 100 + (wMeses % 12) + 1;
}

std::string GetRefComBarras(int prReferencia) {
  char w[16];
  std::snprintf(w, sizeof w, "%02d/%04d", prReferencia % 100, prReferencia / 100);
  return w;
}

int GetUltimoDiaRef(int prReferencia) {
  int wAno = prReferencia / 100, wMes = prReferencia % 100;
  static const int wDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (wMes < 1 || wMes > 12) return 0;
  if (wMes == 2 && ((wAno % 4 == 0 && wAno % 100 != 0) || wAno % 400 == 0)) return 29;
  return wDias[wMes - 1];
}

}  // namespace escrita
