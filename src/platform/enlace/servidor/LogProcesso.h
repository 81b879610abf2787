#pragma once
// The framework's process log: events of processes (a user's choice recorded, ...) with their kind,
// the table they concern, the user and the action text, in TLOGPROCESSO.

#include <string>

namespace escrita {

class TSQLMGR;

class TLogProcesso {
public:
  // The events are written through prSQL (not owned: the caller gives it back to its pool).
  explicit TLogProcesso(TSQLMGR& prSQL) : FSQL(prSQL) {}

  // Records one event of the session's user. Errors of the database propagate.
  void GravaEvento(const std::string& prTabela, int prTipoLog, const std::string& prAcao);

private:
  TSQLMGR& FSQL;
};

}  // namespace escrita
