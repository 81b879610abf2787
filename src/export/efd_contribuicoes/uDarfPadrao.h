#pragma once
// The selection of the PIS and COFINS paid by DARF behind registers M205 and M605, when no stored
// block M assessment exists.

#include <string>
#include <vector>

#include "export/efd_contribuicoes/uFiltroEmpresas.h"
#include "platform/rtl/DateTime.h"

namespace escrita::contribuicoes {

// What the period's form deducts from each guide's value (BDVALOR): nothing; the amount accumulated
// in the month before (the previous-month form, correlated with the row); or that amount only from
// a positive value, a value of zero or less giving 0.
enum TDeducaoMesAnterior : int { dmaNenhuma, dmaAcumuladoAnterior, dmaAcumuladoAnteriorSePositivo };

// The SQL text of the DARF selection of the tax types exported as prBDEXP ("06" PIS, "07" COFINS)
// for the companies prWhereEmp (every company with parameters when empty) over the period:
// - prValorMesAnterior false: the period's payments, columns bdcodemp, bdreferencia, NUM_CAMPO (the
//   M200/M600 field settled: "12" cumulative, "08" non-cumulative, under both regimes "08" for tax
//   types 17 and 18), COD_REC (official code + variation, "08" for an SCP) and bdvalor, from alias M;
// - true: the amounts accumulated in the month before (or, when the month before has no guide, in
//   the latest earlier month that has one), one sum correlated with the outer M row.
// Guides of references up to 201400 are never selected. Reads the database only to find that
// earlier month.
std::string getSelectStringDarfPadrao(const std::string& prBDEXP, const std::vector<int>& prWhereEmp,
                                      bool prValorMesAnterior, TDateTime prDataIni, TDateTime prDataFim,
                                      TDeducaoMesAnterior prDeducao = dmaNenhuma);
// The same for any company filter (an SCP's guides, the companies' own without SCP ...).
std::string getSelectStringDarfPadrao(const std::string& prBDEXP, const TFiltroEmpresas& prWhereEmp,
                                      bool prValorMesAnterior, TDateTime prDataIni, TDateTime prDataFim,
                                      TDeducaoMesAnterior prDeducao = dmaNenhuma);

}  // namespace escrita::contribuicoes
