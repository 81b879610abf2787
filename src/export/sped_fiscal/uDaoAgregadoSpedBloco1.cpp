// Block 1's loaders of the aggregate: credit control, ST reimbursement and added value (1200 to
// 1400), fuel (1300 to 1370), card operations (1600, 1601), documents used (1700, 1710) and the
// fiscal incentives (1960 to 1980).

#include <memory>

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/rtl/DateTime.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uDaoAgregadoSpedBloco1_ {

// The SUM of the values of field prCampo as column prColuna.
void ColunaCampo(TTextoSQL& w, int prCampo, const std::string& prPrefixo, const std::string& prSufixo) {
  // The fragment opens with a comma, so the select list must already hold a column, and the source
  // table must carry the alias t. Rows of other fields add 0, so a group with no row for prCampo
  // gives 0 instead of NULL.
  w << ", SUM(CASE WHEN t.BDNUMCAMPO = " << prCampo << " THEN t.BDVALOR ELSE 0 END) AS ";
  w.Identificador(prPrefixo + prSufixo);
}
// Pads to two digits so column suffixes have a fixed width: 7 gives "07", 11 gives "11".
std::string Dois(int prN) { return (prN < 10 ? "0" : "") + std::to_string(prN); }

}  // namespace uDaoAgregadoSpedBloco1_

// Gives one row per month and third party with debit and credit summed. The LEFT JOIN keeps card
// movement whose BDCODTER has no match in the view; its tax numbers are then NULL.
TDAOFactory* TDaoAgregadoSped::GetDao1600() {
  TDAOFactory* wDao = NovoDAOGER();
  TTextoSQL w("SELECT c.BDCODEMP, c.BDREFERENCIA, c.BDCODTER, SUM(c.BDVLRDEBITO) AS BDVLRDEBITO, "
              "SUM(c.BDVLRCREDITO) AS BDVLRCREDITO, ter.BDCGCTER, ter.BDIETER, TerEmp.BDCODIGOARQUIVO "
              "FROM OKA_EMP_TMOVOPECARTAO c LEFT JOIN VW_TTERCEIRO_SIMPLES ter ON (ter.BDCODTER = c.BDCODTER)");
  // This join text supplies the alias TerEmp that the select list already names, so it has to come
  // before the WHERE. It is built for the month of FDataIni alone, even when the period covers
  // several months.
  w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmp, DateToRef(FDataIni), "c");
  w << " WHERE c.BDCODEMP = " << FCodEmp << " AND c.BDREFERENCIA BETWEEN " << DateToRef(FDataIni) << " AND "
    << DateToRef(FDataFim)
    << " GROUP BY c.BDCODEMP, c.BDREFERENCIA, c.BDCODTER, ter.BDCGCTER, ter.BDIETER, TerEmp.BDCODIGOARQUIVO "
       "ORDER BY c.BDCODEMP, c.BDREFERENCIA, c.BDCODTER";
  wDao->CommandText(w.Texto());
  wDao->First();
  return wDao;
}

// Unlike GetDao1600, nothing is summed here: each stored row comes back as it is, by month and
// key.
TDAOFactory* TDaoAgregadoSped::GetDao1601() {
  TDAOFactory* wDao = NovoDAOGER();
  TTextoSQL w("SELECT c.BDCODEMP, c.BDCHAVE, c.BDCODPARIP, c.BDCODPARIT, c.BDVLRVENDAS, c.BDVLRSERVICO, c.BDVLRTOTAL, "
              "c.BDREFERENCIA FROM OKA_EMP_TMOVOPECARTAO1601 c WHERE c.BDCODEMP = ");
  // Months before 202201 are cut off whatever the period asks for: a period from 202112 to 202202
  // returns only 202201 and 202202.
  w << FCodEmp << " AND c.BDREFERENCIA >= 202201 AND c.BDREFERENCIA BETWEEN " << DateToRef(FDataIni) << " AND "
    << DateToRef(FDataFim) << " ORDER BY c.BDCODEMP, c.BDREFERENCIA, c.BDCHAVE";
  wDao->CommandText(w.Texto());
  wDao->First();
  return wDao;
}

