// The detail data sets of the telecom documents (D500 family): billed terminals of the exits, stored
// analytic rows of the entries, the exits' product lines and rows by rate, loaded for the company and period beside
// the documents' data set.

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uDaoAgregadoSpedD500_ {

// Completes the caller's SQL with the period and the order, then opens it on the first row. The
// text added begins with AND, so prSQL must already end in a finished WHERE condition; it is
// changed in place. The period is tested on the column named in prData, both ends included, and
// the new set is created with the documents' data set as its owner.
TDAOFactory* AbreDetalhe(TDaoLan* prDono, TTextoSQL& prSQL, const TDateTime& prIni, const TDateTime& prFim,
                         const TTextoSQL& prData, const TTextoSQL& prOrdem) {
  prSQL << " AND " << prData << " BETWEEN ";
  prSQL.Data(prIni) << " AND ";
  prSQL.Data(prFim) << " ORDER BY " << prOrdem;
  TDAOFactory* wDao = TSQLMGR::CreateMgr(prDono);
  wDao->CommandText(prSQL.Texto());
  wDao->First();
  return wDao;
}

}  // namespace uDaoAgregadoSpedD500_

// The terminals hang on the documents' data set, so without one there is nothing to load. The old
// set is deleted and its pointer cleared before the new query runs: if that query fails, no
// deleted set stays reachable.
void TDaoAgregadoSped::SetDaoD530Sai() {
  if (!FDAOLan) return;
  delete FDAOLan->DaoD530Sai();
  FDAOLan->SetDaoD530Sai(nullptr);
  // The exit document is joined for its issue date, which sets the period. A terminal whose
  // service type is not registered stays, with a null BDCODEXPSER.
  TTextoSQL w("SELECT t.BDCODEMP, t.BDCHAVE, t.BDORDEMTF, ts.BDCODEXPSER AS BDCODEXPSER, t.BDDATAINISER, "
              "t.BDDATAFIMSER, t.BDPERIODOSER, t.BDCODAREATER, t.BDINDTER FROM OKA_EMP_TD530SAI t "
              "JOIN OKA_EMP_TMOVSAI h ON (h.BDCODEMP = t.BDCODEMP AND h.BDCHAVE = t.BDCHAVE) "
              "LEFT JOIN OKA_BASE_TTABTIPOSERTF ts ON (ts.BDCODTIPOSER = t.BDCODTIPOSER) WHERE t.BDCODEMP = ");
  w << FCodEmp;
  FDAOLan->SetDaoD530Sai(uDaoAgregadoSpedD500_::AbreDetalhe(FDAOLan, w, FDataIni, FDataFim, TTextoSQL("h.BDDATAEMISSAO"),
                                                            TTextoSQL("t.BDCODEMP, t.BDCHAVE, t.BDORDEMTF")));
}

// Same replacement order as SetDaoD530Sai, for the entries.
void TDaoAgregadoSped::SetDaoD590Entrada() {
  if (!FDAOLan) return;
  delete FDAOLan->DaoD590Ent();
  FDAOLan->SetDaoD590Ent(nullptr);
  // A stored row needs its document and its item, both inner joins; only the CST may be missing,
  // and then comes as null.
  TTextoSQL w("SELECT t.BDCODEMP, t.BDCHAVE, t.BDORDEM, t.BDORDEMTOT, cst.BDCSTICMS, t.BDALIQICMS, t.BDVLROPERACAO, "
              "t.BDBCICMS, t.BDVLRICMS, t.BDBCICMSUF, t.BDVLRICMSUF, t.BDVLRNTRIBICMS FROM OKA_EMP_TD590TOTENT t "
              "JOIN OKA_EMP_TMOVENT h ON (h.BDCODEMP = t.BDCODEMP AND h.BDCHAVE = t.BDCHAVE) "
              "JOIN OKA_EMP_TMOVENTITENS it ON (it.BDCODEMP = t.BDCODEMP AND it.BDCHAVE = t.BDCHAVE "
              "AND it.BDORDEM = t.BDORDEM) LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = t.BDCODCSTICMS) "
              "WHERE t.BDCODEMP = ");
  w << FCodEmp;
  // Entries are placed in the period by entry date, not issue date: a document issued on 30
  // January and entered on 2 February belongs to February.
  FDAOLan->SetDaoD590Ent(uDaoAgregadoSpedD500_::AbreDetalhe(FDAOLan, w, FDataIni, FDataFim, TTextoSQL("h.BDDATAENTRADAENT"),
                                                            TTextoSQL("t.BDCODEMP, t.BDCHAVE, t.BDORDEM, t.BDORDEMTOT")));
}

