/*
 * Rebuilds the per-nature lines of the selected readings and posts them again. Execute works out
 * the company, key range and dates, which the SQL builders then read from the fields, so they
 * depend on it having set them. It loads the selection into temporary tables, writes trial lines,
 * compares their sums and validates their accounts, and only then replaces the stored lines and
 * re-accounts them. GetSelectLinhas supplies the natures, the trial lines and the stored lines
 * alike, so the lines that are checked and the lines that are written come from one query.
 */
#include "redz/uAtualizacaoVARCFOPMGR.h"

#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/sped/CopiaSessaoSaidas.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

namespace uAtualizacaoVARCFOP {

// Numbers as double precision, so that every block of the union has the same types.
std::string D(const std::string& prExpr) { return "CAST(" + prExpr + " AS DOUBLE PRECISION)"; }

// The rows of a block: reading, block and row inside it (for the order of the lines), nature, ICMS
// base, rate and value, base reduction, exempt, other, accounting value, PIS, COFINS, observation.
std::string Colunas(const std::string& prBloco, const std::string& prSub, const std::string& prNat,
                    const std::string& prBase, const std::string& prAliq, const std::string& prICMS,
                    const std::string& prRed, const std::string& prIsentas, const std::string& prOutras,
                    const std::string& prContab, const std::string& prPIS, const std::string& prCOFINS,
                    const std::string& prObs) {
  // The outer selects read these columns by their aliases, while the union matches the blocks by
  // position. A new column therefore has to be supplied by every block, and added to
  // GetInsertVariasCFOPs as well if it is to be stored.
  return "SELECT rz.BDCODEMP EMP, rz.BDCHAVE CHAVE, rz.BDREFLAN REFLAN, rz.BDDATAREDZ DATAREDZ, " + prBloco +
         " BLOCO, " + prSub + " SUB, " + prNat + " NAT, " + D(prBase) + " BASE, " + D(prAliq) + " ALIQ, " +
         D(prICMS) + " ICMS, " + D(prRed) + " REDBC, " + D(prIsentas) + " ISENTAS, " + D(prOutras) + " OUTRAS, " +
         D(prContab) + " CONTAB, " + D(prPIS) + " PIS, " + D(prCOFINS) + " COFINS, " + prObs + " OBS ";
}

// COALESCE makes a missing company row or an empty parameter count as not marked. A bare
// comparison would give null there, and then both the test and its NOT would drop the reading.
const char* const cMarcado = " COALESCE(emp.BDGERAC490, 'FALSE') = 'TRUE' ";
// These are the reading's columns that Colunas selects without a sum. A block that sums must group
// by them and then append its own keys, such as nature and rate.
const char* const cGrupoLeitura = " GROUP BY rz.BDCODEMP, rz.BDCHAVE, rz.BDREFLAN, rz.BDDATAREDZ";

// For the messages only: null prints as zero, and other amounts are rounded to the cent first, so
// 1234.567 is shown as 1234.57 with the separators of the format.
std::string Valor(const Variant& v) {
  return FormatFloat("#,##0.00", v.IsNull() ? Currency() : RoundCurrency(Currency(v.AsFloat()), 2));
}

}  // namespace uAtualizacaoVARCFOP

using namespace uAtualizacaoVARCFOP;

TAtualizacaoVARCFOP* TAtualizacaoVARCFOP::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TAtualizacaoVARCFOP>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

// A zero key range means no key filter in GetWhereChaveBetween. The selection and the
// inconsistency list may stay null: the run tests each pointer before calling anything on it.
bool TAtualizacaoVARCFOP::Inicializa() {
  TDAOFactory::Inicializa();
  FDAOConsulta = nullptr;
  FInconsistencias = nullptr;
  FChaveMin = 0;
  FChaveMax = 0;
  return true;
}

// The pointers are only cleared; nothing is freed here, because the edit and the list are not
// owned by this class.
TAtualizacaoVARCFOP::~TAtualizacaoVARCFOP() {
  FEditCodEmp = nullptr;
  FInconsistencias = nullptr;
}

int TAtualizacaoVARCFOP::Empresa() const { return FEmpresa; }

// The text starts with AND and uses the alias rz, so it can only follow an existing condition in a
// query that gives the readings that alias. It narrows the scan and does not define the selection,
// as keys between the two bounds may be unselected.
std::string TAtualizacaoVARCFOP::GetWhereChaveBetween() const {
  // A bound of zero or less means that no range is known, and the filter is left out. With 12 and
  // 30 the result is a BETWEEN 12 AND 30, both ends included.
  if (FChaveMin <= 0 || FChaveMax <= 0) return "";
  return "  AND rz.bdCHAVE BETWEEN " + std::to_string(FChaveMin) + " AND " + std::to_string(FChaveMax) + " ";
}