// Can be called again for another period, since the previous result is released first. Rows come
// ordered by BDCHAVETALON and then initial number, so a reader can detect a change of BDCHAVETALON
// by comparing neighbouring rows.
void TDaoAgregadoSped::SetDaoDocUtiliz() {
  FreeDaoDocUtiliz();
  TTextoSQL w("SELECT s.BDCODEMP, s.BDCHAVE, s.BDCHAVETALON, s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDMODELO, s.BDSERIE, "
              "s.BDSUBSERIE, s.BDCODSITNF, mdl.BDMODELOSTR, t.BDAUTORIZ, disp.BDCODEXPORTAR FROM OKA_EMP_TMOVSAI s "
              "LEFT JOIN OKA_BASE_TTABMODELOLAN mdl ON (mdl.BDMODELO = s.BDMODELO) "
              "LEFT JOIN OKA_EMP_TMOVTALONSAI t ON (t.BDCODEMP = s.BDCODEMP AND t.BDCHAVE = s.BDCHAVETALON) "
              "LEFT JOIN OKA_BASE_TTABTIPODISP disp ON (disp.BDCODTIPODISP = t.BDCODTIPODISP) WHERE s.BDCODEMP = ");
  // The period is tested against the issue date itself, not against a year-and-month reference as
  // in the card queries.
  w << FCodEmp << " AND s.BDCHAVETALON IS NOT NULL AND s.BDDATAEMISSAO BETWEEN ";
  w.Data(FDataIni) << " AND ";
  w.Data(FDataFim) << " ORDER BY s.BDCODEMP, s.BDCHAVETALON, s.BDNUMDOCINI, s.BDCHAVE";
  FDAODocUtiliz = TSQLMGR::CreateMgr(this);
  FDAODocUtiliz->CommandText(w.Texto());
  FDAODocUtiliz->First();
}

// Rebuilds the four results together. Each table holds one value per row, keyed by field number,
// and the query turns those rows into columns, one result row per BDCODSUBAPU.
void TDaoAgregadoSped::SetDaoIncentFiscais() {
  namespace n = uDaoAgregadoSpedBloco1_;
  // All four pointers are cleared before any query runs, so a failure midway leaves null in those
  // not yet loaded instead of pointers to deleted objects.
  for (TDAOFactory** d : {&FDao1960, &FDao1970, &FDao1975, &FDao1980}) {
    delete *d;
    *d = nullptr;
  }
  // The filter is an equality on this single month; FDataFim plays no part in these four queries.
  const int wRef = DateToRef(FDataIni);
  // Completes the select list already in w, changing w itself. prGrupo is appended to both GROUP
  // BY and ORDER BY, so it must be empty or start with a comma.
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
    // From here the field number and the column suffix part ways: field 9 becomes G3_08 and field
    // 10 becomes G3_09. Extending the loop above would therefore misname the columns.
    n::ColunaCampo(w, 8, "G3_", "T");
    n::ColunaCampo(w, 9, "G3_", "08");
    n::ColunaCampo(w, 10, "G3_", "09");
    FDao1970 = Abre(w, TTextoSQL("OKA_EMP_TICMSSPED1970"), TTextoSQL());
  }
  {
    // The rate is a plain column and part of the grouping, so one BDCODSUBAPU gives as many rows
    // as it has rates. It is selected twice to be readable under both names.
    TTextoSQL w("SELECT t.BDCODEMP, t.BDREFERENCIA, t.BDCODSUBAPU, t.BDALIQICMS, t.BDALIQICMS AS ALIQ_IMP_BASE");
    // The suffix runs 8 ahead of the field number: fields 2, 3 and 4 become G3_10, G3_11 and
    // G3_12.
    for (int c = 2; c <= 4; ++c) n::ColunaCampo(w, c, "G3_", n::Dois(c + 8));
    FDao1975 = Abre(w, TTextoSQL("OKA_EMP_TICMSSPED1975"), TTextoSQL(", t.BDALIQICMS"));
  }
  {
    TTextoSQL w("SELECT t.BDCODEMP, t.BDREFERENCIA, t.BDCODSUBAPU");
    for (int c = 1; c <= 12; ++c) n::ColunaCampo(w, c, "G4_", n::Dois(c));
    FDao1980 = Abre(w, TTextoSQL("OKA_EMP_TICMSSPED1980"), TTextoSQL());
  }
}

