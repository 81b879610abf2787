// The cash-register readings (Redução Z) of the company and period, loaded by the aggregate for the
// C400 family of block C and the D350 family of block D.

#include <string>

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uDaoAgregadoSpedC400_ {

// The reading's columns both main queries read (null partial totals read as 0).
void ColunasLeitura(TTextoSQL& w) {
  // Both main queries sort by column position, and these are positions 1 to 31: 10 plain columns,
  // 16 partial totals and 5 machine columns. Adding or removing one here shifts each later
  // position, so both ORDER BY lists in SetDaoC400MRC must be renumbered with it.
  w << "MRC.BDCODEMP, MRC.BDCHAVE, MRC.BDDATAREDZ, MRC.BDNUMCUPINI, MRC.BDNUMCUPFIN, MRC.BDPOSCRO, MRC.BDPOSCRZ, "
       "MRC.BDNUMCOO, MRC.BDVALGTFINAL, MRC.BDVALVENBRU";
  // Each total keeps its own name as the alias, so it is read under the table's column name
  // although it is now an expression.
  for (const char* c : {"BDNAOINCIDICMS", "BDSTICMS", "BDISENTASICMS", "BDISENTASISS", "BDNAOINCIDISS",
                        "BDVALOPNFISCAIS", "BDVALACREOPNFISCAIS", "BDVALDESCOPNFISCAIS", "BDVALIOF", "BDVALCANCICMS",
                        "BDVALACREICMS", "BDVALDESCICMS", "BDVALCANCISSQN", "BDVALACREISSQN", "BDVALDESCISSQN",
                        "BDVALCANCOPNFISCAIS"}) {
    w << ", COALESCE(MRC.";
    w.Identificador(c) << ", 0) AS ";
    w.Identificador(c);
  }
  // These come from a left join in both queries, so the SELECT itself allows them to be null. The
  // machine type test in the WHERE is what drops the readings without a machine.
  w << ", MAQ.BDNRMAQ, MAQ.BDSERIEMAQ, MAQ.BDTIPOMAQ, MAQ.BDVALGTINI, MAQ.BDORDEMMAQ";
}

// One source of the item summary groups, with the columns in the union's order and types.
using T = const TTextoSQL&;
// The arguments are SQL expressions pasted in as text. The caller must follow with a FROM that
// names its table x, since the company and key are read from x; prItem is the alias that supplies
// the item columns. When that alias is the optional side of a left join, its columns come out as
// typed nulls.
void FonteGrupos(TTextoSQL& w, T prOrdemTot, T prValor, T prAliq, T prNat, T prCst, T prAliqTot, T prBase, T prTax,
                 T prObs, T prItem, T prBaseISS) {
  // The casts give the three sources the same type in each position, even where one passes a
  // literal 0 or a column that turns out null. A column added here must also be added to the outer
  // SELECT that regroups the union, or it is lost there.
  w << "SELECT x.BDCODEMP, x.BDCHAVE, CAST(" << prOrdemTot << " AS INTEGER) AS BDORDEMTOT, CAST("
    << prValor << " AS NUMERIC(18, 4)) AS BDVLRACU, CAST(" << prAliq
    << " AS NUMERIC(18, 4)) AS BDALIQ, CAST(" << prNat << " AS INTEGER) AS BDCODNAT, CAST("
    << prCst << " AS INTEGER) AS BDCODCSTICMS, CAST(" << prAliqTot
    << " AS NUMERIC(18, 4)) AS BDALIQTOT, CAST(" << prBase << " AS NUMERIC(18, 4)) AS BDBASEICMS, CAST("
    << prTax << " AS NUMERIC(18, 4)) AS BDVLRICMS, CAST(" << prObs
    << " AS INTEGER) AS BDCODOBS, CAST(" << prItem << ".BDORDEMC425 AS INTEGER) AS BDORDEMC425, CAST("
    << prItem << ".BDCODPROD AS INTEGER) AS BDCODPROD, CAST(" << prItem
    << ".BDQTDACU AS NUMERIC(18, 4)) AS BDQTDACU, CAST(" << prItem
    << ".BDVLRPIS AS NUMERIC(18, 4)) AS BDVLRPIS, CAST(" << prItem
    << ".BDVLRCOFINS AS NUMERIC(18, 4)) AS BDVLRCOFINS, CAST(" << prItem
    << ".BDCODCID AS INTEGER) AS BDCODCID, CAST(" << prBaseISS << " AS NUMERIC(18, 4)) AS BDBASEISSG ";
}

}  // namespace uDaoAgregadoSpedC400_