std::string TAtualizacaoVARCFOP::GetLeituras() const {
  // The inner join is what limits a query to the selected readings: with an empty selection there
  // is no key filter, yet this join still returns nothing. The company is joined from the left so
  // that a reading without a company row is kept and treated as not marked.
  return " FROM OKA_EMP_TREDZ rz JOIN TMP_OKA_EMP_TMOVTROCA_ONLINE o ON (o.BDCODEMP = rz.BDCODEMP AND o.BDCHAVE = "
         "rz.BDCHAVE) LEFT OUTER JOIN TEMPRESAS emp ON (emp.BDCODEMP = rz.BDCODEMP) ";
}

std::vector<std::string> TAtualizacaoVARCFOP::SetDados_TMP_OKA_EMP_TMOVTROCA() {
  // Both tables are emptied first because Execute puts this script at the head of each of its own
  // scripts, up to three times in a run, and the readings must not be entered twice.
  std::vector<std::string> w{"delete from TMP_OKA_EMP_TMOVTROCA_ONLINE", "delete from TMP_OKA_EMP_TMOVTROCA_CFOP"};
  // The readings of the run, in blocks small enough for one statement each.
  std::string wBloco = "EXECUTE BLOCK AS BEGIN ";
  int wQtd = 0;
  if (FDAOConsulta && FDAOConsulta->Active())
    for (FDAOConsulta->First(); !FDAOConsulta->Eof(); FDAOConsulta->Next()) {
      wBloco += "INSERT INTO TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) VALUES (" +
                std::to_string(FDAOConsulta->FieldByName("BDCODEMP").AsInteger()) + ", " +
                std::to_string(FDAOConsulta->FieldByName("BDCHAVE").AsInteger()) + "); ";
      // With 1200 readings, blocks are closed here at 500 and 1000, and the last 200 are closed
      // after the loop.
      if (++wQtd % 500 == 0) {
        w.push_back(wBloco + " END");
        wBloco = "EXECUTE BLOCK AS BEGIN ";
      }
    }
  // Exactly 500 readings leave nothing open, so no extra block is added. With no reading at all
  // one block without inserts is still added.
  if (wQtd == 0 || wQtd % 500 != 0) w.push_back(wBloco + " END");
  // The future natures of the readings, numbered per reading, with the taxes each will post.
  w.push_back("select SETORDEMSEQUENCIAL_STR(0) from rdb$database");
  // The counter's key joins company and reading, so each reading has its own numbering, and the
  // ordered inner select settles which nature takes which number. Each tax column gets 2 when the
  // nature's total is above zero and 1 otherwise, a null total included: ICMS 15 with PIS 0 gives
  // 2 and 1. The natures come from GetSelectLinhas, so the table needs the readings inserted
  // above.
  w.push_back("INSERT INTO TMP_OKA_EMP_TMOVTROCA_CFOP (BDCODEMP, BDCHAVE, BDCODNATDE, BDCODNATPARA, BDVLRICMS, "
              "BDVLRPIS, BDVLRCOFINS) SELECT x.EMP, x.CHAVE, GETORDEMSEQUENCIAL_STR('TROCACFOP.' || x.EMP || '.' || "
              "x.CHAVE, 0), x.NAT, IIF((x.ICMS > 0), 2, 1), IIF((x.PIS > 0), 2, 1), IIF((x.COFINS > 0), 2, 1) FROM "
              "(SELECT u.EMP, u.CHAVE, u.NAT, SUM(u.ICMS) ICMS, SUM(u.PIS) PIS, SUM(u.COFINS) COFINS FROM (" +
              GetSelectLinhas() + ") u GROUP BY u.EMP, u.CHAVE, u.NAT ORDER BY 1, 2, 3) x");
  return w;
}

