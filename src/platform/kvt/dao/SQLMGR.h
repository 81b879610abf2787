#pragma once
// TSQLMGR: a data-access object that only runs SQL (read with FN), its pool, and TStringListSQL,
// the line buffer of one statement.

#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TSQLMGR : public TDAOFactory {
  KVT_CLASS(TSQLMGR, TDAOFactory)

public:
  TSQLMGR(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
          const std::string& prTable, int prTipoBanco, TTypePost prTypePost, const std::string& prOrderField)
      : TDAOFactory(prOwner, prDataModule, prDataSet, prTable, prTipoBanco, prTypePost, prOrderField) {}

  // ("dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "")
  static TSQLMGR* CreateMgr(TComponent* prOwner);

  // Whether a period archived for one of the companies (TARQUIVAMENTOPERIODO) overlaps the dates
  // from prDataIni to prDataFim; importers then stage nothing. No company: false.
  static bool TemArquivamentoPeriodo(const std::vector<int>& prEmpresas, TDateTime prDataIni, TDateTime prDataFim);
};

// A manager from the pool of the process; always paired with devolveSQLMgr_Pool (in a finally).
TSQLMGR* getSQLMgr_do_Pool();
// Gives the manager back (its rows are dropped) and clears the pointer.
void devolveSQLMgr_Pool(TSQLMGR*& prMgr);
// Managers currently lent and kept in the pool (for checks).
int QtdSQLMgrEmprestados();

// The line buffer of one statement.
class TStringListSQL {
public:
  void Clear() { FLinhas.clear(); }
  void Add(const std::string& prLinha) { FLinhas.push_back(prLinha); }
  void SetLinha(const std::string& prLinha) { FLinhas.push_back(prLinha); }
  int GetCount() const { return static_cast<int>(FLinhas.size()); }
  int Count() const { return GetCount(); }
  const std::string& Get(int prIndex) const;
  void Put(int prIndex, const std::string& prLinha);
  const std::string& operator[](int prIndex) const { return Get(prIndex); }
  // All lines as one statement text, separated by line breaks.
  std::string GetSQL() const;

private:
  std::vector<std::string> FLinhas;
};

}  // namespace escrita
