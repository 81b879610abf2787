// Block 1's card operations (1600, 1601) and documents used (1700, 1710): the loaders of the aggregate.

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uDaoAgregadoSpedBloco1_ {

// The SUM of the values of field prCampo as column prColuna.
void ColunaCampo(TTextoSQL& w, int prCampo, const std::string& prPrefixo, const std::string& prSufixo) {
  w << ", SUM(CASE WHEN t.BDNUMCAMPO = " << prCampo << " THEN t.BDVALOR ELSE 0 END) AS ";
  w.Identificador(prPrefixo + prSufixo);
}
std::string Dois(int prN) { return (prN < 10 ? "0" : "") + std::to_string(prN); }

}  // namespace uDaoAgregadoSpedBloco1_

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

void TDaoAgregadoSped::SetDaoIncentFiscais() {
  namespace n = uDaoAgregadoSpedBloco1_;
  for (TDAOFactory** d : {&FDao1960, &FDao1970, &FDao1975, &FDao1980}) {
    delete *d;
    *d = nullptr;
  }
  const int wRef = DateToRef(FDataIni);
  auto Abre = [&](TTextoSQL& w, const TTextoSQL& prTabela, const TTextoSQL& prGrupo) {
    w << " FROM " << prTabela << " t WHERE t.BDCODEMP = " << FCodEmp << " AND t.BDREFERENCIA = " << wRef
      << " GROUP BY t.BDCODEMP, t.BDREFERENCIA, t.BDCODSUBAPU" << prGrupo << " ORDER BY t.BDCODSUBAPU" << prGrupo;
    TDAOFactory* wDao = TSQLMGR::CreateMgr(this);
    wDao->CommandText(w.Texto());
    wDao->First();
    return wDao;
  };
  {
    TTextoSQL w("SELECT t.BDCODEMP, t.BDREFERENCIA, t.BDCODSUBAPU");
    for (int c = 1; c <= 11; ++c) n::ColunaCampo(w, c, "G1_", n::Dois(c));
    FDao1960 = Abre(w, TTextoSQL("OKA_EMP_TICMSSPED1960"), TTextoSQL());
  }
  {
    // Field 8 is the total of the import rows (G3_T); 9 and 10 the last two values.
    TTextoSQL w("SELECT t.BDCODEMP, t.BDREFERENCIA, t.BDCODSUBAPU");
    for (int c = 1; c <= 7; ++c) n::ColunaCampo(w, c, "G3_", n::Dois(c));
    n::ColunaCampo(w, 8, "G3_", "T");
    n::ColunaCampo(w, 9, "G3_", "08");
    n::ColunaCampo(w, 10, "G3_", "09");
    FDao1970 = Abre(w, TTextoSQL("OKA_EMP_TICMSSPED1970"), TTextoSQL());
  }
  {
    TTextoSQL w("SELECT t.BDCODEMP, t.BDREFERENCIA, t.BDCODSUBAPU, t.BDALIQICMS, t.BDALIQICMS AS ALIQ_IMP_BASE");
    for (int c = 2; c <= 4; ++c) n::ColunaCampo(w, c, "G3_", n::Dois(c + 8));
    FDao1975 = Abre(w, TTextoSQL("OKA_EMP_TICMSSPED1975"), TTextoSQL(", t.BDALIQICMS"));
  }
  {
    TTextoSQL w("SELECT t.BDCODEMP, t.BDREFERENCIA, t.BDCODSUBAPU");
    for (int c = 1; c <= 12; ++c) n::ColunaCampo(w, c, "G4_", n::Dois(c));
    FDao1980 = Abre(w, TTextoSQL("OKA_EMP_TICMSSPED1980"), TTextoSQL());
  }
}

void TDaoAgregadoSped::FreeDaoDocUtiliz() {
  delete FDAODocUtiliz;
  FDAODocUtiliz = nullptr;
}

}  // namespace escrita