// Block 1 takes the readings of companies that are not marked and blocks 2 to 5 those of marked
// ones, so a reading never gets lines from both sources. Block 6 stands outside this split. Each
// block passes its number and a row order, which later decide the order of the lines.
std::string TAtualizacaoVARCFOP::GetSelectLinhas() const {
  const std::string wOnde = " WHERE rz.BDCODEMP = " + std::to_string(Empresa()) + GetWhereChaveBetween();
  const std::string L = GetLeituras();
  const std::string wItensDaLeitura = "i.BDCODEMP = rz.BDCODEMP AND i.BDCHAVE = rz.BDCHAVE";
  // Blocks 2 and 3 share out the rate totals: a total with items goes through the join of block 2,
  // and one without goes through the NOT EXISTS of block 3, so none is counted in both. Blocks 4
  // and 5 join their items from the left, because a header amount without items must still give a
  // line, with a default nature and the header's amount as accounting value.
  std::vector<std::string> b;
  // A: one line per analytic row; the reading's PIS and COFINS on the row of the lowest order.
  const std::string wPrimeiro490 = "c.BDORDEMTOT = (SELECT MIN(c2.BDORDEMTOT) FROM OKA_EMP_TREDZC490 c2 WHERE "
                                   "c2.BDCODEMP = c.BDCODEMP AND c2.BDCHAVE = c.BDCHAVE)";
  // The reading's total is put on a single order and the other rows get 0, so that summing the
  // lines gives it once. With analytic rows of order 3 and 7 and items totalling 10 of PIS, row 3
  // carries 10 and row 7 carries 0.
  auto wTotal425 = [&](const char* prCampo) {
    return "IIF(" + wPrimeiro490 + ", (SELECT COALESCE(SUM(i." + prCampo + "), 0) FROM OKA_EMP_TREDZC425 i WHERE " +
           wItensDaLeitura + "), 0)";
  };
  b.push_back(Colunas("1", "c.BDORDEMTOT", "c.BDCODNAT", "COALESCE(c.BDBASEICMS, 0)", "COALESCE(c.BDALIQTOT, 0)",
                      "COALESCE(c.BDVLRICMS, 0)", "0", "0", "0", "COALESCE(c.BDVLROPER, 0)", wTotal425("BDVLRPIS"),
                      wTotal425("BDVLRCOFINS"), "c.BDCODOBS") +
              L + " JOIN OKA_EMP_TREDZC490 c ON (c.BDCODEMP = rz.BDCODEMP AND c.BDCHAVE = rz.BDCHAVE)" + wOnde +
              " AND NOT" + cMarcado);
  // B1: items of the rate totals, per item nature and rate.
  b.push_back(Colunas("2", "MIN(i.BDORDEMICMS)", "COALESCE(i.BDCODNAT, 5102000)", "SUM(COALESCE(i.BDBASEICMS, 0))",
                      "COALESCE(i.BDALIQTOT, 0)", "SUM(COALESCE(i.BDVLRICMS, 0))", "0", "0", "0",
                      "SUM(COALESCE(i.BDVLRACU, 0))", "SUM(COALESCE(i.BDVLRPIS, 0))",
                      "SUM(COALESCE(i.BDVLRCOFINS, 0))", "CAST(NULL AS INTEGER)") +
              L + " JOIN OKA_EMP_TREDZVARALIQ a ON (a.BDCODEMP = rz.BDCODEMP AND a.BDCHAVE = rz.BDCHAVE)" +
              " JOIN OKA_EMP_TREDZC425ALIQ i ON (" + wItensDaLeitura + " AND i.BDORDEMICMS = a.BDORDEMICMS)" + wOnde +
              " AND" + cMarcado + cGrupoLeitura + ", COALESCE(i.BDCODNAT, 5102000), COALESCE(i.BDALIQTOT, 0)");
  // B2: rate totals without items, per rate.
  b.push_back(Colunas("3", "MIN(a.BDORDEMICMS)", "5102000", "SUM(COALESCE(a.BDBASEICMS, 0))",
                      "COALESCE(a.BDALIQICMS, 0)", "SUM(COALESCE(a.BDVLRICMS, 0))", "SUM(COALESCE(a.BDREDBCICMS, 0))",
                      "SUM(COALESCE(a.BDISENTASICMS, 0))", "SUM(COALESCE(a.BDOUTRASICMS, 0))",
                      "SUM(COALESCE(a.BDBASEICMS, 0))", "0", "0", "CAST(NULL AS INTEGER)") +
              L + " JOIN OKA_EMP_TREDZVARALIQ a ON (a.BDCODEMP = rz.BDCODEMP AND a.BDCHAVE = rz.BDCHAVE)" + wOnde +
              " AND" + cMarcado +
              " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425ALIQ i WHERE " + wItensDaLeitura +
              " AND i.BDORDEMICMS = a.BDORDEMICMS)" + cGrupoLeitura + ", COALESCE(a.BDALIQICMS, 0)");
  // B3: exempt and not taxed, per item nature, totalizer and rate.
  b.push_back(Colunas("4", "COALESCE(c.BDORDEMTOT, 0)", "COALESCE(c.BDCODNAT, 5102000)",
                      "SUM(COALESCE(c.BDBASEICMS, 0))", "COALESCE(c.BDALIQTOT, 0)", "SUM(COALESCE(c.BDVLRICMS, 0))",
                      "0", "IIF(c.BDORDEMTOT = 6, COALESCE(SUM(c.BDVLRACU), SUM(rz.BDISENTASICMS)), 0)",
                      "IIF(c.BDORDEMTOT = 7, COALESCE(SUM(c.BDVLRACU), SUM(rz.BDNAOINCIDICMS)), 0)",
                      "SUM(COALESCE(c.BDVLRACU, COALESCE(rz.BDISENTASICMS + rz.BDNAOINCIDICMS, 0)))",
                      "SUM(COALESCE(c.BDVLRPIS, 0))", "SUM(COALESCE(c.BDVLRCOFINS, 0))", "CAST(NULL AS INTEGER)") +
              L + " LEFT OUTER JOIN OKA_EMP_TREDZC425 c ON (c.BDCODEMP = rz.BDCODEMP AND c.BDCHAVE = rz.BDCHAVE AND "
                  "c.BDORDEMTOT IN (6, 7))" +
              wOnde + " AND" + cMarcado +
              " AND (COALESCE(rz.BDISENTASICMS, 0) > 0 OR COALESCE(rz.BDNAOINCIDICMS, 0) > 0)" + cGrupoLeitura +
              ", COALESCE(c.BDCODNAT, 5102000), c.BDORDEMTOT, COALESCE(c.BDALIQTOT, 0)");
  // B4: substitution, per item nature and rate; the items' value to exempt or other by the nature,
  // or by the company when the nature leaves it open.
  const std::string wParaIsentas =
      "CASE WHEN n.BDLANEMISENTASOUTRASNAT = 1 THEN SUM(c.BDVLRACU) WHEN n.BDLANEMISENTASOUTRASNAT = 2 THEN 0 "
      "WHEN n.BDLANEMISENTASOUTRASNAT = 0 THEN IIF(COALESCE(p.BDLANBCICMSISEOUT, 0) = 0, SUM(c.BDVLRACU), 0) "
      "ELSE SUM(rz.BDSTICMS) END";
  // For the values 0, 1 and 2 this mirrors the expression above, so the items' value lands in
  // exactly one of the two columns. With items of 150, a nature of 1 gives exempt 150 and other 0.
  // A nature of 0 asks the company: its parameter at 0 or null gives exempt 150, and at 1 gives
  // other 150. A change to one of these branches has to be made in both expressions.
  const std::string wParaOutras =
      "CASE WHEN n.BDLANEMISENTASOUTRASNAT = 1 THEN 0 WHEN n.BDLANEMISENTASOUTRASNAT = 2 THEN SUM(c.BDVLRACU) "
      "WHEN n.BDLANEMISENTASOUTRASNAT = 0 THEN IIF(COALESCE(p.BDLANBCICMSISEOUT, 0) = 0, 0, SUM(c.BDVLRACU)) "
      "ELSE SUM(rz.BDSTICMS) END";
  // The company's parameters are those of the latest reference not after the reading's own. When
  // the reading has no reference, one is built from its date as year times 100 plus month, so
  // month 3 of year 2000 gives 200003. The nature's and the company's parameters appear outside a
  // sum in the CASE expressions, which is why they are also in the grouping.
  b.push_back(Colunas("5", "0", "COALESCE(c.BDCODNAT, 5405000)", "SUM(COALESCE(c.BDBASEICMS, 0))",
                      "COALESCE(c.BDALIQTOT, 0)", "SUM(COALESCE(c.BDVLRICMS, 0))", "0", wParaIsentas, wParaOutras,
                      "SUM(COALESCE(c.BDVLRACU, COALESCE(rz.BDSTICMS, 0)))", "SUM(COALESCE(c.BDVLRPIS, 0))",
                      "SUM(COALESCE(c.BDVLRCOFINS, 0))", "CAST(NULL AS INTEGER)") +
              L +
              " LEFT OUTER JOIN OKA_EMP_TREDZC425 c ON (c.BDCODEMP = rz.BDCODEMP AND c.BDCHAVE = rz.BDCHAVE AND "
              "c.BDORDEMTOT = 5) LEFT OUTER JOIN OKA_BASE_TNATOP n ON (n.BDCODNAT = c.BDCODNAT)"
              " LEFT OUTER JOIN OKA_EMP_TPARLANCAMENTOS p ON (p.BDCODEMP = rz.BDCODEMP AND p.BDREFERENCIA = (SELECT "
              "MAX(p2.BDREFERENCIA) FROM OKA_EMP_TPARLANCAMENTOS p2 WHERE p2.BDCODEMP = rz.BDCODEMP AND "
              "p2.BDREFERENCIA <= COALESCE(rz.BDREFLAN, EXTRACT(YEAR FROM rz.BDDATAREDZ) * 100 + EXTRACT(MONTH FROM "
              "rz.BDDATAREDZ))))" +
              wOnde + " AND" + cMarcado + " AND COALESCE(rz.BDSTICMS, 0) > 0" + cGrupoLeitura +
              ", COALESCE(c.BDCODNAT, 5405000), COALESCE(c.BDALIQTOT, 0), n.BDLANEMISENTASOUTRASNAT, "
              "p.BDLANBCICMSISEOUT");
  // B5: the reading's ISSQN, whatever the parameter.
  b.push_back(Colunas("6", "0", "5933000", "0", "0", "0", "0", "COALESCE(rz.BDISENTASISS, 0)",
                      "COALESCE(rz.BDNAOINCIDICMS, 0)", "COALESCE(rz.BDISSQN, 0)", "0", "0", "CAST(NULL AS INTEGER)") +
              L + wOnde + " AND COALESCE(rz.BDISSQN, 0) > 0");
  std::string w;
  // UNION ALL keeps every line, where a plain UNION would merge equal ones. The order of the
  // blocks in the text has no effect on the result, since the insert sorts by the block number.
  for (size_t i = 0; i < b.size(); ++i) w += (i ? " UNION ALL " : "") + b[i];
  return w;
}

