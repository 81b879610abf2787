#include "export/st_reimbursement/uOKA_EMP_TDRCST_PADRAODBMgr.h"

namespace escrita {

std::string TOKA_EMP_TDRCST_PADRAOMGR::GetCommandTextApuracao(const std::string& prWhere) {
  return "SELECT * FROM " + GetTableNamePhysicist() + " D WHERE " + prWhere + " ORDER BY D.BDCODEMP, D.BDREFERENCIA ";
}

void TOKA_EMP_TDRCST_PADRAOMGR::CarregaDao(const std::string& prWhere) {
  CommandText(GetCommandTextApuracao(prWhere));
  // A copy: loading a child never changes this table's list of children.
  const std::vector<TDAOFactory*> wFilhos = GetAggregates();
  for (TDAOFactory* f : wFilhos)
    if (auto* r = dynamic_cast<TOKA_EMP_TDRCST_PADRAOMGR*>(f)) r->CarregaDao(prWhere);
}

}  // namespace escrita
