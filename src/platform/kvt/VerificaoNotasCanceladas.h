#pragma once
// The situation codes (BDCODSITNF) of documents that do not count as issued: cancelled (2),
// cancelled out of time (3), denied (4) and voided number ranges (5). One place for every query and
// rule that leaves them out.

#include <string>
#include <vector>

namespace escrita {

class TVerificaoNotasCanceladas {
public:
  static const std::vector<int>& GetCodCanceladas();
  static bool IsCancelada(int prCodSitNF);
  // "(COALESCE(alias.BDCODSITNF, 0) NOT IN (2, 3, 4, 5))": the condition that keeps the documents
  // that count (a row without situation counts).
  static std::string GetSQLDiferenteCancelada(const std::string& prAlias);
};

}  // namespace escrita
