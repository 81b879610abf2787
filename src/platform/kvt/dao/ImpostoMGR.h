#pragma once
// The framework's periods of assessment of a tax: the days of the period of one kind
// (TTipoPerApuracao) that holds a date, as a condition of a date column.

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;

class TImpostoMGR {
public:
  // " between 'first day' and 'last day'" of the period of kind prTipoPeriodo (the ordinal of
  // TTipoPerApuracao: weekly, three ten-day periods, two fortnights, monthly, three quarterly
  // kinds, yearly, undefined, daily, half-yearly, business days) holding prData. The undefined and
  // business-day kinds take the month. The tax code is not needed to tell the period.
  static TTextoSQL GetPeriodoApuracaoImpostoBetween(TComponent* prOwner, int prImposto, int prTipoPeriodo,
                                                     TDateTime prData);
};

}  // namespace escrita
