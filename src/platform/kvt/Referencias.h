#pragma once
// Month references YYYYMM of the framework.

#include <string>

namespace escrita {

// The month prMeses before prReferencia (a negative count moves forward): (202403, 12) -> 202303.
int GetDecMesRef(int prReferencia, int prMeses);
// "MM/YYYY" of a reference: 202403 -> "03/2024".
std::string GetRefComBarras(int prReferencia);
// The last day of the month of a reference (28 to 31).
int GetUltimoDiaRef(int prReferencia);

}  // namespace escrita