// The trial and the stored insert differ only in the table and in the session column, which is -1
// for trial lines. The checks and the clean-up look for that same -1, so it has to change in all
// of them together.
std::vector<std::string> TAtualizacaoVARCFOP::GetInsertVariasCFOPs(bool prTemp) const {
  // Every line of a reading gets its own order, 1, 2, 3 ... in the order of the blocks and rows.
  const std::string wTabela = prTemp ? "TMP_OKA_EMP_TREDZVARCFOP_TEMP" : "OKA_EMP_TREDZVARCFOP";
  // The inner select is sorted before the counter is called, which makes the numbering repeatable:
  // two lines of block 2 and one of block 5 get 1, 2 and 3. The column list and the select list
  // match by position, including the constants for payment condition and substitution. The
  // third-party code comes from the first action with a plan for the company and the reading's
  // reference, or is 0 when there is none.
  return {"select SETORDEMSEQUENCIAL_STR(0) from rdb$database",
          "INSERT INTO " + wTabela + " (" + (prTemp ? "bdSESSAO, " : "") +
              "bdCODEMP, bdCHAVE, bdORDEMVARCFOP, bdCODNAT, bdCONDPGTO, bdREDBCICMS, bdBASEICMS, bdALIQICMS, "
              "bdVLRICMS, bdISENTASICMS, bdOUTRASICMS, bdBASEST, bdALIQST, bdVLRST, bdVLRCONTAB, bdVLRPIS, "
              "bdVLRCOFINS, bdCODTER, bdCODOBS, bdOBSERVACAO) SELECT " +
              (prTemp ? "-1, " : "") +
              "u.EMP, u.CHAVE, GETORDEMSEQUENCIAL_STR('REDZVAR.' || u.EMP || '.' || u.CHAVE, 0), u.NAT, 0, u.REDBC, "
              "u.BASE, u.ALIQ, u.ICMS, u.ISENTAS, u.OUTRAS, 0, 0, 0, u.CONTAB, u.PIS, u.COFINS, COALESCE((SELECT "
              "FIRST 1 acoes.BDREDZCODTER FROM SP_GET_ACOES_INCONSISTENCIA(u.EMP, COALESCE(u.REFLAN, EXTRACT(YEAR "
              "FROM u.DATAREDZ) * 100 + EXTRACT(MONTH FROM u.DATAREDZ))) acoes WHERE acoes.BDCODPLANOINCONS IS NOT "
              "NULL), 0), u.OBS, NULL FROM (SELECT * FROM (" +
              GetSelectLinhas() + ") s ORDER BY s.EMP, s.CHAVE, s.BLOCO, s.SUB, s.NAT, s.ALIQ) u"};
}

