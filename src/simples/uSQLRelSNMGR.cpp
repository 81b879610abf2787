/*
 * Fills five datasets for the Simples Nacional check report of one head office, tax and month: the
 * calculated lines, the documents behind them, two sets of formulas and the balances. The relsn
 * functions and SelecaoLinhas only compose SQL text, which the Abre methods assemble and open.
 * Execute validates the choices, empties the datasets, then opens the lines and each selected
 * section. Documents and formulas carry the same BDKEYREG text as the lines, which with the
 * company columns ties them to their line; balances are tied by company alone. MsgInconsistencia
 * tells the caller why nothing can be printed.
 */
#include "simples/uSQLRelSNMGR.h"

#include <memory>

#include "platform/kvt/Referencias.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

namespace relsn {

// An empty list gives an empty text, which would leave "IN ()", so callers test for that first.
std::string Lista(const std::vector<int>& prNumeros) {
  std::string w;
  for (int n : prNumeros) w += (w.empty() ? "" : ",") + std::to_string(n);
  return w;
}

// Suffixes of the BDCODTIPOIMP columns. ChaveRegistro, Colunas and the tax match in AbreDocumentos
// all walk this list, so a change here alters the key on every side at once.
const char* const cTiposImposto[] = {"PIS", "COFINS", "CSLL", "ICMS", "INSSCPP", "IRPJ", "IPI", "ISS"};

// Base, order and the eight tax types of a line joined by "|", a null part as empty text.
std::string ChaveRegistro(const std::string& a) {
  // Joining text with NULL gives NULL in SQL and would lose the whole key, hence the COALESCE.
  // Base 18, order 2 and types 1, 1, NULL, 5, 1, 1, 1, 1 give "18|2|1|1||5|1|1|1|1".
  auto wParte = [&](const std::string& c) { return "COALESCE(CAST(" + a + "." + c + " AS VARCHAR(11)), '')"; };
  std::string w = wParte("BDCODBASESN") + " || '|' || " + wParte("BDORDEM");
  for (const char* t : cTiposImposto) w += " || '|' || " + wParte(std::string("BDCODTIPOIMP") + t);
  return w;
}

// A seven-digit nature as d.ddd-ddd.
std::string Natureza(const std::string& prCampo) {
  // 5102000 gives 5.102-000: digit 1, digits 2 to 4, digits 5 to 7. NULL stays NULL.
  const std::string n = "CAST(" + prCampo + " AS VARCHAR(10))";
  return "(SUBSTRING(" + n + " FROM 1 FOR 1) || '.' || SUBSTRING(" + n + " FROM 2 FOR 3) || '-' || SUBSTRING(" + n +
         " FROM 5 FOR 3))";
}

// The five-column key of a line between two aliases.
std::string MesmaLinha(const std::string& a, const std::string& b) {
  // Plain equality, so a NULL in one of the five columns matches nothing.
  std::string w;
  for (const char* c : {"BDCODEMP", "BDCODIMP", "BDREFERENCIA", "BDORDEM", "BDORDEMCOMPL"})
    w += std::string(w.empty() ? "" : " AND ") + a + "." + c + " = " + b + "." + c;
  return w;
}

// Fallback for a company without a plan of its own. FIRST 1 keeps it to a single value, the lowest
// code, even when several plans are marked as standard.
const char* const cPlanoPadrao =
    "(SELECT FIRST 1 P2.BDCODPLANOCONFSN FROM OKA_BASE_TPLANOCONFSN P2 WHERE P2.BDPLANOPADRAO = 'TRUE' "
    "ORDER BY P2.BDCODPLANOCONFSN)";

// One kind of document a line links to.
struct TParte {
  // Becomes BDTIPO. The final WHERE of AbreDocumentos compares it with the literal text used in
  // cServico, so the two must change together.
  const char* Rotulo;
  const char* Vinculo;        // link column (header key) in TOL_OKA_EMP_TCHAVESN
  const char* Cabecalho;      // header table
  const char* ColunaChave;    // the header's key column
  const char* NumIni;         // document number columns and date of the header
  const char* NumFim;
  const char* Data;
  const char* Itens;          // item table and its order column in the link
  const char* OrdemItem;
  const char* ColunaOrdemItem;
  const char* LinhasSN;       // Simples Nacional rows of the items
  // Read only by wPorPagamentos; a part that leaves these three empty can go through wCompetencia
  // only.
  const char* Parcelas;       // installment and settlement tables, order column of the link
  const char* Pagamentos;
  const char* OrdemParcela;
};

const TParte cSaida = {"Lançamento de saída", "BDCHAVESAI", "OKA_EMP_TMOVSAI", "BDCHAVE", "MOV.BDNUMDOCINI",
                       "MOV.BDNUMDOCFIM", "MOV.BDDATAEMISSAO", "OKA_EMP_TMOVSAIITENS", "BDORDEMSAI", "BDORDEM",
                       "OKA_EMP_TMOVSAISN", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAIPARPGTO", "BDORDEMPARSAI"};
const TParte cEntrada = {"Lançamento de entrada", "BDCHAVEENT", "OKA_EMP_TMOVENT", "BDCHAVE", "MOV.BDNUMDOCINI",
                         "NULL", "MOV.BDDATAENTRADAENT", "OKA_EMP_TMOVENTITENS", "BDORDEMENT", "BDORDEM",
                         "OKA_EMP_TMOVENTSN", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENTPARPGTO", "BDORDEMPARENT"};
// The empty Data makes wDataServico ask TVerificaoDataServico for a date expression instead of
// naming a column.
const TParte cServico = {"Lançamento de serviço", "BDCHAVESER", "OKA_EMP_TMOVSER", "BDCHAVE", "MOV.BDNUMDOCINI",
                         "MOV.BDNUMDOCFIM", "", "OKA_EMP_TMOVSERITENS", "BDORDEMSER", "BDORDEM",
                         "OKA_EMP_TMOVSERSN", "OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVSERPARPGTO", "BDORDEMPARSER"};
const TParte cReducaoZ = {"Lançamento de redução Z", "BDCHAVEREDZ", "OKA_EMP_TREDZ", "BDCHAVE", "MOV.BDNUMCUPINI",
                          "MOV.BDNUMCUPFIN", "MOV.BDDATAREDZ", "OKA_EMP_TREDZVARCFOP", "BDORDEMREDZ",
                          "BDORDEMVARCFOP", "OKA_EMP_TREDZSN", "", "", ""};

// The columns every part selects, in order, around the values that differ.
struct TColunas {
  // Members are SQL expressions, except Rotulo and Tabela, which Colunas puts in quotes. A value a
  // part lacks is given as the word NULL.
  std::string Rotulo, Chave, NumIni, NumFim, Data, Nat, VlrContab, VlrBase, RefLan, ConfSN, Cid, Atvm, ConfAtvm,
      Tabela, NatTrib;
};

// The parts are joined with UNION ALL, so the casts give a part that passes NULL the same column
// types as the others. The FROM of each part must supply the aliases SN, E and EP.
std::string Colunas(const TColunas& c) {
  std::string w = "SELECT CAST('" + c.Rotulo + "' AS VARCHAR(40)) AS BDTIPO, SN.BDCODMATRIZ, SN.BDCODEMP, CAST(" +
                  c.Chave + " AS INTEGER) AS BDCHAVE, CAST(" + c.NumIni + " AS VARCHAR(20)) AS BDNUMDOCINI, CAST(" +
                  c.NumFim + " AS VARCHAR(20)) AS BDNUMDOCFIM, CAST(" + c.Data +
                  " AS DATE) AS BDDATAEMISSAO, E.BDNOMEMP, COALESCE(EP.BDCODPLANOCONFSN, " + cPlanoPadrao +
                  ") AS BDCODPLANOCONFSN, CAST(" + c.Nat + " AS VARCHAR(10)) AS BDCODNAT, CAST(" + c.VlrContab +
                  " AS NUMERIC(18,4)) AS BDVLRCONTAB, CAST(" + c.VlrBase +
                  " AS NUMERIC(18,4)) AS BDVLRBASE, SN.BDDESCBASESN, SN.BDCODBASESN, SN.BDDESCATIV, CAST(" + c.RefLan +
                  " AS INTEGER) AS BDREFLAN, CAST(" + c.ConfSN + " AS INTEGER) AS BDCODCONFSN, CAST(" + c.Cid +
                  " AS INTEGER) AS BDCODCID, CAST(" + c.Atvm + " AS INTEGER) AS BDCODATVM, CAST(" + c.ConfAtvm +
                  " AS INTEGER) AS BDCODCONFATVMSN, SN.BDCODATIVSIMPNAC";
  for (const char* t : cTiposImposto) w += std::string(", SN.BDCODTIPOIMP") + t;
  w += ", CAST('" + c.Tabela + "' AS VARCHAR(31)) AS BDTABLE, SN.BDVALOR, SN.BDORDEM, SN.BDISFILIAL, CAST(" + c.NatTrib +
       " AS INTEGER) AS BDCODNATTRIB, SN.BDREDISS, SN.BDREDISSCIDADE";
  return w;
}

}  // namespace relsn

TSQLRelSNMGR::TSQLRelSNMGR(TComponent* prOwner) : TComponent(prOwner) {
  FDAOSimplesNacional = TSQLMGR::CreateMgr(prOwner);
  FDAORelatorio = TSQLMGR::CreateMgr(prOwner);
  FDAOFormulas = TSQLMGR::CreateMgr(prOwner);
  FDAOFormulasCad = TSQLMGR::CreateMgr(prOwner);
  FDAOSaldos = TSQLMGR::CreateMgr(prOwner);
  // The datasets belong to prOwner, which may free them before this object goes. Notification then
  // clears the pointer, so the destructor does not delete it a second time.
  for (TSQLMGR* m : {FDAOSimplesNacional, FDAORelatorio, FDAOFormulas, FDAOFormulasCad, FDAOSaldos})
    m->FreeNotification(this);
  Inicializa();
}

TSQLRelSNMGR::~TSQLRelSNMGR() {
  delete FDAOSimplesNacional;
  delete FDAORelatorio;
  delete FDAOFormulas;
  delete FDAOFormulasCad;
  delete FDAOSaldos;
}

void TSQLRelSNMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  for (TSQLMGR** m : {&FDAOSimplesNacional, &FDAORelatorio, &FDAOFormulas, &FDAOFormulasCad, &FDAOSaldos})
    if (*m == prComponent) *m = nullptr;
}

void TSQLRelSNMGR::Inicializa() {
  // AbreDocumentos treats TipoApuracao below 1 as competence, so -1 behaves as 0 does.
  // FiltroPorEmp, FiltroPorBase and EmissaoPelaCentral are not reset here.
  CodEmp = 0;
  Ref = 0;
  CodImp = 0;
  TipoApuracao = -1;
  ckEntrada = ckSaida = ckServico = ckReducaoZ = ckPlaCred = ckPlaDeb = ckFormula = ckSaldo = false;
  MsgInconsistencia.clear();
}

bool TSQLRelSNMGR::AlgumaOrigem() const {
  return ckEntrada || ckSaida || ckServico || ckReducaoZ || ckPlaCred || ckPlaDeb;
}

std::string TSQLRelSNMGR::SelecaoLinhas(bool prComFiltros) const {
  // For bases 18, 19, 20, 21, 34 and 35 a second lookup under activity 1 supplies the description
  // when the line's own activity gives none. Whenever that lookup finds a row, the activity shown
  // is the one of code 3. A line of activity 3 and base 18 without an entry of its own thus shows
  // the text of activity 1, base 18, beside the name of activity 3.
  std::string w =
      "SELECT S.*, S.BDCODBASESN || ' - ' || COALESCE(B.BDDESC, BS.BDDESC, '') AS BDDESCBASESN, "
      "IIF(BS.BDCODBASESN IS NOT NULL, ATVS.BDDESCATIV, ATV.BDDESCATIV) AS BDDESCATIV, "
      "IIF(S.BDCODEMP = S.BDCODMATRIZ, 'FALSE', 'TRUE') AS BDISFILIAL "
      "FROM OKA_EMP_TSIMPLESNACIONAL S "
      "LEFT JOIN OKA_BASE_TCADBASESN B ON (B.BDCODATIVSIMPNAC = S.BDCODATIVSIMPNAC AND B.BDCODBASESN = S.BDCODBASESN) "
      "LEFT JOIN OKA_BASE_TATIVIDADE_SN ATV ON (ATV.BDCODATIVSIMPNAC = B.BDCODATIVSIMPNAC) "
      "LEFT JOIN OKA_BASE_TCADBASESN BS ON (BS.BDCODATIVSIMPNAC = 1 AND BS.BDCODBASESN = S.BDCODBASESN AND "
      "S.BDCODBASESN IN (18, 19, 20, 21, 34, 35)) "
      "LEFT JOIN OKA_BASE_TATIVIDADE_SN ATVS ON (ATVS.BDCODATIVSIMPNAC = 3) WHERE ";
  // A company filter replaces the head office condition instead of narrowing it, so the listed
  // companies are read whatever their head office.
  if (prComFiltros && !FiltroPorEmp.empty())
    w += "S.BDCODEMP IN (" + relsn::Lista(FiltroPorEmp) + ")";
  else
    w += "S.BDCODMATRIZ = " + std::to_string(CodEmp);
  w += " AND S.BDCODIMP = " + std::to_string(CodImp) + " AND S.BDREFERENCIA = " + std::to_string(Ref);
  if (prComFiltros && !FiltroPorBase.empty()) w += " AND S.BDCODBASESN IN (" + relsn::Lista(FiltroPorBase) + ")";
  // The text ends inside its WHERE, so a caller can append more conditions, as AbreLinhas does.
  return w;
}

void TSQLRelSNMGR::Execute() {
  MsgInconsistencia.clear();
  // Also protects AbreLinhas, which would build an empty EXISTS () with no flag set. The datasets
  // keep their earlier rows on this return.
  if (!AlgumaOrigem() && !ckFormula && !ckSaldo) {
    MsgInconsistencia = "Selecione ao menos um tipo de lançamento, as fórmulas ou os saldos para o relatório de conferência.";
    return;
  }
  // One line with a link or formula row is enough to go on; with none there is no origin to show,
  // and a new calculation is asked for.
  if (EmissaoPelaCentral) {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText("SELECT FIRST 1 S.BDCODEMP FROM OKA_EMP_TSIMPLESNACIONAL S WHERE S.BDCODMATRIZ = " +
                       std::to_string(CodEmp) + " AND S.BDCODIMP = " + std::to_string(CodImp) +
                       " AND S.BDREFERENCIA = " + std::to_string(Ref) +
                       " AND (EXISTS (SELECT 1 FROM TOL_OKA_EMP_TCHAVESN K WHERE " + relsn::MesmaLinha("K", "S") +
                       ") OR EXISTS (SELECT 1 FROM OKA_EMP_TFORMULASSN F WHERE " + relsn::MesmaLinha("F", "S") + "))",
                   eaOpen);
    if (w->IsEmpty()) {
      MsgInconsistencia = "Para emissão do relatório de conferência, é necessário refazer o cálculo do Simples Nacional";
      return;
    }
  }
  // All five are emptied, so a section not selected this time does not show rows of the previous
  // run.
  for (TSQLMGR* m : {FDAOSimplesNacional, FDAORelatorio, FDAOFormulas, FDAOFormulasCad, FDAOSaldos})
    m->EmptyDataSetDao();
  // Runs for every choice, since the other sections are keyed to its rows. Finding no lines sets
  // MsgInconsistencia but does not stop the sections below.
  AbreLinhas();
  if (AlgumaOrigem()) AbreDocumentos();
  if (ckFormula) AbreFormulas();
  if (ckSaldo) AbreSaldos();
}

void TSQLRelSNMGR::AbreLinhas() {
  using relsn::MesmaLinha;
  // Each selected origin adds one subquery, and a line is kept when at least one finds a row. With
  // ckSaida and ckFormula set, a line with only a formula is kept and one linked only to an entry
  // is not.
  std::vector<std::string> wFiltros;
  auto wVinculo = [&](bool prSel, const std::string& prCondicao) {
    if (prSel)
      wFiltros.push_back("SELECT 1 FROM TOL_OKA_EMP_TCHAVESN K WHERE " + MesmaLinha("K", "S") + " AND (" + prCondicao +
                         ")");
  };
  // The parentheses wVinculo puts around the condition are needed for these ORs, which would
  // otherwise escape the key comparison.
  wVinculo(ckEntrada, "K.BDCHAVEENT IS NOT NULL OR K.BDORDEMPARENT IS NOT NULL");
  wVinculo(ckSaida, "K.BDCHAVESAI IS NOT NULL OR K.BDORDEMPARSAI IS NOT NULL");
  wVinculo(ckServico, "K.BDCHAVESER IS NOT NULL OR K.BDORDEMPARSER IS NOT NULL");
  wVinculo(ckReducaoZ, "K.BDCHAVEREDZ IS NOT NULL");
  wVinculo(ckPlaCred, "K.BDCODPLASNCRED IS NOT NULL");
  wVinculo(ckPlaDeb, "K.BDCODPLASNDEB IS NOT NULL");
  if (ckFormula) wFiltros.push_back("SELECT 1 FROM OKA_EMP_TFORMULASSN F WHERE " + MesmaLinha("F", "S"));
  wVinculo(ckSaldo, "K.BDCHAVESALDOSN IS NOT NULL");
  std::string wOrigens;
  for (const auto& f : wFiltros) wOrigens += (wOrigens.empty() ? "" : " UNION ALL ") + f;

  // IS NOT DISTINCT FROM lets two NULL values of BDREFEMP match; with = such a company would lose
  // its own plan and get the standard one.
  FDAOSimplesNacional->CommandText(
      "SELECT L.*, " + relsn::ChaveRegistro("L") +
          " AS BDKEYREG, PLA.BDCODPLANOCONFSN, PLA.BDDESCPLANO AS BDDESCRICAOPLANOSN, E.BDNOMEMP FROM (" +
          SelecaoLinhas(true) + " AND EXISTS (" + wOrigens + ")) L "
          "LEFT JOIN VW_TEMPRESAS_REF E ON (E.BDCODEMP = L.BDCODEMP) "
          "LEFT JOIN VW_OKA_BASE_TEMPPARFED EP ON (EP.BDCODEMP = L.BDCODEMP AND EP.BDREFEMP IS NOT DISTINCT FROM "
          "E.BDREFEMP) "
          "LEFT JOIN OKA_BASE_TPLANOCONFSN PLA ON (PLA.BDCODPLANOCONFSN = COALESCE(EP.BDCODPLANOCONFSN, " +
          std::string(relsn::cPlanoPadrao) + "))",
      eaOpen);
  FDAOSimplesNacional->SetIndexFieldNamesProperty("BDCODEMP;BDCODMATRIZ;BDKEYREG");
  if (FDAOSimplesNacional->IsEmpty()) MsgInconsistencia = "Não há dados a serem impressos";
}

void TSQLRelSNMGR::AbreDocumentos() {
  using relsn::TColunas;
  using relsn::TParte;
  // From 1 up the report lists what was paid in the month; -1 and 0 list documents by competence.
  const bool wPagamentos = TipoApuracao >= 1;
  const std::string wLinhas = "(" + SelecaoLinhas(true) + ") SN ";
  const std::string wEmpresa =
      "LEFT JOIN VW_TEMPRESAS_REF E ON (E.BDCODEMP = SN.BDCODEMP) "
      "LEFT JOIN VW_OKA_BASE_TEMPPARFED EP ON (EP.BDCODEMP = SN.BDCODEMP AND EP.BDREFEMP IS NOT DISTINCT FROM "
      "E.BDREFEMP) ";
  auto wLigacao = [&](const std::string& prVinculo) {
    return "JOIN TOL_OKA_EMP_TCHAVESN CSN ON (" + relsn::MesmaLinha("CSN", "SN") + " AND CSN." + prVinculo +
           " IS NOT NULL) ";
  };
  auto wDataServico = [](const TParte& p) {
    return *p.Data ? std::string(p.Data) : TVerificaoDataServico::GetSQLCampoDataServico("MOV", "#");
  };
  // By competence: the item and its Simples Nacional row; cash documents only when paid in cash.
  auto wCompetencia = [&](const TParte& p, bool prAVista) {
    // The part is recognised by its address, so p must be one of the relsn constants itself; a
    // copy would be handled as a sale or entry.
    const bool wServ = &p == &relsn::cServico, wRedZ = &p == &relsn::cReducaoZ;
    TColunas c{p.Rotulo, "MOV.BDCHAVE", p.NumIni, p.NumFim,
               prAVista && wServ ? std::string("MOV.BDDATAEMISSAO") : wDataServico(p),
               relsn::Natureza("MOVI.BDCODNAT"), "MOVI.BDVLRCONTAB", "SSN.BDVLRBASE", "MOV.BDREFLAN",
               "SSN.BDCODCONFSN", wServ ? "E.BDCODCID" : "NULL", wServ ? "SSN.BDCODATVM" : "NULL",
               wServ ? "SSN.BDCODCONFATVMSN" : "NULL", p.Cabecalho, "MOVI.BDCODNAT"};
    // Header and item are required, but the Simples Nacional row is a left join: an item without
    // one still appears, with BDVLRBASE NULL.
    std::string w = relsn::Colunas(c) + " FROM " + wLinhas + wEmpresa + wLigacao(p.Vinculo) + "JOIN " + p.Cabecalho +
                    " MOV ON (MOV.BDCODEMP = CSN.BDCODEMP AND MOV." + p.ColunaChave + " = CSN." + p.Vinculo + ") " +
                    "JOIN " + p.Itens + " MOVI ON (MOVI.BDCODEMP = CSN.BDCODEMP AND MOVI.BDCHAVE = CSN." +
                    p.Vinculo + " AND MOVI." + p.ColunaOrdemItem + " = CSN." + p.OrdemItem + ") " + "LEFT JOIN " +
                    p.LinhasSN + " SSN ON (SSN.BDCODEMP = CSN.BDCODEMP AND SSN.BDCHAVE = CSN." + p.Vinculo + " AND ";
    w += wRedZ ? "SSN.BDORDEMVARCFOP = CSN.BDORDEMREDZ AND SSN.BDORDEMSNREDZ = CSN.BDORDEMSN) "
               : std::string("SSN.BDORDEM = CSN.") + p.OrdemItem + " AND SSN.BDCHAVESN = CSN.BDORDEMSN) ";
    // A reduction Z has its payment condition on the items, the other kinds on the header.
    if (prAVista) w += wRedZ ? "WHERE MOVI.BDCONDPGTO = 0" : "WHERE MOV.BDCONDPGTO = 0";
    return w;
  };
  // By payments: the installment and the month's settlements of the head office and its branches,
  // without settlements of kinds 2 and 7.
  auto wPorPagamentos = [&](const TParte& p) {
    const bool wSai = &p == &relsn::cSaida, wServ = &p == &relsn::cServico;
    // One list serves both SELECT and GROUP BY, so they cannot drift apart. Sales add the base
    // because their settlements must also match the base of the line.
    std::string wColunasPgto = "PGTO.BDCODEMP, PGTO.BDCHAVE, PGTO.BDORDEMPAR, PGTO.BDCODNAT, PGTO.BDCODCONFSN";
    if (wSai) wColunasPgto += ", PGTO.BDCODBASESN";
    if (wServ) wColunasPgto += ", PGTO.BDCODATVM, PGTO.BDCODCONFATVMSN";
    TColunas c{p.Rotulo, "MOV.BDCHAVE", p.NumIni, p.NumFim, wDataServico(p), relsn::Natureza("PGTO.BDCODNAT"),
               "PGTO.BDVLRCONTAB", "PGTO.BDVLRCONTAB", "MOV.BDREFLAN", "PGTO.BDCODCONFSN",
               wServ ? "E.BDCODCID" : "NULL", wServ ? "PGTO.BDCODATVM" : "NULL",
               wServ ? "PGTO.BDCODCONFATVMSN" : "NULL", p.Cabecalho, "PGTO.BDCODNAT"};
    // Settlements are summed per installment before the join: 100.00 and 50.00 paid in the month
    // on one installment, with equal nature and configuration, give one row of 150.00. Ref is
    // compared as YYYYMM text, so 202403 takes payments of March 2024. A NULL kind counts as 0 and
    // is kept.
    return relsn::Colunas(c) + " FROM " + wLinhas + wEmpresa + wLigacao(p.Vinculo) + "JOIN " + p.Cabecalho +
           " MOV ON (MOV.BDCODEMP = CSN.BDCODEMP AND MOV." + p.ColunaChave + " = CSN." + p.Vinculo + ") JOIN " +
           p.Parcelas + " PAR ON (PAR.BDCODEMP = CSN.BDCODEMP AND PAR.BDCHAVE = CSN." + p.Vinculo +
           " AND PAR.BDORDEMPAR = CSN." + p.OrdemParcela + ") JOIN (SELECT " + wColunasPgto +
           ", SUM(COALESCE(PGTO.BDVALORPGTOPAR, 0)) BDVLRCONTAB FROM " + p.Pagamentos +
           " PGTO WHERE (PGTO.BDCODEMP = " + std::to_string(CodEmp) +
           " OR PGTO.BDCODEMP IN (SELECT EM.BDCODEMP FROM TEMPRESAS EM WHERE EM.BDCODMATRIZ = " +
           std::to_string(CodEmp) + ")) AND (SELECT D.BDDATA FROM SP_PARSE_DATE(PGTO.BDDATAPGTOPAR, 'YYYYMM') D) = '" +
           std::to_string(Ref) + "' AND COALESCE(PGTO.BDCODTIPOBAIXA, 0) <> 2 AND COALESCE(PGTO.BDCODTIPOBAIXA, 0) <> 7 "
           "GROUP BY " + wColunasPgto + ") PGTO ON (PGTO.BDCODEMP = PAR.BDCODEMP AND PGTO.BDCHAVE = PAR.BDCHAVE AND "
           "PGTO.BDORDEMPAR = PAR.BDORDEMPAR" + (wSai ? " AND PGTO.BDCODBASESN = SN.BDCODBASESN" : "") + ")";
  };
  auto wPlanilha = [&](bool prCredito) {
    const std::string wTabela = prCredito ? "OKA_EMP_TPLANILHASNCRED" : "OKA_EMP_TPLANILHASNDEB";
    const std::string wValor = prCredito ? "MOV.BDVALORCRED" : "MOV.BDVALORDEB";
    const std::string wVinculo = prCredito ? "BDCODPLASNCRED" : "BDCODPLASNDEB";
    // Sheet entries pass NULL for number, date and nature, and their one value fills both
    // BDVLRCONTAB and BDVLRBASE.
    TColunas c{prCredito ? "Lançamento de planilha de crédito" : "Lançamento de planilha de débito", "MOV.BDCODPLASN",
               "NULL", "NULL", "NULL", "NULL", wValor, wValor, "MOV.BDREFERENCIA", "NULL",
               prCredito ? "NULL" : "E.BDCODCID", "NULL", "NULL", wTabela, "NULL"};
    return relsn::Colunas(c) + " FROM " + wLinhas + wEmpresa + wLigacao(wVinculo) + "JOIN " + wTabela +
           " MOV ON (MOV.BDCODEMP = CSN.BDCODEMP AND MOV.BDCODPLASN = CSN." + wVinculo + ")";
  };

  std::vector<std::string> wPartes;
  if (ckSaida) wPartes.push_back(wPagamentos ? wPorPagamentos(relsn::cSaida) : wCompetencia(relsn::cSaida, false));
  if (ckEntrada)
    wPartes.push_back(wPagamentos ? wPorPagamentos(relsn::cEntrada) : wCompetencia(relsn::cEntrada, false));
  if (ckServico)
    wPartes.push_back(wPagamentos ? wPorPagamentos(relsn::cServico) : wCompetencia(relsn::cServico, false));
  // A reduction Z has no installment tables, so with payments it enters only through its cash
  // items below.
  if (ckReducaoZ && !wPagamentos) wPartes.push_back(wCompetencia(relsn::cReducaoZ, false));
  if (ckPlaCred) wPartes.push_back(wPlanilha(true));
  if (ckPlaDeb) wPartes.push_back(wPlanilha(false));
  // Documents with payment condition 0 are read through their items, beside the settled
  // installments. Sales and reduction Z together give two parts by competence and three by
  // payments.
  if (wPagamentos) {
    if (ckSaida) wPartes.push_back(wCompetencia(relsn::cSaida, true));
    if (ckEntrada) wPartes.push_back(wCompetencia(relsn::cEntrada, true));
    if (ckServico) wPartes.push_back(wCompetencia(relsn::cServico, true));
    if (ckReducaoZ) wPartes.push_back(wCompetencia(relsn::cReducaoZ, true));
  }
  if (wPartes.empty()) return;
  // UNION ALL is needed, as UNION would merge two items with equal columns and lower the totals.
  std::string wUniao;
  for (const auto& p : wPartes) wUniao += (wUniao.empty() ? "" : " UNION ALL ") + p;

  // A tax configuration applies only when all eight types equal those of the line, NULL counting
  // as equal to NULL. The left join gives a document without a match base reductions of 0. A
  // service row must then also have BDREDISSCIDADE 'TRUE' or a BDREDISS equal to the
  // configuration's reduction, with NULL read as 0; otherwise the final WHERE drops it.
  std::string wMesmosTipos;
  for (const char* t : relsn::cTiposImposto)
    wMesmosTipos += std::string(wMesmosTipos.empty() ? "" : " AND ") + "TRIB.BDCODTIPOIMP" + t +
                    " IS NOT DISTINCT FROM REL.BDCODTIPOIMP" + t;
  // The registry of municipal activities keeps no city: a configuration by municipal activity is
  // looked up in the city of the line (the company's, for services).
  FDAORelatorio->CommandText(
      "SELECT REL.*, PLA.BDDESCPLANO AS BDDESCRICAOPLANOSN, " + relsn::ChaveRegistro("REL") +
          " AS BDKEYREG, TRIB.BDPERCISENCAOICMS, COALESCE(TRIB.BDPERCREDUCAOBASEICMS, 0) AS BDPERCREDUCAOBASEICMS, "
          "COALESCE(TRIB.BDPERCREDBASEISS, 0) AS BDPERCREDBASEISS FROM (" + wUniao + ") REL "
          "LEFT JOIN OKA_BASE_TPLANOCONFSN PLA ON (PLA.BDCODPLANOCONFSN = REL.BDCODPLANOCONFSN) "
          "LEFT JOIN TATVMUNICIPAL A ON (A.BDCODATVM = REL.BDCODATVM) "
          "LEFT JOIN SP_OKA_BASE_TCONFSN_TRIB(IIF(REL.BDCODCONFATVMSN IS NOT NULL, 'OKA_BASE_TCONFATVMSN_TRIB', "
          "'OKA_BASE_TNATOPCONFSN_TRIB'), REL.BDCODPLANOCONFSN, REL.BDCODATIVSIMPNAC, COALESCE(REL.BDCODNATTRIB, 0), "
          "COALESCE(REL.BDCODCONFSN, REL.BDCODCONFATVMSN), COALESCE(REL.BDCODCID, 0), COALESCE(A.BDCODATVM, 0)) TRIB ON (" +
          wMesmosTipos +
          ") WHERE (REL.BDTIPO <> 'Lançamento de serviço' OR REL.BDREDISSCIDADE = 'TRUE' OR "
          "COALESCE(REL.BDREDISS, 0) = COALESCE(TRIB.BDPERCREDBASEISS, 0)) "
          "ORDER BY REL.BDCODATIVSIMPNAC, REL.BDCODBASESN",
      eaOpen);
  // The first three columns repeat the master fields; kind and date then order the documents
  // inside a line.
  FDAORelatorio->SetIndexFieldNamesProperty("BDCODMATRIZ;BDCODEMP;BDKEYREG;BDTIPO;BDDATAEMISSAO");
  FDAORelatorio->SetMasterFields("BDCODMATRIZ;BDCODEMP;BDKEYREG");
}

void TSQLRelSNMGR::AbreFormulas() {
  // Names the source of a formula: the nature when a configuration code is set, else the municipal
  // activity, else '0'. Code 4 with nature 5102000 gives 5.102-000; code 0 without an activity
  // gives '0'.
  const std::string wTipoBase = "IIF(COALESCE(F.BDCODCONFSN, 0) <> 0, " + relsn::Natureza("F.BDCODNAT") +
                                ", COALESCE(A.BDCODMUNATVM, '0'))";
  auto wSQL = [&](bool prConfiguracao) {
    // The lines are read without the company and base filters. The key comes from F, whose base,
    // order and tax types must equal the line's for the formula to appear under it.
    return "SELECT SN.BDCODMATRIZ, SN.BDCODEMP, F.BDFORMULA, F.BDTIPO, F.BDVALOR, SN.BDDESCBASESN, SN.BDDESCATIV, "
           "F.BDCODBASESN, " + relsn::ChaveRegistro("F") + " AS BDKEYREG, CAST(" + wTipoBase +
           " AS VARCHAR(20)) AS BDTIPOBASE, F.BDCODPLANOCONFSN, F.BDCODATIVSIMPNAC, F.BDCODNAT, F.BDCODCONFSN, "
           "F.BDCODCID, F.BDCODATVM, F.BDCODCONFATVMSN FROM (" + SelecaoLinhas(false) + ") SN "
           "JOIN OKA_EMP_TFORMULASSN F ON (" + relsn::MesmaLinha("F", "SN") + ") "
           "LEFT JOIN TATVMUNICIPAL A ON (A.BDCODATVM = F.BDCODATVM) WHERE " + wTipoBase +
           (prConfiguracao ? " <> '0'" : " = '0'");
  };
  // Formulas with a nature or activity go to FDAOFormulas, those marked '0' to FDAOFormulasCad.
  FDAOFormulas->CommandText(wSQL(true), eaOpen);
  FDAOFormulasCad->CommandText(wSQL(false), eaOpen);
  for (TSQLMGR* m : {FDAOFormulas, FDAOFormulasCad}) {
    m->SetIndexFieldNamesProperty("BDCODEMP;BDCODMATRIZ;BDKEYREG");
    m->SetMasterFields("BDCODEMP;BDCODMATRIZ;BDKEYREG");
  }
}

void TSQLRelSNMGR::AbreSaldos() {
  // Reads the head office and its branches whatever FiltroPorEmp holds. BETWEEN includes both
  // bounds that GetDecMesRef derives from Ref.
  FDAOSaldos->CommandText(
      "SELECT COALESCE(E.BDCODMATRIZ, E.BDCODEMP) AS BDCODMATRIZ, S.* FROM OKA_EMP_TSALDOSN S "
      "LEFT JOIN TEMPRESAS E ON (E.BDCODEMP = S.BDCODEMP) WHERE (S.BDCODEMP = " + std::to_string(CodEmp) +
          " OR S.BDCODEMP IN (SELECT EM.BDCODEMP FROM TEMPRESAS EM WHERE EM.BDCODMATRIZ = " + std::to_string(CodEmp) +
          ")) AND S.BDREFERENCIA BETWEEN " + std::to_string(GetDecMesRef(Ref, 13)) + " AND " +
          std::to_string(GetDecMesRef(Ref, 1)),
      eaOpen);
  // Balances have no BDKEYREG, so they are linked by company, not by line.
  FDAOSaldos->SetIndexFieldNamesProperty("BDCODMATRIZ;BDCODEMP");
  FDAOSaldos->SetMasterFields("BDCODMATRIZ;BDCODEMP");
}

}  // namespace escrita