namespace uDaoAgregadoSpedBloco1_ {

// Replaces the result held in prSlot; a null slot is fine, as on a first load. The slot is filled
// before the query runs, so an object whose query fails is still released by the next call. The
// returned pointer is the slot's own, so a caller must not delete it.
TDAOFactory* Abre(TComponent* prDono, TDAOFactory*& prSlot, const TTextoSQL& prSQL) {
  delete prSlot;
  prSlot = TSQLMGR::CreateMgr(prDono);
  prSlot->CommandText(prSQL.Texto());
  prSlot->First();
  return prSlot;
}
// The five sums of a register kept one value per row by field number.
void CincoCampos(TTextoSQL& w) {
  // Like ColunaCampo, this needs a column before it and the alias t. It yields BDVALORCAMPO1 to
  // BDVALORCAMPO5, with 0 for a field that has no row in the group.
  for (int c = 1; c <= 5; ++c) {
    w << ", SUM(CASE WHEN t.BDNUMCAMPO = " << c << " THEN t.BDVALOR ELSE 0 END) AS ";
    w.Identificador("BDVALORCAMPO" + std::to_string(c));
  }
}

}  // namespace uDaoAgregadoSpedBloco1_

void TDaoAgregadoSped::SetDao1200() {
  namespace n = uDaoAgregadoSpedBloco1_;
  TTextoSQL w("SELECT a.BDCODEMP, a.BDCHAVE, a.BDREFERENCIA, b.BDCODAJUPAD, SUM(a.BDVLRPERANT) AS BDVLRPERANT, "
              "SUM(a.BDVLRAPROPMES) AS BDVLRAPROPMES, SUM(a.BDVLRRECTRANSF) AS BDVLRRECTRANSF, "
              "SUM(a.BDVLRUTILPER) AS BDVLRUTILPER, SUM(a.BDVLRPERSEG) AS BDVLRPERSEG FROM OKA_EMP_TICMSSPED1200 a "
              "LEFT JOIN OKA_BASE_TTABAJUICMS b ON (b.BDCODAJUICMS = a.BDCODAJUICMS) WHERE a.BDCODEMP = ");
  w << FCodEmp << " AND a.BDREFERENCIA BETWEEN " << DateToRef(FDataIni) << " AND " << DateToRef(FDataFim)
    << " GROUP BY a.BDCODEMP, a.BDCHAVE, a.BDREFERENCIA, b.BDCODAJUPAD ORDER BY a.BDCODEMP, a.BDCHAVE";
  n::Abre(this, FDAO1200, w);
  // This second query has no period filter: it loads the company's rows of all months, ordered by
  // BDCHAVE like the first. A reader has to select the rows it wants by key.
  TTextoSQL u("SELECT u.BDCODEMP, u.BDCHAVE, u.BDORDEM, u.BDNUMDOC, u.BDCHAVENFE, i.BDCODINFAD55, "
              "SUM(u.BDVLRCREDUTIL) AS BDVLRCREDUTIL FROM OKA_EMP_TICMSSPED1210 u LEFT JOIN OKA_BASE_TTABINFAD55 i "
              "ON (i.BDORDEM55 = u.BDORDEM55) WHERE u.BDCODEMP = ");
  u << FCodEmp << " GROUP BY u.BDCODEMP, u.BDCHAVE, u.BDORDEM, u.BDNUMDOC, u.BDCHAVENFE, i.BDCODINFAD55 "
                  "ORDER BY u.BDCODEMP, u.BDCHAVE, u.BDORDEM";
  n::Abre(this, FDAO1210, u);
}