// The EXISTS matters as much as the range: with keys 10 and 25 selected, the reading 17 lies
// between them but keeps its lines.
std::vector<std::string> TAtualizacaoVARCFOP::GetDeleteVariasCFOPs() const {
  // The lines of the readings go with everything the registry of document trees hangs on them
  // (Simples Nacional rows, cost centres, E115 links with their values, apportionment lines, links
  // with their postings): the new lines, numbered like the old ones, start with nothing attached.
  return ExcluiArvoreDocumentos(
      "OKA_EMP_TREDZVARCFOP", "SELECT rz.BDCODEMP, rz.BDCHAVE FROM OKA_EMP_TREDZ rz WHERE rz.bdCODEMP = " +
                                  std::to_string(Empresa()) + GetWhereChaveBetween() +
                                  " AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVTROCA_ONLINE o WHERE o.BDCODEMP = "
                                  "rz.BDCODEMP AND o.BDCHAVE = rz.BDCHAVE)");
}

// Codes 1 to 4 apply to marked companies and 5 to 7 to the others. Codes 1 and 2 read the trial
// lines, so these statements must run after the trial insert. The codes are turned into text by
// GetPreencheInconsistencias, which has to follow any change made here.
std::vector<std::string> TAtualizacaoVARCFOP::GetInsertInconsistencias() const {
  const std::string R = GetLeituras() + " WHERE rz.BDCODEMP = " + std::to_string(Empresa()) + GetWhereChaveBetween();
  const std::string wDaLeitura = "x.BDCODEMP = rz.BDCODEMP AND x.BDCHAVE = rz.BDCHAVE";
  const std::string wInsert =
      "INSERT INTO TMP_OKA_EMP_TMOVTROCA_INCONSIST (bdCODEMP, bdCHAVE, bdORDEM, bdCODINC, bdVALORDE, bdVALORPARA) ";
  // A comparison of two sums, both present, that differ at the cent.
  auto wCompara = [&](int prCodigo, const std::string& prDe, const std::string& prPara, bool prMarcado) {
    // A null on either side means there is nothing to compare, and the reading is passed over.
    // Rounding hides differences below the cent: 10.001 against 10.004 passes, while 10.00 against
    // 10.01 is reported. Both values are stored for the message.
    return wInsert + "SELECT k.EMP, k.CHAVE, NULL, " + std::to_string(prCodigo) +
           ", k.DE, k.PARA FROM (SELECT rz.BDCODEMP EMP, rz.BDCHAVE CHAVE, " + prDe + " DE, " + prPara + " PARA" + R +
           " AND " + (prMarcado ? "" : "NOT ") + cMarcado +
           ") k WHERE k.DE IS NOT NULL AND k.PARA IS NOT NULL AND ROUND(k.DE, 2) <> ROUND(k.PARA, 2)";
  };
  // Reads only the lines of session -1. The %s is replaced by the column to sum, and a reading
  // without trial lines gives null, not zero.
  const std::string wTeste = "(SELECT SUM(x.%s) FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP x WHERE x.BDSESSAO = -1 AND " +
                             wDaLeitura + ")";
  auto wSoma = [&](const std::string& prTabela, const std::string& prCampo) {
    return "(SELECT SUM(x." + prCampo + ") FROM " + prTabela + " x WHERE " + wDaLeitura + ")";
  };
  auto wTrial = [&](const std::string& prCampo) { return StringReplace(wTeste, "%s", prCampo, {rfReplaceAll}); };
  // The text begins with a plus sign, so it can only be appended to another expression. COALESCE
  // keeps one empty header field from turning the whole sum into null.
  auto wCab = [](const char* c) { return std::string(" + COALESCE(rz.") + c + ", 0)"; };
  // The findings of an earlier run are removed first, since the later reading of this table has no
  // filter.
  std::vector<std::string> w{"DELETE FROM TMP_OKA_EMP_TMOVTROCA_INCONSIST"};
  w.push_back(wCompara(1, wTrial("BDVLRICMS"), wSoma("OKA_EMP_TREDZVARALIQ", "BDVLRICMS"), true));
  // The trial total is turned from null into 0, so a reading that has rate totals but produced no
  // line is reported here, whereas code 1 passes over it. The rate totals are left as they are: a
  // reading without any makes the second sum null and is not compared.
  w.push_back(wCompara(2, "COALESCE(" + wTrial("BDVLRCONTAB") + ", 0)",
                       wSoma("OKA_EMP_TREDZVARALIQ", "BDBASEICMS") + wCab("BDSTICMS") + wCab("BDNAOINCIDICMS") +
                           wCab("BDISENTASICMS") + wCab("BDISSQN") + wCab("BDNAOINCIDISS") + wCab("BDISENTASISS"),
                       true));
  // 3: amounts of the header without any item total.
  for (const auto& [wOrdem, wCampo] :
       std::vector<std::pair<int, const char*>>{{5, "BDSTICMS"}, {6, "BDISENTASICMS"}, {7, "BDNAOINCIDICMS"}})
    w.push_back(wInsert + "SELECT rz.BDCODEMP, rz.BDCHAVE, " + std::to_string(wOrdem) + ", 3, NULL, NULL" + R +
                " AND" + cMarcado + " AND COALESCE(rz." + wCampo +
                ", 0) > 0 AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425 x WHERE " + wDaLeitura +
                ") AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425ALIQ x WHERE " + wDaLeitura + ")");
  // 4: rate totals without items.
  w.push_back(wInsert + "SELECT rz.BDCODEMP, rz.BDCHAVE, a.BDORDEMICMS, 4, NULL, NULL" + GetLeituras() +
             " JOIN OKA_EMP_TREDZVARALIQ a ON (a.BDCODEMP = rz.BDCODEMP AND a.BDCHAVE = rz.BDCHAVE) WHERE rz.BDCODEMP = " +
             std::to_string(Empresa()) + GetWhereChaveBetween() + " AND" + cMarcado +
             " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425ALIQ x WHERE " + wDaLeitura +
             " AND x.BDORDEMICMS = a.BDORDEMICMS)");
  w.push_back(wCompara(5, wSoma("OKA_EMP_TREDZVARALIQ", "BDVLRICMS"), wSoma("OKA_EMP_TREDZC490", "BDVLRICMS"), false));
  w.push_back(wCompara(6, wSoma("OKA_EMP_TREDZVARALIQ", "BDBASEICMS"), wSoma("OKA_EMP_TREDZC490", "BDBASEICMS"), false));
  // The gross sale is not given a default, so a reading where it is null is not compared.
  w.push_back(wCompara(7, "rz.BDVALVENBRU",
                       wSoma("OKA_EMP_TREDZVARALIQ", "BDBASEICMS") + wCab("BDVALCANCICMS") + wCab("BDVALDESCICMS") +
                           wCab("BDNAOINCIDICMS") + wCab("BDSTICMS") + wCab("BDISENTASICMS") + wCab("BDVALCANCISSQN") +
                           wCab("BDVALDESCISSQN") + wCab("BDISSQN") + wCab("BDISENTASISS") + wCab("BDNAOINCIDISS"),
                       false));
  return w;
}

