#pragma once
// The reference date of a service entry. A service taken (kind 1) is dated by its execution when
// the general parameter of execution dating is set (prDataSerRecExec above 0) and the issue date is
// on or after it or empty; every other entry by its issue date. The date answered is always the one
// of the column GetCampoData names, so the two never disagree.

#include <string>

#include "platform/rtl/DateTime.h"

namespace escrita {

class TVerificaoDataServico {
public:
  TVerificaoDataServico() = delete;
  // True when the entry is dated by its execution (column BDDT_EXE_SERV).
  static bool PorExecucao(int prTipLan, TDateTime prDataEmissao, TDateTime prDataSerRecExec);
  static TDateTime GetData(int prTipLan, TDateTime prDataEmissao, TDateTime prDataExecucao, TDateTime prDataSerRecExec);
  // The same date as an SQL expression over the service header of the alias, the general
  // parameter read by the statement itself (TPARGER.BDDATASERRECEXEC). The second argument is
  // kept for callers that pass one ("#"); it does not change the expression.
  static std::string GetSQLCampoDataServico(const std::string& prAlias, const std::string& prArg = "#");
};

}  // namespace escrita
