// Block 1's card operations (1600, 1601) and documents used (1700, 1710): the loaders of the aggregate.

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TDAOFactory* TDaoAgregadoSped::GetDao1600() {
  TDAOFactory* wDao = NovoDAOGER();
  TTextoSQL w("SELECT c.BDCODEMP, c.BDREFERENCIA, c.BDCODTER, SUM(c.BDVLRDEBITO) AS BDVLRDEBITO, "
              "SUM(c.BDVLRCREDITO) AS BDVLRCREDITO, ter.BDCGCTER, ter.BDIETER, TerEmp.BDCODIGOARQUIVO "
              "FROM OKA_EMP_TMOVOPECARTAO c LEFT JOIN VW_TTERCEIRO_SIMPLES ter ON (ter.BDCODTER = c.BDCODTER)");
  w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmp, DateToRef(FDataIni), "c");
  w << " WHERE c.BDCODEMP = " << FCodEmp << " AND c.BDREFERENCIA BETWEEN " << DateToRef(FDataIni) << " AND "
    << DateToRef(FDataFim)
    << " GROUP BY c.BDCODEMP, c.BDREFERENCIA, c.BDCODTER, ter.BDCGCTER, ter.BDIETER, TerEmp.BDCODIGOARQUIVO "
       "ORDER BY c.BDCODEMP, c.BDREFERENCIA, c.BDCODTER";
  wDao->CommandText(w.Texto());
  wDao->First();
  return wDao;
}

TDAOFactory* TDaoAgregadoSped::GetDao1601() {
  TDAOFactory* wDao = NovoDAOGER();
  TTextoSQL w("SELECT c.BDCODEMP, c.BDCHAVE, c.BDCODPARIP, c.BDCODPARIT, c.BDVLRVENDAS, c.BDVLRSERVICO, c.BDVLRTOTAL, "
              "c.BDREFERENCIA FROM OKA_EMP_TMOVOPECARTAO1601 c WHERE c.BDCODEMP = ");
  w << FCodEmp << " AND c.BDREFERENCIA >= 202201 AND c.BDREFERENCIA BETWEEN " << DateToRef(FDataIni) << " AND "
    << DateToRef(FDataFim) << " ORDER BY c.BDCODEMP, c.BDREFERENCIA, c.BDCHAVE";
  wDao->CommandText(w.Texto());
  wDao->First();
  return wDao;
}

void TDaoAgregadoSped::SetDaoDocUtiliz() {
  FreeDaoDocUtiliz();
  TTextoSQL w("SELECT s.BDCODEMP, s.BDCHAVE, s.BDCHAVETALON, s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDMODELO, s.BDSERIE, "
              "s.BDSUBSERIE, s.BDCODSITNF, mdl.BDMODELOSTR, t.BDAUTORIZ, disp.BDCODEXPORTAR FROM OKA_EMP_TMOVSAI s "
              "LEFT JOIN OKA_BASE_TTABMODELOLAN mdl ON (mdl.BDMODELO = s.BDMODELO) "
              "LEFT JOIN OKA_EMP_TMOVTALONSAI t ON (t.BDCODEMP = s.BDCODEMP AND t.BDCHAVE = s.BDCHAVETALON) "
              "LEFT JOIN OKA_BASE_TTABTIPODISP disp ON (disp.BDCODTIPODISP = t.BDCODTIPODISP) WHERE s.BDCODEMP = ");
  w << FCodEmp << " AND s.BDCHAVETALON IS NOT NULL AND s.BDDATAEMISSAO BETWEEN ";
  w.Data(FDataIni) << " AND ";
  w.Data(FDataFim) << " ORDER BY s.BDCODEMP, s.BDCHAVETALON, s.BDNUMDOCINI, s.BDCHAVE";
  FDAODocUtiliz = TSQLMGR::CreateMgr(this);
  FDAODocUtiliz->CommandText(w.Texto());
  FDAODocUtiliz->First();
}

void TDaoAgregadoSped::FreeDaoDocUtiliz() {
  delete FDAODocUtiliz;
  FDAODocUtiliz = nullptr;
}

}  // namespace escrita
