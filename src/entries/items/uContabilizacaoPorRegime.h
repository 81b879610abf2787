#pragma once
// Withheld amounts under the company's accounting regime: an entry paid in installments whose
// withheld income tax (or PIS, COFINS and CSLL) the company accounts on a cash basis posts them
// with its payments, not with its items.

#include "entries/items/uLancamentoItemPadraoDB.h"

namespace escrita {

// Condition of payment 1 (in installments): regime 1 of income tax clears FRETIR and FRETIRRF; regime 1 of
// PIS/COFINS/CSLL clears FRETPIS, FRETCOFINS and FRETCS. Other conditions keep every amount.
void SetContabilizacaoPorRegime(TRetencao& prRetencao, int prCondPgto, int prRegimeIR, int prRegimePCC);

}  // namespace escrita