// Reads the findings that the checks left in the temporary table, so the script with
// GetInsertInconsistencias has to have run before. The sort keeps the messages of a reading
// together.
int TAtualizacaoVARCFOP::GetPreencheInconsistencias() {
  const auto wLinhas = Conexao().ConsultaSQL(
      "SELECT i.bdCODEMP, i.bdCHAVE, i.bdORDEM, i.bdCODINC, i.bdVALORDE, i.bdVALORPARA FROM "
      "TMP_OKA_EMP_TMOVTROCA_INCONSIST i ORDER BY i.bdCODEMP, i.bdCHAVE, i.bdORDEM, i.bdCODINC ");
  for (const auto& r : wLinhas) {
    std::string m = "Lançamento chave: " + std::to_string(r[1].AsInt64Def());
    // The comparisons store a null order. For code 3 the order is not a row number but tells which
    // header field had no item: 5 substitution, 6 exempt, 7 not taxed.
    const int wOrdem = r[2].IsNull() ? 0 : static_cast<int>(r[2].AsInt64Def());
    const std::string de = Valor(r[4]), para = Valor(r[5]);
    switch (static_cast<int>(r[3].AsInt64Def())) {
      case 3:
        m += " - Sem produto no campo ";
        m += wOrdem == 5 ? " \"Substituição tributária\"." : wOrdem == 6 ? " \"Isentas\"." : " \"Não incidência\".";
        break;
      case 4: m += ", ordem: " + std::to_string(wOrdem) + " - Sem produto no C425 das várias alíquotas."; break;
      case 1:
        m += " - Valor de venda não confere: Soma do valor de ICMS das várias CFOPs: " + de +
             " Diferente da soma dos valores de ICMS das várias alíquotas: " + para + ".";
        break;
      case 2:
        m += " - Valor de venda não confere: Soma do valor contábil das várias CFOPs: " + de +
             " Diferente da soma dos valores ICMS e valores ISS: \"Bases das várias alíquotas\" + \"Não incidência\" + "
             "\"Substituição tributária\" + \"Isentas\": " +
             para + ".";
        break;
      case 5:
        m += " - Valor de venda não confere: Soma do valor de ICMS das várias alíquotas: " + de +
             " Diferente da soma dos valores de ICMS do C490: " + para + ".";
        break;
      case 6:
        m += " - Valor de venda não confere: Soma das bases de ICMS das várias alíquotas: " + de +
             " Diferente da soma bases de ICMS do C490: " + para + ".";
        break;
      // Of the codes that GetInsertInconsistencias writes, only 7 gets here. A new code needs its
      // own case, or it would be reported with the gross sale text.
      default:
        m += " - Valor de venda não confere: Valor da venda bruta: " + de +
             " Diferente da soma dos valores ICMS: \"Bases das várias alíquotas\" + \"Cancelamento\" + \"Desconto\" + "
             "\"Não incidência\" + \"Substituição tributária\" + \"Isentas\" e valores ISS: \"Cancelamento\" + "
             "\"Desconto\" + \"^ISSQN\" + \"Isentas\" + \"Não incidência\": " +
             para + ".";
        break;
    }
    if (FInconsistencias) FInconsistencias->Add_Erro(m);
  }
  // The number of findings read, which does not depend on there being a list to receive them.
  return static_cast<int>(wLinhas.size());
}

