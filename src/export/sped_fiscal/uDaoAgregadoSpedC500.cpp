// The stored C590 analytic rows of the utility documents (C500 family), loaded by the aggregate for
// its company and period beside the documents' data set.

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TDaoAgregadoSped::SetDaoC590Entrada() { AbreC590(false); }

void TDaoAgregadoSped::SetDaoC590Saida() { AbreC590(true); }

// Does the work for both directions: prSaida picks the tables and the date column, and the column
// names stay the same, so the rows can be read without knowing the direction. Without the
// documents' data set there is nothing to attach to, and the call does nothing.
void TDaoAgregadoSped::AbreC590(bool prSaida) {
  if (!FDAOLan) return;
  delete FDAOLan->DaoC590();
  // Cleared at once, so that if building or opening the new query fails, FDAOLan is not left
  // pointing at the deleted one.
  FDAOLan->SetDaoC590(nullptr);
  // Used whole for the document header and as a prefix for its items: "ITENS it" follows it
  // without a space and gives OKA_EMP_TMOVSAIITENS. Keep it free of trailing blanks.
  const TTextoSQL wDoc = prSaida ? TTextoSQL("OKA_EMP_TMOVSAI") : TTextoSQL("OKA_EMP_TMOVENT");
  // Entries are selected by entry date, and BDANOEMISSAO is taken from that same column: a
  // document issued in December 2023 and entered in January 2024 gives 2024.
  const TTextoSQL wData = prSaida ? TTextoSQL("h.BDDATAEMISSAO") : TTextoSQL("h.BDDATAENTRADAENT");
  TTextoSQL w("SELECT t.BDCODEMP, t.BDCHAVE, t.BDORDEM, t.BDORDEMTOT, cst.BDCSTICMS, t.BDALIQICMS, t.BDVLROPERACAO, "
              "t.BDBCICMS, t.BDVLRICMS, t.BDBCICMSST, t.BDVLRICMSST, t.BDVLRNTRIBICMS, c5.BDVL_FCP_OP, "
              "c5.BDVL_FCP_ST, h.BDMODELO, EXTRACT(YEAR FROM ");
  // BDCODEXP falls back to the observation's own code as text when the export code is null or
  // blank, so a blank one with code 7 gives '7'. Header and item are inner joins, so a total
  // without its item row is left out; the others are optional and may leave nulls.
  w << wData << ") AS BDANOEMISSAO, it.BDCODOBS, "
       "COALESCE(NULLIF(TRIM(o.BDCODEXP), ''), CAST(o.BDCODOBS AS VARCHAR(60))) AS BDCODEXP FROM "
    << (prSaida ? TTextoSQL("OKA_EMP_TC590TOTSAI") : TTextoSQL("OKA_EMP_TC590TOTENT")) << " t JOIN " << wDoc
    << " h ON (h.BDCODEMP = t.BDCODEMP AND h.BDCHAVE = t.BDCHAVE) JOIN " << wDoc
    << "ITENS it ON (it.BDCODEMP = t.BDCODEMP AND it.BDCHAVE = t.BDCHAVE AND it.BDORDEM = t.BDORDEM) "
       "LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = t.BDCODCSTICMS) LEFT JOIN "
    << (prSaida ? TTextoSQL("OKA_EMP_TC500SAI") : TTextoSQL("OKA_EMP_TC500ENT"))
    << " c5 ON (c5.BDCODEMP = t.BDCODEMP AND c5.BDCHAVE = t.BDCHAVE) "
       "LEFT JOIN OKA_BASE_TOBSERVACAO o ON (o.BDCODOBS = it.BDCODOBS) WHERE t.BDCODEMP = "
    << FCodEmp << " AND " << wData << " BETWEEN ";
  w.Data(FDataIni) << " AND ";
  // Keeps the totals of one document together, in item and totalizer order.
  w.Data(FDataFim) << " ORDER BY t.BDCODEMP, t.BDCHAVE, t.BDORDEM, t.BDORDEMTOT";
  TDAOFactory* wDao = TSQLMGR::CreateMgr(FDAOLan);
  wDao->CommandText(w.Texto());
  wDao->First();
  FDAOLan->SetDaoC590(wDao);
}