bool TDaoC400MRC::Inicializa() {
  TDAOFactory::Inicializa();
  // Null until SetDaoC400MRC creates the rate totals, so a reader that runs earlier finds no data
  // set.
  FDaoAliq = nullptr;
  FCountReg = 0;
  return true;
}

// Appends conditions without the WHERE word. The query must name the readings MRC, and with
// prComMaquina it must also join the machines as MAQ. Both ends of the period are included.
void TDaoAgregadoSped::FiltroLeiturasMRC(TTextoSQL& w, bool prComMaquina) const {
  w << "MRC.BDCODEMP = " << FCodEmp << " AND MRC.BDDATAREDZ BETWEEN ";
  w.Data(FDataIni) << " AND ";
  w.Data(FDataFim);
  // Passenger-ticket machines (type 3) belong to block D; a reading without a machine to neither.
  if (prComMaquina) w << (FBlocoD ? TTextoSQL(" AND MAQ.BDTIPOMAQ = 3") : TTextoSQL(" AND MAQ.BDTIPOMAQ <> 3"));
}

// Counts readings, not the rows of the main query, which repeats a reading per item or group. It
// uses the same machine filter as that query, so that both cover the same readings.
int TDaoAgregadoSped::GetQtdChaveMRC() {
  TTextoSQL w("SELECT MRC.BDCODEMP, COUNT(MRC.BDCHAVE) AS BDQTDCHAVE FROM OKA_EMP_TREDZ MRC "
              "LEFT JOIN OKA_BASE_TCADMAQMRC MAQ ON (MAQ.BDCODEMP = MRC.BDCODEMP AND MAQ.BDORDEMMAQ = MRC.BDORDEMMAQ) "
              "WHERE ");
  FiltroLeiturasMRC(w, true);
  // The filter fixes one company, so at most one row comes back. With grouping, a period without
  // readings gives no row at all instead of a row with 0, hence the empty test below.
  w << " GROUP BY MRC.BDCODEMP";
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  return q->IsEmpty() ? 0 : q->FN("BDQTDCHAVE").AsInteger();
}

