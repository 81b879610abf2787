/*
 * Turns a date and a kind of period into an SQL condition spanning the whole period that holds the
 * date. Both ends start as the calendar month's, and the cases move one or both.
 */
#include "platform/kvt/dao/ImpostoMGR.h"

#include <cmath>

namespace escrita {

TTextoSQL TImpostoMGR::GetPeriodoApuracaoImpostoBetween(TComponent*, int, int prTipoPeriodo, TDateTime prData) {
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  TDateTime wIni = EncodeDate(a, m, 1);
  TDateTime wFim = EncodeDate(a, m, DaysInAMonth(a, m));
  switch (prTipoPeriodo) {
    case 0: {  // weekly: Sunday to Saturday
      const double wDia = std::floor(prData.Value);
      // Days since Sunday: day 10 gives 2, so the week runs from 8 to 14. Adding 7 before the last
      // remainder keeps dates before the epoch from giving a negative result.
      const int wSemana = static_cast<int>(std::fmod(wDia - 1.0, 7.0) + 7) % 7;  // 30/12/1899 was a Saturday
      wIni = TDateTime(wDia - wSemana);
      wFim = TDateTime(wDia - wSemana + 6);
      break;
    }
    case 1: wFim = EncodeDate(a, m, 10); break;
    case 2: wIni = EncodeDate(a, m, 11); wFim = EncodeDate(a, m, 20); break;
    // The end stays at the month's last day, so this period has 8 to 11 days.
    case 3: wIni = EncodeDate(a, m, 21); break;
    case 4: wFim = EncodeDate(a, m, 15); break;
    case 5: wIni = EncodeDate(a, m, 16); break;
    case 7: case 8: case 9: {
      // Integer division finds the quarter's first month: August gives (7 / 3) * 3 + 1 = 7.
      const int wPrimeiro = ((m - 1) / 3) * 3 + 1;
      wIni = EncodeDate(a, wPrimeiro, 1);
      wFim = EncodeDate(a, wPrimeiro + 2, DaysInAMonth(a, wPrimeiro + 2));
      break;
    }
    case 10: wIni = EncodeDate(a, 1, 1); wFim = EncodeDate(a, 12, 31); break;
    case 12: wIni = wFim = EncodeDate(a, m, d); break;
    case 13: {
      const int wPrimeiro = m <= 6 ? 1 : 7;
      wIni = EncodeDate(a, wPrimeiro, 1);
      wFim = EncodeDate(a, wPrimeiro + 5, DaysInAMonth(a, wPrimeiro + 5));
      break;
    }
    default: break;
  }
  TTextoSQL w(" between ");
  w.Data(wIni) << " and ";
  w.Data(wFim);
  return w;
}

}  // namespace escrita