// The whole period collapses into one row, months added together. Because of the GROUP BY, a
// period without data gives no row at all, not a row of NULL sums.
void TDaoAgregadoSped::SetDao1250() {
  namespace n = uDaoAgregadoSpedBloco1_;
  TTextoSQL w("SELECT t.BDCODEMP");
  n::CincoCampos(w);
  w << " FROM OKA_EMP_TICMSSPED1250 t WHERE t.BDCODEMP = " << FCodEmp << " AND t.BDREFERENCIA BETWEEN "
    << DateToRef(FDataIni) << " AND " << DateToRef(FDataFim) << " GROUP BY t.BDCODEMP";
  n::Abre(this, FDAO1250, w);
}

// Same sums as SetDao1250, split by BDCODAJUR. Reasons sharing a code are merged into one row, and
// those without a match in the table gather in a row whose code is NULL.
void TDaoAgregadoSped::SetDao1255() {
  namespace n = uDaoAgregadoSpedBloco1_;
  TTextoSQL w("SELECT t.BDCODEMP, m.BDCODAJUR");
  n::CincoCampos(w);
  w << " FROM OKA_EMP_TICMSSPED1255 t LEFT JOIN OKA_BASE_TTABINFAD57 m ON (m.BDORDEM57 = t.BDCODMOTIVO) "
       "WHERE t.BDCODEMP = "
    << FCodEmp << " AND t.BDREFERENCIA BETWEEN " << DateToRef(FDataIni) << " AND " << DateToRef(FDataFim)
    << " GROUP BY t.BDCODEMP, m.BDCODAJUR ORDER BY m.BDCODAJUR";
  n::Abre(this, FDAO1255, w);
}

