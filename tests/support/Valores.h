#pragma once

// Amounts of test cases written as text ("1234.50"), read exactly (no floating-point detour).

#include "platform/rtl/Currency.h"

namespace escrita::teste {

inline Currency Moeda(const char* prTexto) { return Currency::Parse(prTexto); }

}  // namespace escrita::teste
