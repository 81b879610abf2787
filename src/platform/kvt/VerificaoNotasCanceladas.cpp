#include "platform/kvt/VerificaoNotasCanceladas.h"

#include <algorithm>

namespace escrita {

const std::vector<int>& TVerificaoNotasCanceladas::GetCodCanceladas() {
  static const std::vector<int> cCodigos = {2, 3, 4, 5};
  return cCodigos;
}

bool TVerificaoNotasCanceladas::IsCancelada(int prCodSitNF) {
  const auto& w = GetCodCanceladas();
  return std::find(w.begin(), w.end(), prCodSitNF) != w.end();
}

std::string TVerificaoNotasCanceladas::GetSQLDiferenteCancelada(const std::string& prAlias) {
  std::string wLista;
  for (int c : GetCodCanceladas()) wLista += (wLista.empty() ? "" : ", ") + std::to_string(c);
  // Without an alias the column stands alone.
  return "(COALESCE(" + (prAlias.empty() ? std::string() : prAlias + ".") + "BDCODSITNF, 0) NOT IN (" + wLista + "))";
}

}  // namespace escrita