// Loads either the period's individual rows or, for a December export with the option switched on,
// the sums of the whole year. Both forms offer the column names BDCHAVE, BDREFLAN, BDVALOR and
// BDCODSAIDA.
void TDaoAgregadoSped::SetDao1400() {
  namespace n = uDaoAgregadoSpedBloco1_;
  bool wAcumula = false;
  {
    // Only the company's newest configuration counts, whatever period is exported. If that one has
    // no row of type 3, accumulation stays off; older configurations are not tried.
    TTextoSQL q("SELECT FIRST 1 c.BDEXPACUMULADODEZ FROM OKA_INT_TSPEDICMSCONF1400 c JOIN OKA_INT_TSPEDICMS p ON "
                "(p.BDCODEMP = c.BDCODEMP AND p.BDCODIGO = c.BDCODIGO) WHERE c.BDCODEMP = ");
    q << FCodEmp << " AND c.BDCODTIPOVALAGRE = 3 AND p.BDREFERENCIA = (SELECT MAX(r.BDREFERENCIA) FROM "
                    "OKA_INT_TSPEDICMS r WHERE r.BDCODEMP = "
      << FCodEmp << ")";
    // Created without an owner, so the unique_ptr alone frees it at the end of the block.
    std::unique_ptr<TDAOFactory> wConf(TSQLMGR::CreateMgr(nullptr));
    wConf->CommandText(q.Texto());
    // The order of the tests matters: the field is read only when a row exists, and converted only
    // when it is not NULL.
    wAcumula = !wConf->IsEmpty() && !wConf->FN("BDEXPACUMULADODEZ").IsNull() &&
               wConf->FN("BDEXPACUMULADODEZ").AsBoolean();
  }
  // Both ends must fall in December; a period from November to December is exported row by row
  // even with the option on.
  const bool wDezembro = MonthOf(FDataIni) == 12 && MonthOf(FDataFim) == 12;
  // The text ends at the company comparison, so FCodEmp must be streamed right after it. The inner
  // join on the city drops movement without a registered city, while a missing item only leaves
  // its code NULL.
  const TTextoSQL wJuncoes(
      " FROM OKA_EMP_TMOVVALAGRE1400 v LEFT JOIN OKA_BASE_TTABCODITEM1400 it ON (it.BDORDEMITEM1400 = "
      "v.BDORDEMITEM1400) JOIN TCIDADE cid ON (cid.BDCODCID = v.BDCODCID) WHERE v.BDCODEMP = ");
  // MIN reduces several links of a product to one code, as a subquery used as a column may return
  // only one row. Blank codes are turned into NULL and so ignored; a product with no code gives
  // NULL.
  const TTextoSQL wSaida(
      "(SELECT MIN(NULLIF(TRIM(pv.BDCODSAIDA), '')) FROM TCADPRO_VINC pv WHERE pv.BDCODEMP = v.BDCODEMP AND "
      "pv.BDCODPROD = CAST(v.BDCODPROD AS VARCHAR(60)))");
  TTextoSQL w;
  if (wAcumula && wDezembro) {
    // The year becomes a range of references: 2024 gives 202401 to 202412. BDCHAVE and BDREFLAN
    // have no single value in a yearly sum, so they are returned as typed NULLs.
    const int wAno = YearOf(FDataFim);
    // The year's sums first; the product's exit code of each sum after.
    w << "SELECT g.*, (SELECT MIN(NULLIF(TRIM(pv.BDCODSAIDA), '')) FROM TCADPRO_VINC pv WHERE pv.BDCODEMP = "
         "g.BDCODEMP AND pv.BDCODPROD = CAST(g.BDCODPROD AS VARCHAR(60))) AS BDCODSAIDA FROM (SELECT v.BDCODEMP, "
         "v.BDCODCID, v.BDORDEMITEM1400, v.BDCODTIPOVALAGRE, v.BDCODPROD, v.BDCODTIPO, it.BDCODEXPITEM1400, "
         "cid.BDCODIBGE, SUM(COALESCE(v.BDVALOR, 0)) AS BDVALOR, CAST(NULL AS INTEGER) AS BDCHAVE, "
         "CAST(NULL AS INTEGER) AS BDREFLAN"
      << wJuncoes << FCodEmp << " AND v.BDREFLAN BETWEEN " << wAno * 100 + 1 << " AND " << wAno * 100 + 12
      << " GROUP BY v.BDCODEMP, v.BDCODCID, v.BDORDEMITEM1400, v.BDCODTIPOVALAGRE, v.BDCODPROD, v.BDCODTIPO, "
         "it.BDCODEXPITEM1400, cid.BDCODIBGE) g ORDER BY g.BDCODIBGE, g.BDORDEMITEM1400, g.BDCODPROD, "
         "g.BDCODTIPOVALAGRE, g.BDCODTIPO";
  } else {
    w << "SELECT v.*, " << wSaida << " AS BDCODSAIDA, it.BDCODEXPITEM1400, cid.BDCODIBGE" << wJuncoes << FCodEmp
      << " AND v.BDREFLAN BETWEEN " << DateToRef(FDataIni) << " AND " << DateToRef(FDataFim)
      << " ORDER BY v.BDREFLAN, v.BDCHAVE";
  }
  n::Abre(this, FDAO1400, w);
}

// Resetting the pointer makes repeated calls harmless, since deleting null does nothing.
void TDaoAgregadoSped::FreeDaoDocUtiliz() {
  delete FDAODocUtiliz;
  FDAODocUtiliz = nullptr;
}