// Builds two data sets: the readings with their details, and beside them the totals by rate. The
// period, company, block and profile fields must be set before the call, because their values are
// written into the SQL text here.
void TDaoAgregadoSped::SetDaoC400MRC() {
  namespace n = uDaoAgregadoSpedC400_;
  // A repeated call replaces the previous data set, so pointers taken from FDAOMRC or its FDaoAliq
  // before the call must not be kept.
  delete FDAOMRC;
  FDAOMRC = TDAOFactory::CriaDAO<TDaoC400MRC>(this, "dmYKEmpresaConsulta", "TBOKA_EMP_TREDZ", "OKA_EMP_TREDZ", 0,
                                               tpTable, "");
  FDAOMRC->SetControlMemory(true);
  FDAOMRC->FDaoAliq = TDAOFactory::Create(FDAOMRC, "dmYKEmpresaConsulta", "TBOKA_EMP_TREDZC425", "OKA_EMP_TREDZC425",
                                          0, tpTable, "");
  // Owned by the readings but no child of theirs: the walk reads every reading's totals at its start
  // (as a child it showed only the first reading's, and the later readings lost their rate totals).
  FDAOMRC->RemoveAggregateDAO(FDAOMRC->FDaoAliq);

  // The totals by rate of the period's readings: the ICMS part (BDPARTE 1) and the ISS part (2).
  {
    // Both halves share one set of twelve columns. The ISS half puts its reduction, reduced base,
    // tax, exempt and other amounts under the ICMS names, so a reader must look at BDPARTE before
    // using them; the ISS base and rate have columns of their own, which are 0 in the ICMS half.
    TTextoSQL w("SELECT MRC.BDCODEMP, MRC.BDCHAVE, 1 AS BDPARTE, a.BDALIQICMS, SUM(a.BDBASEICMS) AS BDBASEICMS, "
                "SUM(a.BDREDBCICMS) AS BDREDBCICMS, SUM(a.BDBASEREDICMS) AS BDBASEREDICMS, SUM(a.BDVLRICMS) AS "
                "BDVLRICMS, SUM(a.BDISENTASICMS) AS BDISENTASICMS, SUM(a.BDOUTRASICMS) AS BDOUTRASICMS, "
                "CAST(0 AS NUMERIC(18, 4)) AS BDBASEISS, CAST(0 AS NUMERIC(18, 4)) AS BDALIQISS "
                "FROM OKA_EMP_TREDZ MRC JOIN OKA_EMP_TREDZVARALIQ a ON (a.BDCODEMP = MRC.BDCODEMP AND "
                "a.BDCHAVE = MRC.BDCHAVE) WHERE ");
    // No machine table is joined here, so these totals also cover readings of the other block.
    // They do no harm as long as they are looked up by the key of a reading the main query
    // returned.
    FiltroLeiturasMRC(w, false);
    w << " GROUP BY MRC.BDCODEMP, MRC.BDCHAVE, a.BDALIQICMS UNION ALL "
         "SELECT MRC.BDCODEMP, MRC.BDCHAVE, 2, CAST(0 AS NUMERIC(18, 4)), CAST(0 AS NUMERIC(18, 4)), "
         "SUM(b.BDREDBCISS), SUM(b.BDBASEREDISS), SUM(b.BDVLRISS), SUM(b.BDISENTASISS), SUM(b.BDOUTRASISS), "
         "SUM(b.BDBASEISS), b.BDALIQISS FROM OKA_EMP_TREDZ MRC JOIN OKA_EMP_TREDZVARALIQISS b ON "
         "(b.BDCODEMP = MRC.BDCODEMP AND b.BDCHAVE = MRC.BDCHAVE) WHERE ";
    FiltroLeiturasMRC(w, false);
    // Position 4 is the ICMS rate and 12 the ISS rate. Within part 2 column 4 is 0 throughout, so
    // column 12 decides the order there; within part 1 it is the other way round.
    w << " GROUP BY MRC.BDCODEMP, MRC.BDCHAVE, b.BDALIQISS ORDER BY 1, 2, 3, 4, 12";
    FDAOMRC->FDaoAliq->CommandText(w.Texto());
  }
  FDAOMRC->SetCountReg(GetQtdChaveMRC());

  TTextoSQL w("SELECT ");
  n::ColunasLeitura(w);
  const TTextoSQL wMaq("FROM OKA_EMP_TREDZ MRC LEFT JOIN OKA_BASE_TCADMAQMRC MAQ ON (MAQ.BDCODEMP = MRC.BDCODEMP AND "
                       "MAQ.BDORDEMMAQ = MRC.BDORDEMMAQ) ");
  // Item detail per document is loaded just for profile 0 outside block D. Block D takes the
  // summary form even with profile 0.
  if (FPerfil == 0 && !FBlocoD) {
    // One row per item of each ECF document (a reading without documents, a document without items:
    // one row with the missing columns null).
    w << ", C460.BDORDEMDOCECF, C460.BDCODSITNF, C460.BDCODTER, C460.BDDATAEMI, C460.BDNUMDOCCOO, "
         "COALESCE(C460.BDVALTOT, 0) AS BDVALTOT, COALESCE(C460.BDVALPIS, 0) AS BDVALPIS, COALESCE(C460.BDVALCOFINS, 0) "
         "AS BDVALCOFINS, DF.BDDOCFIS, TER.BDCGCTER, TER.BDNOMETER, C470.BDORDEMITEM, C470.BDCODPROD, C470.BDCODNAT, "
         "C470.BDQTDITEM, C470.BDQTDITEMCAN, COALESCE(C470.BDVLRTOTPRO, 0) AS BDVLRTOTPRO, COALESCE(C470.BDALIQICMS, 0) "
         "AS BDALIQICMS, COALESCE(C470.BDVLRPIS, 0) AS BDVLRPIS, COALESCE(C470.BDVLRCOFINS, 0) AS BDVLRCOFINS, "
         "CST.BDCSTICMS, (SELECT MIN(NULLIF(TRIM(v.BDCODSAIDA), '')) FROM TCADPRO_VINC v WHERE v.BDCODEMP = "
         "C470.BDCODEMP AND v.BDCODPROD = CAST(C470.BDCODPROD AS VARCHAR(60))) AS BDCODSAIDA, "
         "UF.BDAPEUNIMED AS BDAPEUNIMEDFAT, C480.BDQTDCONVERTIDA, C480.BDVLRUNICONVERTIDO, "
         "C480.BDVLRUNITICMSEFETIVO, C480.BDVLRUNITICMSOPESTOQUE, C480.BDVLRUNITICMSSTESTOQUE, "
         "C480.BDVLRUNITICMSSTRESTITUIR, C480.BDVLRUNITICMSSTCOMPLEMENTAR, C480.BDVLRUNITICMSOP, "
         "C480.BDVLRUNITFCPSTESTOQUE, C480.BDVLRUNITFCPSTRESTITUIR, C480.BDVLRUNITFCPSTCOMPLEMENTAR, "
         "U480.BDAPEUNIMED, I57.BDCODAJUR "
      << wMaq
      << "LEFT JOIN OKA_EMP_TDOCECF C460 ON (C460.BDCODEMP = MRC.BDCODEMP AND C460.BDCHAVE = MRC.BDCHAVE) "
         "LEFT JOIN OKA_BASE_TTABDOCFIS DF ON (DF.BDCODDOCFIS = C460.BDCODDOCFIS) "
         "LEFT JOIN TTERCEIRO TER ON (TER.BDCODTER = C460.BDCODTER) "
         "LEFT JOIN OKA_EMP_TITEMDOCECF C470 ON (C470.BDCODEMP = C460.BDCODEMP AND C470.BDCHAVE = C460.BDCHAVE AND "
         "C470.BDORDEMDOCECF = C460.BDORDEMDOCECF) "
         "LEFT JOIN OKA_BASE_TTABCSTICMS CST ON (CST.BDCODCSTICMS = C470.BDCODCSTICMS) "
         "LEFT JOIN TFATCONV FC ON (FC.BDCODEMP = C470.BDCODEMP AND FC.BDCODPROD = C470.BDCODPROD AND "
         "FC.BDCODFATCON = C470.BDCODFATCON) LEFT JOIN TUNIDADEMEDIDA UF ON (UF.BDCODUNIMED = FC.BDCODUNIMED) "
         "LEFT JOIN OKA_EMP_TMOVC480_1250 C480 ON (C480.BDCODEMP = C470.BDCODEMP AND C480.BDCHAVE = C470.BDCHAVE AND "
         "C480.BDORDEMDOCECF = C470.BDORDEMDOCECF AND C480.BDORDEMITEM = C470.BDORDEMITEM) "
         "LEFT JOIN TUNIDADEMEDIDA U480 ON (U480.BDCODUNIMED = C480.BDCODUNIMED) "
         "LEFT JOIN OKA_BASE_TTABINFAD57 I57 ON (I57.BDORDEM57 = C480.BDCODMOTIVO) WHERE ";
    // The machine condition sits in the WHERE, while the documents and items hang on left joins,
    // so a reading without documents still passes.
    FiltroLeiturasMRC(w, true);
    // After the 31 reading columns, 32 is the document's order, 35 its date, 36 its number, 40 its
    // document type and 43 the item's order. The sort goes from machine and reading down to
    // document and item, so the rows of one document stay together.
    w << " ORDER BY 1, 27, 3, 6, 7, 29, 30, 2, 28, 40, 36, 35, 32, 43";
  } else {
    // One row per item summary group (a reading without groups: one row with them null). Each
    // source reads only the readings of the period.
    auto DoPeriodo = [&](TTextoSQL& q, const TTextoSQL& prAlias) {
      q << " JOIN OKA_EMP_TREDZ rp ON (rp.BDCODEMP = " << prAlias << ".BDCODEMP AND rp.BDCHAVE = " << prAlias
        << ".BDCHAVE AND rp.BDDATAREDZ BETWEEN ";
      q.Data(FDataIni) << " AND ";
      q.Data(FDataFim) << ")";
    };
    TTextoSQL g;
    // Amounts are summed, while the columns outside the grouping take their MIN, each on its own,
    // so that a group yields one row.
    g << "SELECT g.BDCODEMP, g.BDCHAVE, g.BDCODPROD, g.BDALIQ, g.BDORDEMTOT, g.BDCODCID, MIN(g.BDORDEMC425) AS "
         "BDORDEMC425, MIN(g.BDORDEMTOT) AS BDORDEMTOTC425, SUM(g.BDQTDACU) AS BDQTDACUC425, SUM(g.BDVLRACU) AS "
         "BDVLRACUC425, SUM(g.BDVLRPIS) AS BDVLRPISC425, SUM(g.BDVLRCOFINS) AS BDVLRCOFINSC425, MIN(g.BDCODNAT) AS "
         "BDCODNATG, MIN(g.BDCODCSTICMS) AS BDCODCSTG, MIN(g.BDALIQTOT) AS BDALIQTOTG, MIN(g.BDCODOBS) AS BDCODOBSG, "
         "SUM(g.BDBASEICMS) AS BDBASEG, SUM(g.BDVLRICMS) AS BDVLRICMSG, SUM(g.BDBASEISSG) AS BDBASEISSC425 FROM (";
    // First source: the ICMS rates, with their item rows where there are any. A rate row with base
    // 100 and no item row yields value 100, a null product and totalizer order 999, which sorts it
    // after lower orders. With item rows of 60 and 40 it yields those two values instead, and the
    // base is not used.
    n::FonteGrupos(g, TTextoSQL("COALESCE(a.BDORDEMTOT, 999)"), TTextoSQL("COALESCE(a.BDVLRACU, x.BDBASEICMS)"), TTextoSQL("x.BDALIQICMS"),
                   TTextoSQL("a.BDCODNAT"), TTextoSQL("a.BDCODCSTICMS"), TTextoSQL("a.BDALIQTOT"), TTextoSQL("a.BDBASEICMS"), TTextoSQL("a.BDVLRICMS"), TTextoSQL("a.BDCODOBS"), TTextoSQL("a"),
                   TTextoSQL("0"));
    // Linked by BDORDEMICMS as well as the reading's key; without it, each rate would pick up the
    // item rows of the reading's other rates.
    g << "FROM OKA_EMP_TREDZVARALIQ x LEFT JOIN OKA_EMP_TREDZC425ALIQ a ON (a.BDCODEMP = x.BDCODEMP AND "
         "a.BDCHAVE = x.BDCHAVE AND a.BDORDEMICMS = x.BDORDEMICMS)";
    DoPeriodo(g, TTextoSQL("x"));
    g << " WHERE x.BDCODEMP = " << FCodEmp << " UNION ALL ";
    // Second source: item rows that stand on their own, grouped under rate 0. Here x serves as
    // both the main row and the item row, so nothing needs a fallback.
    n::FonteGrupos(g, TTextoSQL("x.BDORDEMTOT"), TTextoSQL("x.BDVLRACU"), TTextoSQL("0"), TTextoSQL("x.BDCODNAT"), TTextoSQL("x.BDCODCSTICMS"), TTextoSQL("x.BDALIQTOT"),
                   TTextoSQL("x.BDBASEICMS"), TTextoSQL("x.BDVLRICMS"), TTextoSQL("x.BDCODOBS"), TTextoSQL("x"), TTextoSQL("0"));
    g << "FROM OKA_EMP_TREDZC425 x";
    DoPeriodo(g, TTextoSQL("x"));
    g << " WHERE x.BDCODEMP = " << FCodEmp << " UNION ALL ";
    // Third source: the ISS rates, built like the first. The CST comes from the reading's stored
    // analytic rows of one operation nature; MIN keeps that subquery to a single value when
    // several match, and gives null when none does.
    n::FonteGrupos(g, TTextoSQL("COALESCE(a.BDORDEMTOT, 999)"), TTextoSQL("COALESCE(a.BDVLRACU, x.BDBASEISS)"), TTextoSQL("x.BDALIQISS"), TTextoSQL("a.BDCODNAT"),
                   TTextoSQL("(SELECT MIN(z.BDCODCSTICMS) FROM OKA_EMP_TREDZC490 z WHERE z.BDCODEMP = x.BDCODEMP AND "
                   "z.BDCHAVE = x.BDCHAVE AND z.BDCODNAT = 5933000)"),
                   TTextoSQL("a.BDALIQTOT"), TTextoSQL("a.BDBASEISS"), TTextoSQL("a.BDVLRISS"), TTextoSQL("a.BDCODOBS"), TTextoSQL("a"), TTextoSQL("x.BDBASEISS"));
    g << "FROM OKA_EMP_TREDZVARALIQISS x LEFT JOIN OKA_EMP_TREDZC425ALIQISS a ON (a.BDCODEMP = x.BDCODEMP AND "
         "a.BDCHAVE = x.BDCHAVE AND a.BDORDEMISS = x.BDORDEMISS)";
    DoPeriodo(g, TTextoSQL("x"));
    // SQL grouping treats nulls as equal, so rows without a product or city still join when their
    // other keys match.
    g << " WHERE x.BDCODEMP = " << FCodEmp << ") g GROUP BY g.BDCODEMP, g.BDCHAVE, g.BDCODPROD, g.BDALIQ, g.BDORDEMTOT, g.BDCODCID";
    // BDALIQICMSC425 carries the group's rate whatever its tax, and BDALIQISSQN repeats it when
    // the group has an ISS base: an ISS group at 5 with base 200 gives 5 and 5, an ICMS group at
    // 18 gives 18 and 0. That base repeats per matching item row, which is harmless because it
    // serves just for this test. For BDCODSAIDA, blank codes count as null, so '', '12' and '07'
    // give '07'.
    w << ", G.BDORDEMC425, G.BDORDEMTOTC425, G.BDCODPROD AS BDCODPRODC425, G.BDQTDACUC425, G.BDVLRACUC425, "
         "G.BDVLRPISC425, G.BDVLRCOFINSC425, G.BDALIQ AS BDALIQICMSC425, G.BDCODCID AS BDCODCIDC425, "
         "CAST(0 AS NUMERIC(18, 4)) AS BDISSQN, IIF(COALESCE(G.BDBASEISSC425, 0) > 0, G.BDALIQ, 0) AS BDALIQISSQN, "
         "(SELECT MIN(NULLIF(TRIM(v.BDCODSAIDA), '')) FROM TCADPRO_VINC v WHERE v.BDCODEMP = G.BDCODEMP AND "
         "v.BDCODPROD = CAST(G.BDCODPROD AS VARCHAR(60))) AS BDCODSAIDA";
    // Both branches add the same eight C490 columns in the same order, positions 44 to 51, because
    // the readers' column names and the shared ORDER BY below depend on them.
    if (FGerarC490aPartirDoC425 || FBlocoD) {
      // The analytic totals from the group itself.
      w << ", G.BDCODNATG AS BDCODNATC490, CST.BDCSTICMS AS BDCSTICMSC490, G.BDALIQTOTG AS BDALIQTOTC490, "
           "COALESCE(NULLIF(TRIM(OBS.BDCODEXP), ''), CAST(OBS.BDCODOBS AS VARCHAR(60))) AS BDCODEXPC490, "
           "G.BDCODOBSG AS BDCODOBSC490, G.BDVLRACUC425 AS BDVLROPERC490, G.BDBASEG AS BDBASEICMSC490, "
           "G.BDVLRICMSG AS BDVLRICMSC490 "
        << wMaq << "LEFT JOIN (" << g
        << ") G ON (G.BDCODEMP = MRC.BDCODEMP AND G.BDCHAVE = MRC.BDCHAVE) "
           "LEFT JOIN OKA_BASE_TTABCSTICMS CST ON (CST.BDCODCSTICMS = G.BDCODCSTG) "
           "LEFT JOIN OKA_BASE_TOBSERVACAO OBS ON (OBS.BDCODOBS = G.BDCODOBSG) WHERE ";
    } else {
      // The stored analytic rows of the reading, summed (each reading row repeats per such row).
      w << ", Z.BDCODNAT AS BDCODNATC490, Z.BDCSTICMS AS BDCSTICMSC490, Z.BDALIQTOT AS BDALIQTOTC490, "
           "Z.BDCODEXP AS BDCODEXPC490, Z.BDCODOBS AS BDCODOBSC490, Z.BDVLROPER AS BDVLROPERC490, "
           "Z.BDBASEICMS AS BDBASEICMSC490, Z.BDVLRICMS AS BDVLRICMSC490 "
        << wMaq << "LEFT JOIN (" << g
        << ") G ON (G.BDCODEMP = MRC.BDCODEMP AND G.BDCHAVE = MRC.BDCHAVE) "
           "LEFT JOIN (SELECT z.BDCODEMP, z.BDCHAVE, z.BDCODNAT, cst.BDCSTICMS, z.BDALIQTOT, "
           "COALESCE(NULLIF(TRIM(o.BDCODEXP), ''), CAST(o.BDCODOBS AS VARCHAR(60))) AS BDCODEXP, z.BDCODOBS, "
           "SUM(z.BDVLROPER) AS BDVLROPER, SUM(z.BDBASEICMS) AS BDBASEICMS, SUM(z.BDVLRICMS) AS BDVLRICMS "
           "FROM OKA_EMP_TREDZC490 z LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = z.BDCODCSTICMS) "
           "LEFT JOIN OKA_BASE_TOBSERVACAO o ON (o.BDCODOBS = z.BDCODOBS)";
      // Appended to w and not to g: the group query is already embedded at this point, and the
      // subquery being written belongs to the outer text.
      DoPeriodo(w, TTextoSQL("z"));
      // The grouping positions are the subquery's first seven columns, those before the sums. G
      // and Z are joined by reading alone, so a reading with 3 groups and 2 analytic rows comes
      // back as 6 rows; adding up either side over the rows would count it more than once.
      w << " WHERE z.BDCODEMP = " << FCodEmp << " GROUP BY 1, 2, 3, 4, 5, 6, 7) Z ON (Z.BDCODEMP = MRC.BDCODEMP AND Z.BDCHAVE = MRC.BDCHAVE) WHERE ";
    }
    FiltroLeiturasMRC(w, true);
    // Machine, series, type, initial total, date, CRO, CRZ, totalizer order, rate, item order; then
    // what makes the order total (product, city, analytic row, key).
    w << " ORDER BY 1, 27, 28, 29, 30, 3, 6, 7, 33, 39, 32, 34, 40, 46, 45, 47, 49, 2";
  }
  // Cleared first so that a second call does not leave the earlier statement in front of the new
  // one. FSQL keeps a copy of the same text.
  FListaSQL->Clear();
  FListaSQL->Add(w.Texto());
  FSQL = w.Texto();
  FDAOMRC->CommandText(FListaSQL->GetSQL());
}

}  // namespace escrita
