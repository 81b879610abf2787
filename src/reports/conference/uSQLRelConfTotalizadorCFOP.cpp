/*
 * Builds and opens the CFOP totals for a set of companies and a period, with one dataset per
 * movement kind plus a list of the companies that have documents. A table of table and column
 * names lets a single statement builder serve entries, exits, services and Redução Z. Execute
 * first gathers the on-line plan codes into FCodPlanoOnline, which the totals statements filter
 * on, then opens the datasets one after another through Abre. The period, the company selection,
 * the movement switches and the branch-summing flag are read from members when each statement is
 * built, so a change to them shows only after another Execute.
 */
#include "reports/conference/uSQLRelConfTotalizadorCFOP.h"

#include <memory>
#include <vector>

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "reports/conference/uProgressoRelatorio.h"

namespace escrita {

namespace SQLRelConfTotalizadorCFOP_ {

// The tables of a movement kind.
struct TMovimento {
  // The code callers pass to Movimento; it also decides which movement switch applies.
  const char* Mov;
  const char* Tabela;
  // The column the period is tested on: the entry date for entries, the issue or reading date for
  // the others.
  const char* Data;
  const char* Itens;
  // The item number column. It must exist under this same name in the item, Vinculo and Rateio
  // tables, since the joins use it on all three.
  const char* Ordem;
  const char* Vinculo;
  // The column of Vinculo that holds the document key; BDCHAVE in that table is the key of the
  // accounting entry instead.
  const char* ChaveVinculo;
  const char* Rateio;
  // True where cancelled documents have to be filtered out; Redução Z gets no such condition.
  bool Cancela;
};

// The order here is also the order of the union in GetSQLEmpresas.
const TMovimento cMovimentos[] = {
    {"ENT", "OKA_EMP_TMOVENT", "BDDATAENTRADAENT", "OKA_EMP_TMOVENTITENS", "BDORDEM", "TOL_OKA_EMP_TMOVENT",
     "BDCHAVEENT", "TOL_OKA_EMP_TMOVRATENT", true},
    {"SAI", "OKA_EMP_TMOVSAI", "BDDATAEMISSAO", "OKA_EMP_TMOVSAIITENS", "BDORDEM", "TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI",
     "TOL_OKA_EMP_TMOVRATSAI", true},
    {"SER", "OKA_EMP_TMOVSER", "BDDATAEMISSAO", "OKA_EMP_TMOVSERITENS", "BDORDEM", "TOL_OKA_EMP_TMOVSER", "BDCHAVESER",
     "TOL_OKA_EMP_TMOVRATSER", true},
    {"REDZ", "OKA_EMP_TREDZ", "BDDATAREDZ", "OKA_EMP_TREDZVARCFOP", "BDORDEMVARCFOP", "TOL_OKA_EMP_TREDZVARCFOP",
     "BDCHAVECFOP", "TOL_OKA_EMP_TMOVRATREDZVARCFOP", false}};

// The reference points into the static table, so it stays valid; an unknown code raises instead of
// giving a default.
const TMovimento& Movimento(const std::string& prMov) {
  for (const TMovimento& m : cMovimentos)
    if (prMov == m.Mov) return m;
  throw Exception("Tipo de movimento desconhecido: " + prMov + ".");
}

// The on-line account kind of a payment condition: 0 on sight, 1 on credit, 2 other; null otherwise.
std::string TipoConta(const std::string& prCondicao) {
  // The case has no else, so any other condition, or a null one, gives null and matches no account
  // kind in the cfop join. The same text goes into the select, the join and the group by, which
  // must stay identical.
  return "(case " + prCondicao + " when 0 then 50 when 1 then 51 when 2 then 406 end)";
}

}  // namespace SQLRelConfTotalizadorCFOP_

using namespace SQLRelConfTotalizadorCFOP_;

// This manager is created once and reused by every Execute, unlike those of the totals, which Abre
// replaces.
TSQLRelConfTotalizadorCFOP::TSQLRelConfTotalizadorCFOP(TComponent* prOwner) {
  FDaoDados = TSQLMGR::CreateMgr(prOwner);
}

TSQLRelConfTotalizadorCFOP::~TSQLRelConfTotalizadorCFOP() {
  delete FDaoDados;
  delete FDaoEntCFOP;
  delete FDaoSaiCFOP;
  delete FDaoSerCFOP;
  delete FDaoRedzCFOP;
  delete FDataSource;
}

// prAlias carries its own dot, as in "mov.", because it is simply put before the column name.
std::string TSQLRelConfTotalizadorCFOP::CondEmpresa(const std::string& prAlias) const {
  return FEmpresa->GetSQLMultiSelectString(prAlias + "BDCODEMP").Texto();
}

// The selected companies and the branches whose head office is selected.
std::string TSQLRelConfTotalizadorCFOP::CondEstendida(const std::string& prAlias) const {
  // The outer parentheses keep the "or" from escaping when callers append this after an "and".
  return "(" + CondEmpresa(prAlias) + " or " + FEmpresa->GetSQLMultiSelectString(prAlias + "BDCODMATRIZ").Texto() + ")";
}

// The text starts with the bare column name because callers write "mov." directly before it.
std::string TSQLRelConfTotalizadorCFOP::GetSqlTipoLancamentoServico() const {
  if (FTipoServico == txEmitidos) return "BDTIPLAN = 0";
  if (FTipoServico == txRecebidos) return "BDTIPLAN = 1";
  return "BDTIPLAN in (0, 1)";
}

// Must run before GetSQLCFOP. Plans 3 and 7 give "(3, 7)", ready to follow an "in"; when no plan
// is found the member stays empty, and GetSQLCFOP then returns a statement without rows.
void TSQLRelConfTotalizadorCFOP::SetCodPlanoOnline() {
  FCodPlanoOnline.clear();
  const std::string wFim = std::to_string(FDataFim->GetData_AnoMesBD());
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(FOwner));
  // For each company the plan is taken at its latest reference not after the end month, so later
  // plan changes don't affect the period.
  q->CommandText("select distinct A.BDCODPLANOONLINE from VW_TEMPRESAS_REF_MAX_MIN A where A.BDREFEMP = (select "
                 "max(B.BDREFEMP) from VW_TEMPRESAS_REF_MAX_MIN B where B.BDCODEMP = A.BDCODEMP and B.BDREFEMP <= " +
                 wFim + ") and " +
                 (FSomarFilial ? "A.BDCODEMP in (select E.BDCODEMP from TEMPRESAS E where " + CondEstendida("E.") + ")"
                               : "(" + CondEmpresa("A.") + ")") +
                 " order by 1");
  std::string w;
  for (q->First(); !q->Eof(); q->Next()) w += (w.empty() ? "" : ", ") + q->FN("BDCODPLANOONLINE").AsString();
  if (!w.empty()) FCodPlanoOnline = "(" + w + ")";
}

