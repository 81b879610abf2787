#include "export/st_reimbursement/uOKA_BASE_TEMPPARESTDBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TOKA_BASE_TEMPPARESTUFMGR::ConsultaEmpresas(const std::vector<int>& prEmpresas) {
  const std::string wVisao = GetTableNamePhysicist();
  TTextoSQL w("SELECT V.* FROM ");
  w.Identificador(wVisao) << " V WHERE V.BDCODEMP IN (";
  if (prEmpresas.empty()) w << "-1";
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << prEmpresas[i];
  }
  w << ") AND V.BDREFEMP = (SELECT MAX(X.BDREFEMP) FROM ";
  w.Identificador(wVisao) << " X WHERE X.BDCODEMP = V.BDCODEMP";
  if (FCompetencia > 0) w << " AND X.BDREFEMP <= " << FCompetencia;
  w << ") ORDER BY V.BDCODEMP";
  CommandText(w.Texto());
}

TOKA_BASE_TEMPPARESTSCMGR* TOKA_BASE_TEMPPARESTSCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TEMPPARESTSCMGR>(
      prOwner, LigacaoTabela("VW_OKA_BASE_TEMPPARESTSC", prCad, false, false, "", "tbVW_OKA_BASE_TEMPPARESTSC"));
}

TOKA_BASE_TEMPPARESTPRMGR* TOKA_BASE_TEMPPARESTPRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TEMPPARESTPRMGR>(
      prOwner, LigacaoTabela("VW_OKA_BASE_TEMPPARESTPR", prCad, false, false, "", "tbVW_OKA_BASE_TEMPPARESTPR"));
}

}  // namespace escrita
