#pragma once
// The reference row of an on-line account valid at a date: the join that gives an account alias
// the row of its settings in force at that date, read from the connection's
// TCONF_CONTAS_TODAS_REF_TMP (filled by the report that reads it) or from the configurations'
// reference rows (TCONF_CONTAS_ONLINE_REF).

#include <string>

namespace escrita {

class TCONF_CONTAS_ONLINE_REFMGR {
public:
  TCONF_CONTAS_ONLINE_REFMGR() = delete;
  // prJuncao + " join TCONF_CONTAS_TODAS_REF_TMP " + prAliasRef: the row of account prAlias (its
  // plan and column prChave) with the highest reference not after the month of the date expression
  // prCampoData. prTMP is kept for the callers that pass it: the work table is the only source.
  static std::string GetJoinReferenciaTMP(const std::string& prCampoData, bool prTMP, const std::string& prAlias,
                                          const std::string& prAliasRef, const std::string& prJuncao,
                                          const std::string& prChave);
  // prJuncao + " join TCONF_CONTAS_ONLINE_REF " + prAliasRef: the settings of configuration prAlias
  // (its plan and column prChave) in force at the month of the date expression prCampoData, read
  // from the configurations' reference rows; no row when the configuration starts later.
  static std::string GetJoinReferencia(const std::string& prCampoData, const std::string& prChave,
                                       const std::string& prJuncao, const std::string& prAliasRef,
                                       const std::string& prAlias);
};

}  // namespace escrita
