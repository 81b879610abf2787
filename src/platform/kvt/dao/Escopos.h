#pragma once
// Scope guards of the data-access layer, which put back on leaving a scope, also on failure, what
// the scope took: a data-access object's row (TGuardaPosicao) and a manager lent by the pool of the
// process (TSQLMGRDoPool). The transaction's is TEscopoTransacao (Conexao.h). They take the place
// of catch-and-rethrow blocks that restore the same thing on both ways out.

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

// Puts a data-access object back on the row it was on (when it was on one) at the end of the scope.
class TGuardaPosicao {
public:
  explicit TGuardaPosicao(TDAOFactory& prDao) : FDao(prDao), FRecNo(prDao.GetRecNo()) {}
  ~TGuardaPosicao() {
    try {
      if (FRecNo > 0) FDao.SetRecNo(FRecNo);
    } catch (...) {
      // Leaving a scope never raises: a failure there is already on its way, or the row is gone.
    }
  }
  TGuardaPosicao(const TGuardaPosicao&) = delete;
  TGuardaPosicao& operator=(const TGuardaPosicao&) = delete;

private:
  TDAOFactory& FDao;
  int FRecNo;
};

// A manager lent by the pool of the process (getSQLMgr_do_Pool), given back at the end of the scope.
class TSQLMGRDoPool {
public:
  TSQLMGRDoPool() : FMgr(getSQLMgr_do_Pool()) {}
  ~TSQLMGRDoPool() { devolveSQLMgr_Pool(FMgr); }
  TSQLMGRDoPool(const TSQLMGRDoPool&) = delete;
  TSQLMGRDoPool& operator=(const TSQLMGRDoPool&) = delete;
  TSQLMGR* operator->() const { return FMgr; }
  TSQLMGR* Get() const { return FMgr; }

private:
  TSQLMGR* FMgr;
};

}  // namespace escrita
