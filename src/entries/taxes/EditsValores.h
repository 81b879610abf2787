#pragma once
// Amounts read from and shown in the screens' edits by the per-item tax data managers.

#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::editsvalores {

// The amount typed in an edit: 0 when absent, empty or not a number.
inline Currency ValorCurr(const TCustomEdit* prEdit) {
  if (!prEdit) return Currency();
  Currency w;
  if (!Currency::TryParse(Trim(prEdit->Text()), w)) return Currency();
  return w;
}

inline double ValorFloat(const TCustomEdit* prEdit) { return ValorCurr(prEdit).ToDouble(); }

// Shows an amount with two decimals ("1.234,56").
inline void MostraCurr(TCustomEdit* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetText(FormatFloat("#,##0.00", prValor));
}

inline void MostraFloat(TCustomEdit* prEdit, double prValor) { MostraCurr(prEdit, Currency(prValor)); }

}  // namespace escrita::editsvalores