// Loads six results with three kinds of period test: movement by its date, pumps and their seals
// by the existence of sales, and nozzles by their dates of use.
void TDaoAgregadoSped::SetDaoCombustiveis() {
  namespace n = uDaoAgregadoSpedBloco1_;
  auto Periodo = [&](TTextoSQL& w, const TTextoSQL& prData) {
    w << prData << " BETWEEN ";
    w.Data(FDataIni) << " AND ";
    w.Data(FDataFim);
  };
  // The product's exit code of a grouped row g.
  const TTextoSQL wSaida("(SELECT MIN(NULLIF(TRIM(pv.BDCODSAIDA), '')) FROM TCADPRO_VINC pv WHERE pv.BDCODEMP = "
                         "g.BDCODEMP AND pv.BDCODPROD = CAST(g.BDCODPROD AS VARCHAR(60)))");
  // 1300 and 1310: the day's movement summed by product (and tank).
  auto Movimento = [&](bool prTanque) {
    // Two tanks of one product opening the day with 5000 and 3000 give a single row of 8000
    // without prTanque, and two rows with it. The capacity is a MAX, so the row without tanks
    // shows the largest tank, not the total. Grouping sits in the derived table g because wSaida
    // refers to that alias.
    TTextoSQL w("SELECT g.*, ");
    w << wSaida << " AS BDCODSAIDA FROM (SELECT m.BDCODEMP, t.BDCODPROD, m.BDDATAMOV";
    // The tank number must enter the select list, the GROUP BY and the ORDER BY under the same
    // condition, or the query becomes invalid.
    if (prTanque) w << ", t.BDNUMERO";
    w << ", SUM(m.BDESTOQUEINI) AS BDESTOQUEINI, SUM(m.BDVOLRECDIA) AS BDVOLRECDIA, SUM(m.BDVOLDISP) AS BDVOLDISP, "
         "SUM(m.BDVOLTOTSAI) AS BDVOLTOTSAI, SUM(m.BDESTOQUEESCRITU) AS BDESTOQUEESCRITU, SUM(m.BDVLRPERDA) AS "
         "BDVLRPERDA, SUM(m.BDVLRGANHO) AS BDVLRGANHO, SUM(m.BDESTOQUEFIM) AS BDESTOQUEFIM, MAX(t.BDCAPTANQUE) AS "
         "BDCAPTANQUE FROM OKA_EMP_TMOVCOMB m LEFT JOIN OKA_EMP_TCADTANQUE t ON (t.BDCODEMP = m.BDCODEMP AND "
         "t.BDCODTANQUE = m.BDCODTANQUE) WHERE m.BDCODEMP = "
      << FCodEmp << " AND ";
    Periodo(w, TTextoSQL("m.BDDATAMOV"));
    w << " GROUP BY m.BDCODEMP, t.BDCODPROD, m.BDDATAMOV";
    if (prTanque) w << ", t.BDNUMERO";
    w << ") g ORDER BY g.BDCODEMP, g.BDCODPROD, g.BDDATAMOV";
    if (prTanque) w << ", g.BDNUMERO";
    return w;
  };
  n::Abre(this, FDAOCombustivel, Movimento(false));
  n::Abre(this, FDao1310, Movimento(true));
  {
    // One row per sales record, not summed. The inner joins leave out a sale whose tank or nozzle
    // is not registered. The order is product, tank, day, nozzle, whereas the 1310 rows put the
    // day before the tank.
    TTextoSQL w("SELECT m.BDCODEMP, t.BDCODPROD, t.BDNUMERO, m.BDDATAMOV, v.BDCODBICO, b.BDNUMERO AS BDNUMBICO, "
                "v.BDCODBOMBA, v.BDVLRLEITURAINI, v.BDVLRLEITURAFIM, v.BDAFERICOES, v.BDVOLVENDAS, v.BDNUMINTER, "
                "v.BDMOTIVOINTER, v.BDNOMTECNICO, v.BDCPFTECNICO, v.BDCNPJEMP FROM OKA_EMP_TMOVCOMB m "
                "JOIN OKA_EMP_TMOVCOMBVENDAS v ON (v.BDCODEMP = m.BDCODEMP AND v.BDCHAVE = m.BDCHAVE) "
                "JOIN OKA_EMP_TCADTANQUE t ON (t.BDCODEMP = m.BDCODEMP AND t.BDCODTANQUE = m.BDCODTANQUE) "
                "JOIN OKA_EMP_TCADBICO b ON (b.BDCODTANQUE = v.BDCODTANQUE AND b.BDCODEMP = v.BDCODEMP AND "
                "b.BDCODBOMBA = v.BDCODBOMBA AND b.BDCODBICO = v.BDCODBICO) WHERE m.BDCODEMP = ");
    w << FCodEmp << " AND ";
    Periodo(w, TTextoSQL("m.BDDATAMOV"));
    w << " ORDER BY m.BDCODEMP, t.BDCODPROD, t.BDNUMERO, m.BDDATAMOV, b.BDNUMERO, v.BDCHAVEVENDAS";
    n::Abre(this, FDao1320, w);
  }
  // The pumps with sales in the period.
  TTextoSQL wComVendas(" AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVCOMBVENDAS v JOIN OKA_EMP_TMOVCOMB m ON (m.BDCODEMP = "
                       "v.BDCODEMP AND m.BDCHAVE = v.BDCHAVE) WHERE v.BDCODEMP = p.BDCODEMP AND v.BDCODBOMBA = "
                       "p.BDCODBOMBA AND ");
  // The condition refers to the pump by the alias p, so every query that uses it must declare that
  // alias. EXISTS keeps a pump to one row however many sales it had.
  Periodo(wComVendas, TTextoSQL("m.BDDATAMOV"));
  wComVendas << ")";
  {
    TTextoSQL w("SELECT p.BDCODEMP, p.BDCODBOMBA, p.BDSERIE, p.BDFABRICANTE, p.BDMODELO, p.BDMEDIDOR FROM "
                "OKA_EMP_TCADBOMBA p WHERE p.BDCODEMP = ");
    w << FCodEmp << wComVendas << " ORDER BY p.BDCODEMP, p.BDCODBOMBA";
    n::Abre(this, FDao1350, w);
  }
  {
    // The pump table is joined only to supply the alias p for wComVendas. The seals' own dates are
    // not tested, so a pump with sales brings all its seals, old ones included.
    TTextoSQL w("SELECT l.BDCODEMP, l.BDCODBOMBA, l.BDCODLACRE, l.BDNUMERO, l.BDDTLACRACAO, l.BDDTFIMUSO FROM "
                "OKA_EMP_TCADLACRE l JOIN OKA_EMP_TCADBOMBA p ON (p.BDCODEMP = l.BDCODEMP AND p.BDCODBOMBA = "
                "l.BDCODBOMBA) WHERE l.BDCODEMP = ");
    w << FCodEmp << wComVendas << " ORDER BY l.BDCODEMP, l.BDCODBOMBA, l.BDCODLACRE";
    n::Abre(this, FDao1360, w);
  }
  {
    // The nozzles in use at some time of the period (a date not given does not exclude).
    TTextoSQL w("SELECT g.*, ");
    // BDNUMERO is the tank's number and BDNUMBICO the nozzle's. A nozzle without a registered tank
    // is kept, with NULL for tank number, product and exit code.
    w << wSaida << " AS BDCODSAIDA FROM (SELECT b.BDCODEMP, b.BDCODBOMBA, b.BDCODBICO, "
                                     "b.BDNUMERO AS BDNUMBICO, b.BDCODTANQUE, t.BDNUMERO, t.BDCODPROD FROM "
                                     "OKA_EMP_TCADBICO b LEFT JOIN OKA_EMP_TCADTANQUE t ON (t.BDCODEMP = b.BDCODEMP "
                                     "AND t.BDCODTANQUE = b.BDCODTANQUE) WHERE b.BDCODEMP = "
      << FCodEmp << " AND (b.BDDTINIUSO IS NULL OR b.BDDTINIUSO <= ";
    // The comparisons cross over to test for overlap: start of use against the period's end, end
    // of use against its start. For March, a nozzle started on the 20th is included and one ended
    // on 28 February is not.
    w.Data(FDataFim) << ") AND (b.BDDTFIMUSO IS NULL OR b.BDDTFIMUSO >= ";
    w.Data(FDataIni) << ")) g ORDER BY g.BDCODEMP, g.BDCODBOMBA, g.BDNUMBICO, g.BDCODBICO";
    n::Abre(this, FDao1370, w);
  }
}

}  // namespace escrita