// Runs twice in a successful Execute: first with true, to test the accounts of the future lines
// without writing postings here, then with false, once the lines are stored. It relies on the
// company, dates and temporary tables that Execute has prepared.
void TAtualizacaoVARCFOP::ExecutaContabilizacao(bool prValidandoLancamento) {
  std::unique_ptr<TOKA_EMP_TREDZVARCFOPMGR> m(
      TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(nullptr, false, false, tpTable, false));
  // The cost centre manager is given the line manager as owner, so it goes away with it at the end
  // of this method.
  m->SetOKA_EMP_TMOVCCPADRAO(TOKA_EMP_TMOVCCREDZMGR::CreateMgr(m.get()));
  m->SetParametrosOnlineEmpresa(Empresa(), 0);
  m->SetPlanoTrocaGlobal(true);
  m->SetAtualizacaoVarCFOP(true);
  m->SetTrocaValidandoLancamento(prValidandoLancamento);
  // The switches above must be set before this call, which works through the period with them. It
  // gets the same list as the other checks, so its messages join theirs.
  m->ReContabiliza(FDataInicial, FDataFinal, m->GetPlanoOnline(), Empresa(), FInconsistencias);
  // After a validation there is nothing to write, and after an error in the real run the former
  // postings and links are left as they were.
  if (prValidandoLancamento || (FInconsistencias && FInconsistencias->CountErros() > 0)) return;
  // The readings' former postings go with their links (the link table's delete trigger) in the
  // transaction of the new ones.
  TContabilizacaoMGR* wContab = m->GetContabilizacao();
  // The delete has to be the first statement: it finds links by reading and not by age, so after
  // the inserts it would take the new ones too. The EXISTS limits it to the selected readings.
  std::vector<std::string> wScript{
      "DELETE FROM TOL_OKA_EMP_TREDZVARCFOP t WHERE t.BDCODEMP = " + std::to_string(Empresa()) +
      " AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVTROCA_ONLINE o WHERE o.BDCODEMP = t.BDCODEMP AND o.BDCHAVE = "
      "t.BDCHAVECFOP)"};
  // The engine's statements are copied before its list is cleared; from then on only this script
  // holds them.
  for (const std::string& s : wContab->GetInsert_Adicional()) wScript.push_back(s);
  wContab->LimpaInsert_Adicional();
  const std::string wErro = Executa_Script(wScript);
  // The failure is not thrown but added to the list, where Execute finds it after this call.
  if (!wErro.empty() && FInconsistencias)
    FInconsistencias->Add_Erro("Erro na contabilização das várias CFOPs! Erro: " + wErro);
}