// The inner statement totals items per document company; the outer one totals those rows per
// reported company. Accounts are read from formulas such as NATVLAN(5102): the fourth character,
// V, stands for kind 50 when the account has no kind of its own, and the text from position 9, 13
// - 9 = 4 characters long, gives nature 5102. The cfop subquery is grouped to one row per company,
// kind and nature, so joining it doesn't multiply the item values.
std::string TSQLRelConfTotalizadorCFOP::GetSQLCFOP(const std::string& prMov) const {
  const TMovimento& m = Movimento(prMov);
  const bool wServ = prMov == "SER", wRedz = prMov == "REDZ";
  const bool wIncluido = prMov == "ENT" ? FEntrada : prMov == "SAI" ? FSaida : wServ ? FServico : FRedz;
  const std::string wColServ = wServ ? ", cast(null as integer) as BDTIPLAN, cast(null as varchar(10)) as BDDESCLAN" : "";
  // A movement left out, or a period without plans, still yields the full column list in the same
  // order as the real statement, so whatever reads the dataset finds its fields. An empty plan
  // list would also make "in" invalid SQL.
  if (!wIncluido || FCodPlanoOnline.empty())
    return "select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDCODNAT, cast(null as "
           "varchar(200)) as BDNOMENAT" + wColServ + ", cast(null as integer) as BDCONDPGTO, cast(null as varchar(100)) "
           "as BDCONDPGTODESC, cast(null as numeric(18,2)) as BDVLRCONTAB, cast(null as integer) as BDCODCDEB, "
           "cast(null as varchar(100)) as BDNOMECDEB, cast(null as integer) as BDCODCCRED, cast(null as varchar(100)) as "
           "BDNOMECCRED, cast(null as varchar(100)) as BDNOMEMP from " + std::string(m.Tabela);
  const std::string wIni = "'" + FDataIni->GetData_Americano() + "'", wFim = "'" + FDataFim->GetData_Americano() + "'";
  const std::string wRefFim = std::to_string(FDataFim->GetData_AnoMesBD());
  // Redução Z has its payment condition on the item, the other movements on the document.
  const std::string wCond = wRedz ? "it.BDCONDPGTO" : "mov.BDCONDPGTO";
  // The company a row is totalled under: in branch-summing mode a branch's head office (Redução Z
  // readings stay with the selected companies).
  const std::string wEmpresa = FSomarFilial ? "iif(e.BDCODMATRIZ is null, mov.BDCODEMP, e.BDCODMATRIZ)" : "mov.BDCODEMP";
  std::string w = "select mov.BDCODEMP as BDCODEMPDOC, " + wEmpresa + " as BDCODEMP, it.BDCODNAT, nat.BDNOMENAT";
  if (wServ)
    w += ", mov.BDTIPLAN, cast(iif(mov.BDTIPLAN = 0, 'Emitido', 'Recebido') as varchar(10)) as BDDESCLAN";
  // The accounts of the directly linked entry win; those of the apportioned entry fill in only
  // where the first are null. The company name is null when no on-line account matches the nature
  // and condition.
  w += ", " + TipoConta(wCond) + " as BDCONDPGTO, cfop.BDCONDPGTODESC, coalesce(sum(it.BDVLRCONTAB), 0.00) as "
       "BDVLRCONTAB, coalesce(lan.BDDEBITO, lanrat.BDDEBITO) as BDCODCDEB, deb.BDNOMTPLA as BDNOMECDEB, "
       "coalesce(lan.BDCREDITO, lanrat.BDCREDITO) as BDCODCCRED, cre.BDNOMTPLA as BDNOMECCRED, iif(cfop.BDCODNAT is null, null, ecab.BDNOMEMP) as BDNOMEMP from " +
       std::string(m.Tabela) + " mov ";
  // Needed for Redução Z as well, because wEmpresa refers to alias e whenever branches are summed.
  if (FSomarFilial) w += " join TEMPRESAS e on (e.BDCODEMP = mov.BDCODEMP) ";
  // The name of the company the row is totalled under, so that a branch meets its head office.
  w += " left outer join TEMPRESAS ecab on (ecab.BDCODEMP = " + wEmpresa + ") ";
  // Both link subqueries keep the lowest entry key per item and BDCODEMPNAB. Without that
  // grouping, an item with three links under one BDCODEMPNAB would have its value summed three
  // times. A null or zero BDCODEMPNAB means the entry is looked up in the link's own company.
  w += " join " + std::string(m.Itens) + " it on (it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) "
       " join OKA_BASE_TNATOP nat on (nat.BDCODNAT = it.BDCODNAT) "
       " left outer join (select BDCODEMP, " + m.ChaveVinculo + " as BDCHAVEDOC, " + m.Ordem + " as BDORDEM, "
       "BDCODEMPNAB, min(BDCHAVE) as BDCHAVE from " + m.Vinculo + " where BDFORMULA like '%NAT%LAN(%)' group by "
       "BDCODEMP, " + m.ChaveVinculo + ", " + m.Ordem + ", BDCODEMPNAB) vl on (vl.BDCODEMP = it.BDCODEMP and "
       "vl.BDCHAVEDOC = it.BDCHAVE and vl.BDORDEM = it." + m.Ordem + ") "
       " left outer join QNAB_EMPRESAS_TLAN lan on (lan.BDCODEMP = coalesce(nullif(vl.BDCODEMPNAB, 0), vl.BDCODEMP) and "
       "lan.BDCHAVE = vl.BDCHAVE) "
       " left outer join (select BDCODEMP, BDCHAVELAN, " + m.Ordem + " as BDORDEM, BDCODEMPNAB, min(BDCHAVE) as BDCHAVE "
       "from " + m.Rateio + " group by BDCODEMP, BDCHAVELAN, " + m.Ordem + ", BDCODEMPNAB) vr on (vr.BDCODEMP = "
       "it.BDCODEMP and vr.BDCHAVELAN = it.BDCHAVE and vr.BDORDEM = it." + m.Ordem + ") "
       " left outer join QNAB_EMPRESAS_TLAN lanrat on (lanrat.BDCODEMP = coalesce(nullif(vr.BDCODEMPNAB, 0), "
       "vr.BDCODEMP) and lanrat.BDCHAVE = vr.BDCHAVE) ";
  // The account kinds of the company's plan at its last reference not after the end month: the
  // value accounts of each nature and payment condition.
  w += " left outer join (select r.BDCODEMP, coalesce(cta.BDCODTIPOCONTA, (case substring(cta.BDFORMULA from 4 for 1) "
       "when 'V' then 50 when 'P' then 51 when 'O' then 406 end)) as BDCODTIPOCONTA, cast(substring(cta.BDFORMULA from "
       "9 for char_length(cta.BDFORMULA) - 9) as integer) as BDCODNAT, max(tc.BDDESCRICAO) as BDCONDPGTODESC, "
       "max(emp.BDNOMEMP) as BDNOMEMP, max(coalesce(cta.BDCODPLAPADRAO, ref.BDCODPLAPADRAO)) as BDCODPLAPADRAO "
       "from VW_TEMPRESAS_REF_MAX_MIN r join TEMPRESAS emp on (emp.BDCODEMP = r.BDCODEMP) "
       "left outer join TEMPRESAS_REF ref on (ref.BDCODEMP = r.BDCODEMP and ref.BDREFEMP = (select max(x.BDREFEMP) from "
       "TEMPRESAS_REF x where x.BDCODEMP = r.BDCODEMP and x.BDREFEMP <= " + wRefFim + ")) "
       "join TCONF_CONTAS_ONLINE cta on (cta.BDCODPLANOONLINE = r.BDCODPLANOONLINE and cta.BDCODPLANOONLINE in " +
       FCodPlanoOnline + " and cta.BDCHAVEVINC is null and cta.BDFORMULA similar to 'NAT[VPO]LAN\\([0-9]+\\)' escape "
       "'\\') join TTIPOCONTAONLINE tc on (tc.BDCODTIPOCONTA = coalesce(cta.BDCODTIPOCONTA, (case "
       "substring(cta.BDFORMULA from 4 for 1) when 'V' then 50 when 'P' then 51 when 'O' then 406 end))) "
       "where r.BDREFEMP = (select max(b.BDREFEMP) from VW_TEMPRESAS_REF_MAX_MIN b where b.BDCODEMP = r.BDCODEMP and "
       "b.BDREFEMP <= " + wRefFim + ") and " +
       (FSomarFilial ? "r.BDCODEMP in (select e2.BDCODEMP from TEMPRESAS e2 where " + CondEstendida("e2.") + ")"
                     : "(" + CondEmpresa("r.") + ")") +
       " group by 1, 2, 3) cfop on (cfop.BDCODEMP = mov.BDCODEMP and cfop.BDCODNAT = it.BDCODNAT and "
       "cfop.BDCODTIPOCONTA = " + TipoConta(wCond) + ") "
       " left outer join PLANOS_TPLA deb on (deb.BDCODPLAPADRAO = cfop.BDCODPLAPADRAO and deb.BDCODTPLA = "
       "coalesce(lan.BDDEBITO, lanrat.BDDEBITO)) "
       " left outer join PLANOS_TPLA cre on (cre.BDCODPLAPADRAO = cfop.BDCODPLAPADRAO and cre.BDCODTPLA = "
       "coalesce(lan.BDCREDITO, lanrat.BDCREDITO)) ";
  w += " where (mov." + std::string(m.Data) + " between " + wIni + " and " + wFim + ") ";
  if (m.Cancela) w += " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("mov");
  if (wServ) w += " and (mov." + GetSqlTipoLancamentoServico() + ")";
  if (!wRedz) w += " and it.BDCODNAT is not null";
  if (FSomarFilial && !wRedz)
    w += " and " + CondEstendida("e.");
  else
    w += " and (" + CondEmpresa("mov.") + ") and (" + CondEmpresa("it.") + ")";
  // A null value counts as zero and is dropped with the zero and negative ones, except for Redução
  // Z in branch-summing mode, which keeps them all.
  if (!(wRedz && FSomarFilial)) w += " and coalesce(it.BDVLRCONTAB, 0) > 0";
  // Every selected expression that is not a sum has to be repeated here; a column added to the
  // select needs its twin in this list.
  w += " group by mov.BDCODEMP, " + wEmpresa + ", it.BDCODNAT, nat.BDNOMENAT, " + (wServ ? "mov.BDTIPLAN, " : "") +
       TipoConta(wCond) + ", cfop.BDCONDPGTODESC, coalesce(lan.BDDEBITO, lanrat.BDDEBITO), deb.BDNOMTPLA, "
       "coalesce(lan.BDCREDITO, lanrat.BDCREDITO), cre.BDNOMTPLA, iif(cfop.BDCODNAT is null, null, ecab.BDNOMEMP)";
  // %V marks the place of the total, so one list serves both the select and the group by.
  const std::string wCols = std::string("LAN.BDCODEMP, LAN.BDCODNAT, LAN.BDNOMENAT") +
                            (wServ ? ", LAN.BDTIPLAN, LAN.BDDESCLAN" : "") +
                            ", LAN.BDCONDPGTO, LAN.BDCONDPGTODESC, %V, LAN.BDCODCDEB, LAN.BDNOMECDEB, LAN.BDCODCCRED, "
                            "LAN.BDNOMECCRED, LAN.BDNOMEMP";
  // Works on a copy, leaving the template intact for the second use.
  auto Troca = [&](const std::string& prValor) {
    std::string c = wCols;
    c.replace(c.find("%V"), 2, prValor);
    return c;
  };
  // Branches and their head office meet in one row; the documents' own companies are summed away.
  std::string g = Troca("");
  // With the total removed, ", , " remains between its neighbours; it is closed up to keep the
  // group by valid.
  g.replace(g.find(", , "), 4, ", ");
  // When branches are summed, head office 1 with 100.00 and its branch 2 with 50.00, alike in all
  // the other columns, become one row of company 1 with 150.00.
  return "select " + Troca("sum(LAN.BDVLRCONTAB) as BDVLRCONTAB") + " from (" + w + ") LAN group by " + g +
         " order by LAN.BDCODEMP, LAN.BDCODNAT";
}