// Unlike the two loaders above, this returns the set without storing it in FDAOLan, and returns
// null when there are no documents loaded. ExportaDocumentosD500 hands it to block D and takes it
// back out after the last document.
TDAOFactory* TDaoAgregadoSped::NovoDaoProdutosD510() {
  if (!FDAOLan) return nullptr;
  // The left joins keep a product line that lacks item, D500 or telecom data. The classification
  // comes from the line's own telecom row, else from the document's; the CST code from the product
  // line, else from its item, before SPED_CST_ICMS converts it.
  TTextoSQL w("SELECT p.BDCODEMP, p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO, p.BDCODPROD, "
              "(SELECT MIN(NULLIF(TRIM(v.BDCODSAIDA), '')) FROM TCADPRO_VINC v WHERE v.BDCODEMP = p.BDCODEMP AND "
              "v.BDCODPROD = CAST(p.BDCODPROD AS VARCHAR(60))) AS BDCODSAIDA, "
              "COALESCE(n.BDCODCLAENETEL, d5.BDCODCLAENETEL) AS BDCODCLAENETEL, n.BDINDREC, p.BDQTDITEM, "
              "p.BDVLRITEM, p.BDVLRDESC, p.BDVLRDESPACESSORIA, p.BDVLRIPI, p.BDBCICMS, p.BDALIQICMS, p.BDVLRICMS, "
              "p.BDBCST, p.BDVLRST, p.BDREDBCICMS, p.BDVLRPIS, p.BDVLRCOFINS, p.BDCODCTA, "
              "SPED_CST_ICMS(COALESCE(p.BDCODCSTICMS, it.BDCODCSTICMS)) AS BDCSTICMS FROM OKA_EMP_TMOVPROSAI p "
              "JOIN OKA_EMP_TMOVSAI h ON (h.BDCODEMP = p.BDCODEMP AND h.BDCHAVE = p.BDCHAVE) "
              "LEFT JOIN OKA_EMP_TMOVSAIITENS it ON (it.BDCODEMP = p.BDCODEMP AND it.BDCHAVE = p.BDCHAVE "
              "AND it.BDORDEM = p.BDORDEM) LEFT JOIN OKA_EMP_TD500SAI d5 ON (d5.BDCODEMP = p.BDCODEMP "
              "AND d5.BDCHAVE = p.BDCHAVE) LEFT JOIN OKA_EMP_TENETELE n ON (n.BDCODEMP = p.BDCODEMP "
              "AND n.BDCHAVE = p.BDCHAVE AND n.BDORDEM = p.BDORDEM AND n.BDORDEMPRO = p.BDORDEMPRO) "
              "WHERE p.BDCODEMP = ");
  // The same two models ExportaDocumentosD500 loads. The condition goes in before AbreDetalhe,
  // which adds the period and the ORDER BY.
  w << FCodEmp << " AND h.BDMODELO IN (21, 22)";
  return uDaoAgregadoSpedD500_::AbreDetalhe(FDAOLan, w, FDataIni, FDataFim, TTextoSQL("h.BDDATAEMISSAO"),
                                            TTextoSQL("p.BDCODEMP, p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO"));
}

// Returned to the caller on the same terms as NovoDaoProdutosD510.
TDAOFactory* TDaoAgregadoSped::NovoDaoAliquotasD590Sai() {
  if (!FDAOLan) return nullptr;
  // One row per stored rate of an item; a CST code not in its table leaves the row with a null
  // CST.
  TTextoSQL w("SELECT v.BDCODEMP, v.BDCHAVE, v.BDORDEM, v.BDORDEMICMS, v.BDALIQICMS, v.BDBASEICMS, v.BDBASEREDICMS, "
              "v.BDREDBCICMS, v.BDVLRICMS, cst.BDCSTICMS FROM OKA_EMP_TMOVSAIVARALIQ v "
              "JOIN OKA_EMP_TMOVSAI h ON (h.BDCODEMP = v.BDCODEMP AND h.BDCHAVE = v.BDCHAVE) "
              "LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = v.BDCODCSTICMS) WHERE v.BDCODEMP = ");
  w << FCodEmp << " AND h.BDMODELO IN (21, 22)";
  // Within an item the highest rate comes first, and BDORDEMICMS settles equal rates: rows of 12,
  // 25 and 18 are read as 25, 18, 12.
  return uDaoAgregadoSpedD500_::AbreDetalhe(FDAOLan, w, FDataIni, FDataFim, TTextoSQL("h.BDDATAEMISSAO"),
                                            TTextoSQL("v.BDCODEMP, v.BDCHAVE, v.BDORDEM, v.BDALIQICMS DESC, v.BDORDEMICMS"));
}

}  // namespace escrita