// False can mean two things: up to step 4 the stored lines are unchanged, while after step 5 they
// have already been replaced and only the re-accounting has errors.
bool TAtualizacaoVARCFOP::Execute() {
  if (FInconsistencias) FInconsistencias->Clear();
  // The company: the screen's, else the selection's.
  FEmpresa = FEditCodEmp ? FEditCodEmp->GetCodigo() : 0;
  // The key and date range of the selection.
  FChaveMin = FChaveMax = 0;
  FDataInicial = FDataFinal = TDateTime();
  // Zero and the empty date stand for not yet set, so the first row fills them. Keys 30, 12 and 25
  // give a range of 12 to 30. A row without a date leaves the dates alone, and the first row's
  // company is taken only when the screen gave none.
  if (FDAOConsulta && FDAOConsulta->Active())
    for (FDAOConsulta->First(); !FDAOConsulta->Eof(); FDAOConsulta->Next()) {
      const int k = FDAOConsulta->FieldByName("BDCHAVE").AsInteger();
      const TDateTime d = FDAOConsulta->FieldByName("BDDATAREDZ").AsDateTime();
      if (FEmpresa <= 0) FEmpresa = FDAOConsulta->FieldByName("BDCODEMP").AsInteger();
      if (FChaveMin == 0 || k < FChaveMin) FChaveMin = k;
      if (k > FChaveMax) FChaveMax = k;
      if (!d.IsEmpty() && (FDataInicial.IsEmpty() || d.Value < FDataInicial.Value)) FDataInicial = d;
      if (!d.IsEmpty() && d.Value > FDataFinal.Value) FDataFinal = d;
    }
  // Built after the loop because it holds the company, which may have come from the selection.
  const std::string wLimpa = "DELETE FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP WHERE bdCODEMP = " +
                             std::to_string(Empresa()) + " AND bdSESSAO = -1";
  // A local object whose destructor does the clean-up, so each return below and any exception
  // passes through it. The exception is swallowed because one leaving a destructor would end the
  // program.
  struct TFim {
    TAtualizacaoVARCFOP* M;
    std::string Limpa;
    ~TFim() {
      // The trial lines go at the end of every run (a failure here changes nothing stored).
      try {
        M->Executa_Script(std::vector<std::string>{Limpa});
      } catch (...) {
      }
    }
  } wFim{this, wLimpa};
  // The dialog can raise EInformativo. It is caught so that the caller still gets the false that
  // follows each warning.
  auto wAviso = [](const std::string& prTexto) {
    try {
      MessageDlgKVT(prTexto, mtWarning, {mbOK}, 0);
    } catch (const EInformativo&) {
    }
  };
  // 1. Preparation.
  const std::vector<std::string> U = SetDados_TMP_OKA_EMP_TMOVTROCA();
  std::string wErro = Executa_Script(U);
  if (!wErro.empty()) {
    wAviso("Erro na aplicação da atualização das várias CFOPs!\rErro: " + wErro);
    return false;
  }
  // 2. Trial lines and their checks; a failing trial stops the run (nothing checked, nothing written).
  std::vector<std::string> W = U;
  W.push_back(wLimpa);
  for (const std::string& s : GetInsertVariasCFOPs(true)) W.push_back(s);
  for (const std::string& s : GetInsertInconsistencias()) W.push_back(s);
  wErro = Executa_Script(W);
  if (!wErro.empty()) {
    wAviso("Erro na validação da atualização das várias CFOPs!\rErro: " + wErro);
    return false;
  }
  GetPreencheInconsistencias();
  // 3. Accounts of the future lines.
  ExecutaContabilizacao(true);
  // Any entry in the list stops the run here, whereas the test after the writing looks at errors
  // alone. The findings of the checks and of the account validation are shown together, so both
  // can be corrected in one go.
  if (FInconsistencias && FInconsistencias->Count() > 0) {
    FInconsistencias->Execute();
    return false;
  }
  // 4. The stored lines replaced in one transaction: a failure keeps the former ones.
  std::vector<std::string> wGrava = U;
  // The old lines must go before the new ones come, as the new lines use the same order numbers
  // from 1 upwards.
  for (const std::string& s : GetDeleteVariasCFOPs()) wGrava.push_back(s);
  for (const std::string& s : GetInsertVariasCFOPs(false)) wGrava.push_back(s);
  wErro = Executa_Script(wGrava);
  if (!wErro.empty()) {
    wAviso("Erro na aplicação da atualização das várias CFOPs!\rErro: " + wErro);
    return false;
  }
  // 5. Re-accounting, only after the lines were written.
  ExecutaContabilizacao(false);
  // The list was empty when the writing began, so errors found here come from the re-accounting.
  if (FInconsistencias && FInconsistencias->CountErros() > 0) {
    FInconsistencias->Execute();
    return false;
  }
  try {
    MessageDlgKVT("Processo de atualização das várias CFOPs finalizado!", mtInformation, {mbOK}, 0);
  } catch (const EInformativo&) {
  }
  return true;
}

}  // namespace escrita
