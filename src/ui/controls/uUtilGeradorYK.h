#pragma once
// Helpers of the generated registration forms.

#include <string>

#include "core/uYKTypes.h"

namespace escrita {

// The two-letter abbreviation of a state ("TO" for TT, "ZF" for the free-trade zone, "" for ND).
std::string GetSiglaEstado(TEstado prEstado);

}  // namespace escrita