// Loads the product rows of the same documents, replacing the earlier set in the way AbreC590
// does. Calling it for the other direction therefore discards the rows loaded before.
void TDaoAgregadoSped::SetDaoProdutosC500(bool prSaida) {
  if (!FDAOLan) return;
  delete FDAOLan->DAOPro();
  FDAOLan->SetDAOPro(nullptr);
  const TTextoSQL wDoc = prSaida ? TTextoSQL("OKA_EMP_TMOVSAI") : TTextoSQL("OKA_EMP_TMOVENT");
  const TTextoSQL wData = prSaida ? TTextoSQL("h.BDDATAEMISSAO") : TTextoSQL("h.BDDATAENTRADAENT");
  TTextoSQL w("SELECT p.BDCODEMP, p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO, p.BDCODPROD, "
              "(SELECT MIN(NULLIF(TRIM(v.BDCODSAIDA), '')) FROM TCADPRO_VINC v WHERE v.BDCODEMP = p.BDCODEMP AND "
              "v.BDCODPROD = CAST(p.BDCODPROD AS VARCHAR(60))) AS BDCODSAIDA, "
              "uf.BDAPEUNIMED AS BDAPEUNIMEDFAT, "
              "p.BDQTDITEM, p.BDVLRITEM, p.BDVLRDESC, p.BDVLRDESPACESSORIA, p.BDVLRIPI, p.BDBCICMS, p.BDALIQICMS, "
              "p.BDVLRICMS, p.BDBCST, p.BDALIQST, p.BDVLRST, p.BDREDBCICMS, p.BDVLRPIS, p.BDVLRCOFINS, "
              "p.BDCODCTA, cst.BDCSTICMS, it.BDCODOBS, "
              "COALESCE(NULLIF(TRIM(o.BDCODEXP), ''), CAST(o.BDCODOBS AS VARCHAR(60))) AS BDCODEXP, ");
  // Both directions return these three columns. Entries get typed nulls, so a reader can ask for
  // them by name in either case.
  if (prSaida)
    w << "eg.BDCODCLAENETEL AS BDCODCLAENETELGAS, eg.BDINDREC AS BDINDRECGAS, eg.BDDEVOLUCAO ";
  else
    w << "CAST(NULL AS INTEGER) AS BDCODCLAENETELGAS, CAST(NULL AS INTEGER) AS BDINDRECGAS, "
         "CAST(NULL AS VARCHAR(5)) AS BDDEVOLUCAO ";
  w << "FROM " << (prSaida ? TTextoSQL("OKA_EMP_TMOVPROSAI") : TTextoSQL("OKA_EMP_TMOVPROENT")) << " p JOIN " << wDoc
    << " h ON (h.BDCODEMP = p.BDCODEMP AND h.BDCHAVE = p.BDCHAVE) JOIN " << wDoc
    << "ITENS it ON (it.BDCODEMP = p.BDCODEMP AND it.BDCHAVE = p.BDCHAVE AND it.BDORDEM = p.BDORDEM) "
       "LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = p.BDCODCSTICMS) "
       "LEFT JOIN OKA_BASE_TOBSERVACAO o ON (o.BDCODOBS = it.BDCODOBS) "
       "LEFT JOIN TFATCONV fc ON (fc.BDCODEMP = p.BDCODEMP AND fc.BDCODPROD = p.BDCODPROD AND "
       "fc.BDCODFATCON = p.BDCODFATCON) LEFT JOIN TUNIDADEMEDIDA uf ON (uf.BDCODUNIMED = fc.BDCODUNIMED) ";
  // Must keep the same condition as the column choice above, because the alias eg exists just when
  // this join is written.
  if (prSaida)
    w << "LEFT JOIN OKA_EMP_TENEGAS eg ON (eg.BDCODEMP = p.BDCODEMP AND eg.BDCHAVE = p.BDCHAVE AND "
         "eg.BDORDEM = p.BDORDEM AND eg.BDORDEMPRO = p.BDORDEMPRO) ";
  // The document models are fixed here, whereas AbreC590 takes the stored totals of whatever model
  // and returns BDMODELO with them.
  w << "WHERE p.BDCODEMP = " << FCodEmp << " AND h.BDMODELO IN (6, 28, 29, 66) AND " << wData << " BETWEEN ";
  w.Data(FDataIni) << " AND ";
  w.Data(FDataFim) << " ORDER BY p.BDCODEMP, p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO";
  auto* wDao = TDAOFactory::CriaDAO<TDaoPro>(FDAOLan, "dmYKEmpresaConsulta", prSaida ? "tbProdutoSaida" : "tbProdutoEntrada",
                                             prSaida ? "OKA_EMP_TMOVPROSAI" : "OKA_EMP_TMOVPROENT", 0, tpTable, "");
  wDao->CommandText(w.Texto());
  wDao->First();
  FDAOLan->SetDAOPro(wDao);
}

// Returns a separate data set and leaves the one attached to FDAOLan untouched. The result is null
// without documents or with an empty model list, which would produce an invalid "IN ()", so
// callers must test it.
TDAOFactory* TDaoAgregadoSped::NovoDaoProdutosSaida(const std::vector<int>& prModelos) {
  if (!FDAOLan || prModelos.empty()) return nullptr;
  TTextoSQL w("SELECT p.BDCODEMP, p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO, p.BDCODPROD, "
              "(SELECT MIN(NULLIF(TRIM(v.BDCODSAIDA), '')) FROM TCADPRO_VINC v WHERE v.BDCODEMP = p.BDCODEMP AND "
              "v.BDCODPROD = CAST(p.BDCODPROD AS VARCHAR(60))) AS BDCODSAIDA, "
              "p.BDQTDITEM, p.BDVLRITEM, "
              "p.BDVLRDESPACESSORIA, p.BDVLRDESC, p.BDBCICMS, p.BDALIQICMS, p.BDVLRICMS, p.BDVLRPIS, p.BDVLRCOFINS, "
              "cst.BDCSTICMS FROM OKA_EMP_TMOVPROSAI p JOIN OKA_EMP_TMOVSAI h ON (h.BDCODEMP = p.BDCODEMP AND "
              "h.BDCHAVE = p.BDCHAVE) LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = p.BDCODCSTICMS) "
              "WHERE p.BDCODEMP = ");
  w << FCodEmp << " AND h.BDMODELO IN (";
  // The comma goes before each model but the first, so {6, 66} becomes "6, 66".
  for (size_t i = 0; i < prModelos.size(); ++i) {
    if (i) w << ", ";
    w << prModelos[i];
  }
  w << ") AND h.BDDATAEMISSAO BETWEEN ";
  w.Data(FDataIni) << " AND ";
  w.Data(FDataFim) << " ORDER BY p.BDCODEMP, p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO";
  TDAOFactory* wDao = TSQLMGR::CreateMgr(FDAOLan);
  wDao->CommandText(w.Texto());
  // Moved to the first row before it is returned, so the caller can start reading at once.
  wDao->First();
  return wDao;
}

}  // namespace escrita
