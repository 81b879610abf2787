#include "entries/items/uContabilizacaoPorRegime.h"


namespace escrita {

void SetContabilizacaoPorRegime(TRetencao& prRetencao, int prCondPgto, int prRegimeIR, int prRegimePCC) {
  if (prCondPgto != 1) return;
  // Goods items carry the income tax withheld in FRETIR, services in FRETIRRF.
  if (prRegimeIR == 1) prRetencao.FRETIR = prRetencao.FRETIRRF = Currency();
  if (prRegimePCC == 1) prRetencao.FRETPIS = prRetencao.FRETCOFINS = prRetencao.FRETCS = Currency();
}

}  // namespace escrita