// Lists the companies with at least one document in the period among the included movements. It
// doesn't use FCodPlanoOnline, so companies appear even when the totals are empty for lack of a
// plan.
std::string TSQLRelConfTotalizadorCFOP::GetSQLEmpresas() const {
  const std::string wIni = "'" + FDataIni->GetData_Americano() + "'", wFim = "'" + FDataFim->GetData_Americano() + "'";
  std::string wUniao;
  for (const TMovimento& m : cMovimentos) {
    const std::string wMov = m.Mov;
    const bool wIncluido = wMov == "ENT" ? FEntrada : wMov == "SAI" ? FSaida : wMov == "SER" ? FServico : FRedz;
    // "union" rather than "union all" removes a company found in several movements.
    if (!wUniao.empty()) wUniao += " union ";
    if (!wIncluido) {
      // An excluded movement still adds a select without rows, so the union is valid even with
      // every movement switched off.
      wUniao += "select first 0 cast(null as integer) as BDCODEMP from " + std::string(m.Tabela);
      continue;
    }
    const bool wRedz = wMov == "REDZ";
    const bool wFiliais = FSomarFilial && !wRedz;
    // The items are tested with exists, which avoids a row per item.
    wUniao += std::string("select ") + (wFiliais ? "iif(e.BDCODMATRIZ is null, mov.BDCODEMP, e.BDCODMATRIZ)" : "mov.BDCODEMP") +
              " as BDCODEMP from " + m.Tabela + " mov " + (wFiliais ? " join TEMPRESAS e on (e.BDCODEMP = mov.BDCODEMP) " : "") +
              " where (mov." + m.Data + " between " + wIni + " and " + wFim + ")" +
              (m.Cancela ? " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("mov") : std::string()) +
              (wMov == "SER" ? " and (mov." + GetSqlTipoLancamentoServico() + ")" : std::string()) +
              (wFiliais ? " and " + CondEstendida("e.") : " and (" + CondEmpresa("mov.") + ")") +
              " and exists (select 1 from " + m.Itens + " it where it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = "
              "mov.BDCHAVE" + (wRedz ? std::string() : " and it.BDCODNAT is not null") + ")";
  }
  return "select u.BDCODEMP, emp.BDNOMEMP from (" + wUniao + ") u join TEMPRESAS emp on (emp.BDCODEMP = u.BDCODEMP) "
         "group by u.BDCODEMP, emp.BDNOMEMP order by u.BDCODEMP";
}

// prDao is a reference, so the member itself receives the new manager. The interruption check
// precedes the deletion, while the previous dataset is still in place.
TSQLMGR* TSQLRelConfTotalizadorCFOP::Abre(TSQLMGR*& prDao, const std::string& prSQL, bool prTotais) {
  SaiSeInterrompido("nenhum arquivo gravado.");
  // A totals member must be null or own its manager on arrival, as it is deleted here; pointers
  // taken from an earlier run become invalid.
  if (prTotais) {
    delete prDao;
    prDao = TSQLMGR::CreateMgr(FOwner);
  }
  prDao->SetCompentencia(FDataIni->GetData_AnoMesBD());
  prDao->CommandText(prSQL);
  // The index follows the statement's own order. The company list is left out because it has no
  // BDCODNAT column.
  if (prTotais) prDao->SetIndexFieldNamesProperty("BDCODEMP;BDCODNAT");
  return prDao;
}

void TSQLRelConfTotalizadorCFOP::Execute() {
  // Tested before any status message or query, since the company conditions are all built from
  // this selection.
  if (!FEmpresa || FEmpresa->GetListaSelecionados().empty())
    throw Exception("Nenhuma empresa selecionada: o totalizador de CFOP precisa de ao menos uma empresa.");
  const TProgressoRelatorio wProgresso(FStatusBar, FOwner, "Carregando notas, aguarde...");
  auto Passo = [&](const char* prRotulo, int prProgresso) {
    FStatusBar->setPrimaryStatusLabel(prRotulo);
    FStatusBar->setPrimaryStatusProgress(prProgresso);
    FStatusBar->ProcessMessages();
  };
  Passo("Carregando informações da empresa...", 16);
  // Has to come before the totals: their statements embed the plan list as text when they are
  // built.
  SetCodPlanoOnline();
  Passo("Carregando Entradas...", 33);
  Abre(FDaoEntCFOP, GetSQLCFOP("ENT"), true);
  Passo("Carregando Saídas...", 50);
  Abre(FDaoSaiCFOP, GetSQLCFOP("SAI"), true);
  Passo("Carregando Serviços...", 66);
  Abre(FDaoSerCFOP, GetSQLCFOP("SER"), true);
  Passo("Carregando Redução Z...", 83);
  Abre(FDaoRedzCFOP, GetSQLCFOP("REDZ"), true);
  Passo("Finalizando processo...", 100);
  Abre(FDaoDados, GetSQLEmpresas(), false);
}

// The previous source is freed, so controls must be linked again to the new one. The dataset is
// only attached, not freed here; a null one leaves the new source unattached.
void TSQLRelConfTotalizadorCFOP::SetDataSource(TComponent* prDataSet) {
  delete FDataSource;
  FDataSource = new TDataSource(FOwner);
  if (prDataSet) FDataSource->SetDataSet(prDataSet);
}

}  // namespace escrita
