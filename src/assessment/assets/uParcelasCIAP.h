#pragma once
// The appropriation split of an asset's ICMS (BDDIVIDIRBEM of OKA_EMP_TBEM) as a number of monthly
// installments, one table for the asset card, the CIAP worksheet and the other credits.

#include "platform/rtl/Variant.h"

namespace escrita {

// 0 or empty 48, 1 12, 2 1 (the whole credit in one month), 3 24, 4 36; any other value 1.
inline int GetNumParcelasBem(const Variant& prDividir) {
  if (prDividir.IsNull()) return 48;
  switch (prDividir.AsInt64Def()) {
    case 0: return 48;
    case 1: return 12;
    case 3: return 24;
    case 4: return 36;
    default: return 1;
  }
}

}  // namespace escrita
