/*
 * Rebuilds Simples Nacional base rows by generating SQL text and running it as one script. A
 * subclass's Inicializa supplies the table names, key fields and join builders, and the setters
 * then add the company, period or import session. Execute calls MontaScript, which resolves the
 * company's plan and activities, writes one delete, and then writes inserts pass by pass. Each
 * pass puts a join builder in FInnerJoinProcedureAtual; the builder leaves its text in FSql, and
 * MontaScriptInsert wraps that text in the common insert. An insert skips items that already have
 * a row, so statement order decides which configuration an item gets.
 */
#include "simples/uAtualizacaoBasesSNDBMGR.h"

#include <sstream>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"

namespace escrita {

namespace uAtualizacaoBasesSNDBMGR_int {

const char* const cTiposBasesSN =
    "BDCODTIPOIMPPIS, BDCODTIPOIMPCOFINS, BDCODTIPOIMPCSLL, BDCODTIPOIMPICMS, BDCODTIPOIMPINSSCPP, BDCODTIPOIMPIRPJ, "
    "BDCODTIPOIMPIPI, BDCODTIPOIMPISS";
// The alias t must match the one the join builders give to sp_oka_base_tconfsn_trib. Selected
// inside the conf subquery, these columns come out as conf.BDCODTIPOIMP..., which is how
// getCamposSelectComApelidos reads them.
const char* const cTiposTBasesSN =
    "t.BDCODTIPOIMPPIS, t.BDCODTIPOIMPCOFINS, t.BDCODTIPOIMPCSLL, t.BDCODTIPOIMPICMS, t.BDCODTIPOIMPINSSCPP, "
    "t.BDCODTIPOIMPIRPJ, t.BDCODTIPOIMPIPI, t.BDCODTIPOIMPISS";

std::string N(int v) { return std::to_string(v); }

// The date of an edit as an SQL literal; empty when the edit holds no date.
std::string DataSQLBasesSN(TEdit_Date_Padrao_KVT* prEdit) {
  // No edit gives the same result as an edit without a date, so getWhereData simply leaves that
  // limit out.
  if (!prEdit) return std::string();
  const TDateTime d = prEdit->GetDataTexto();
  if (d.Value <= 0) return std::string();
  TTextoSQL w;
  w.Data(d);
  return w.Texto();
}

}  // namespace uAtualizacaoBasesSNDBMGR_int

using namespace uAtualizacaoBasesSNDBMGR_int;

// Subclasses call this first and then overwrite the tables, fields and joins, so anything they set
// before the call would be lost. The six joins left null here are what tells MontaScript that the
// service passes do not apply. FHugeFile is not touched.
bool TAtualizacaoBasesSNPadraoMGR::Inicializa() {
  const bool w = TDAOFactory::Inicializa();
  FEditCodEmp = nullptr;
  FEditDataIni = FEditDataFin = nullptr;
  FCheckSomenteComDiferencas = nullptr;
  FDAOLancamento = nullptr;
  FTabelaMovimento.clear();
  FTabelaItens.clear();
  FTabelaSN.clear();
  FCampoData = "BDDATAEMISSAO";
  FCampoOrdem = "BDORDEM";
  FCampoChaveSN = "BDCHAVESN";
  // The join builders write into this list without checking it, so it has to exist before the
  // first insert is built.
  FSql = std::make_unique<TStringListSQL>();
  FSomenteNotasComDif = false;
  FInnerJoinNatPreponderanteProcedure = &TAtualizacaoBasesSNPadraoMGR::MontaInnerJoinNatPreponderante;
  FInnerJoinNatNaoPreponderanteProcedure = &TAtualizacaoBasesSNPadraoMGR::MontaInnerJoinNatNaoPreponderante;
  FInnerJoinAtvPreponderanteProcedure = nullptr;
  FInnerJoinAtvNaoPreponderanteProcedure = nullptr;
  FInnerJoinAtvNaoPreponderanteProcedureRetencaoISS = nullptr;
  FInnerJoinNatNaoPreponderanteProcedureRetencaoISS = nullptr;
  FInnerJoinAtvNaoPreponderanteProcedureMunicipal = nullptr;
  FInnerJoinNatNaoPreponderanteProcedureMunicipal = nullptr;
  FInnerJoinProcedureAtual = nullptr;
  return w;
}

// The check box is read once, at this moment: a later click does not change FSomenteNotasComDif,
// while a later SetSomenteNotasComDif replaces the value copied here.
void TAtualizacaoBasesSNPadraoMGR::SetCheckSomenteComDiferencas(TCheckBox_Padrao_KVT* p) {
  FCheckSomenteComDiferencas = p;
  FSomenteNotasComDif = p && p->GetChecked();
}

// Session names are derived from the names the tables have now, so they must already be set.
// Passing false only clears the flag and leaves the table names as they are.
void TAtualizacaoBasesSNPadraoMGR::SetHugeFileForTpIntegracao(bool prValor) {
  FHugeFile = prValor;
  if (!prValor) return;
  FTabelaMovimento = TDAOFactory::NomeTabelaSessao(FTabelaMovimento);
  FTabelaItens = TDAOFactory::NomeTabelaSessao(FTabelaItens);
  FTabelaSN = TDAOFactory::NomeTabelaSessao(FTabelaSN);
}

// The code goes as second argument to the OKA_SP_JOIN... procedures. The five codes returned here
// are also in the base list that MontaScriptInsert accepts for entries with BDISSRET set, so a
// change here has to be made there too.
int TAtualizacaoBasesSNPadraoMGR::GetBaseRetencaoAnexoSN(int prAtividade) {
  switch (prAtividade) {
    case 2: return 24;
    case 3: return 11;
    case 4: return 14;
    case 5: return 17;
    case 6: return 27;
    default: return 0;
  }
}

// Unlike GetBaseRetencaoAnexoSN, activity 2 has no code here; the passes that use this function
// run only for activities above 2.
int TAtualizacaoBasesSNPadraoMGR::GetBaseMunAnexoSN(int prAtividade) {
  switch (prAtividade) {
    case 3: return 9;
    case 4: return 12;
    case 5: return 15;
    case 6: return 25;
    default: return 0;
  }
}

// Column list of the insert. It pairs by position with getCamposSelectComApelidos, so a column
// added, removed or moved in one must be changed likewise in the other, overrides included.
std::string TAtualizacaoBasesSNPadraoMGR::getCamposSelect() {
  return std::string(FHugeFile ? "bdsessao, " : "") + "bdcodemp   , bdchave     , " + FCampoOrdem + ", " +
         FCampoChaveSN + "  ," + "bdcodnat   , bdvlrbase   , bdcodativsimpnac, bdcodconfsn," + "bdcodbasesn," +
         "BDCODPLANOCONFSN, BDCODTIPOIMPPIS,BDCODTIPOIMPCOFINS,BDCODTIPOIMPCSLL,BDCODTIPOIMPICMS,BDCODTIPOIMPINSSCPP,"
         "BDCODTIPOIMPIRPJ,BDCODTIPOIMPIPI,BDCODTIPOIMPISS ";
}

// Values for getCamposSelect, in the same order. The constant 1 fills FCampoChaveSN, as each item
// gets a single row, and the item's whole bdvlrcontab becomes its bdvlrbase. The conf alias has to
// come from the join builder in use.
std::string TAtualizacaoBasesSNPadraoMGR::getCamposSelectComApelidos() {
  return std::string(FHugeFile ? "mov.bdsessao, " : "") + "mov.bdcodemp, mov.bdchave, itens." + FCampoOrdem +
         ", 1, itens.bdcodnat, itens.bdvlrcontab, conf.bdcodativsimpnac, conf.bdcodconfsn, conf.bdcodbasesn, "
         "conf.BDCODPLANOCONFSN, conf.BDCODTIPOIMPPIS, conf.BDCODTIPOIMPCOFINS, conf.BDCODTIPOIMPCSLL, "
         "conf.BDCODTIPOIMPICMS, conf.BDCODTIPOIMPINSSCPP, conf.BDCODTIPOIMPIRPJ, conf.BDCODTIPOIMPIPI, "
         "conf.BDCODTIPOIMPISS ";
}

// These are the only columns of the entry that the rest of the insert can reach through mov; a
// join or filter that needs another one requires it here first.
std::string TAtualizacaoBasesSNPadraoMGR::getCamposSubSelectMovimento() {
  return FHugeFile ? "m.bdsessao, m.bdcodemp, m.bdchave" : "m.bdcodemp, m.bdchave";
}

// Both limits are inclusive and either may be absent: with only the first date the result is " and
// (m.BDDATAEMISSAO >= date)", and with none it is empty and the whole company is selected. In
// bulk-import mode the session selects the entries, so dates are ignored.
std::string TAtualizacaoBasesSNPadraoMGR::getWhereData() {
  if (FHugeFile) return std::string();
  std::string w;
  const std::string wIni = DataSQLBasesSN(FEditDataIni);
  const std::string wFin = DataSQLBasesSN(FEditDataFin);
  if (!wIni.empty()) w = "(m." + FCampoData + " >= " + wIni + ")";
  if (!wFin.empty()) w += (w.empty() ? "" : " and ") + std::string("(m.") + FCampoData + " <= " + wFin + ")";
  return w.empty() ? w : " and " + w;
}

// The text ends inside an open where clause on purpose: MontaScriptDelete and the service override
// append further " and ..." conditions. Nothing such as a group by or order by may therefore be
// added at the end. Without a company edit the company is 0.
std::string TAtualizacaoBasesSNPadraoMGR::getSubSelectMovimento() {
  const int wEmp = FEditCodEmp ? FEditCodEmp->GetCodigo() : 0;
  std::string w = "select " + getCamposSubSelectMovimento() + " from " + FTabelaMovimento + " m ";
  // A left join, so that entries without a withholding row stay selected; their bdissret is then
  // null and is read through coalesce later.
  if (EhServico()) w += "left outer join OKA_EMP_TMOVSERRET ret on (ret.bdcodemp = m.bdcodemp and ret.bdchave = m.bdchave) ";
  w += "where (m.bdcodemp = " + N(wEmp) + ")" + getWhereData();
  if (FHugeFile) w += " and (M.BDSESSAO = " + N(GetSessaoImp()) + ")";
  // This condition is evaluated again by every statement. Take an item of 100 with bases of 80:
  // the entry is selected and its rows deleted, the sum becomes 0, which still differs from 100,
  // so the inserts select it too. Once an insert writes 100 the item no longer counts as
  // different. An entry whose items all matched is neither deleted nor refilled.
  if (FSomenteNotasComDif) {
    // Entries with an item whose bases do not add up to its accounting value.
    w += " and exists (select i.bdcodemp from " + FTabelaItens + " i left outer join " + FTabelaSN +
         " s on (s.bdcodemp = i.bdcodemp) and (s.bdchave = i.bdchave) and (s." + FCampoOrdem + " = i." + FCampoOrdem +
         ")" + (FHugeFile ? " and (s.bdsessao = i.bdsessao)" : "") +
         " where (i.bdcodemp = m.bdcodemp) and (i.bdchave = m.bdchave)" +
         (FHugeFile ? " and (i.bdsessao = m.bdsessao)" : "") + " group by i.bdcodemp, i.bdchave, i." + FCampoOrdem +
         ", i.bdvlrcontab having coalesce(sum(s.bdvlrbase), 0) <> coalesce(i.bdvlrcontab, 0))";
  }
  return w;
}

std::string TAtualizacaoBasesSNPadraoMGR::GetSelectJoinItens() { return FTabelaItens; }

bool TAtualizacaoBasesSNPadraoMGR::AceitaAtividade(int, bool) { return true; }

// Writes one statement per accepted activity, in FAtividades order, so within a pass an earlier
// activity wins: with activities 3 and 5 both configured for an item's nature, the row comes from
// 3. A pass whose join builder is null adds nothing.
void TAtualizacaoBasesSNPadraoMGR::AddScriptInsert(TStringListSQL& prLista, bool prPegarComercioIndustriaPraServico) {
  if (!FInnerJoinProcedureAtual) return;
  for (int a : FAtividades)
    if (AceitaAtividade(a, prPegarComercioIndustriaPraServico)) MontaScriptInsert(a, FPlano, prLista);
}

// Reuses the selection of the inserts, so rows are removed just for the entries about to be
// refilled. The appended conditions tie the subquery to the row being deleted, and the last piece
// also closes the exists parenthesis.
void TAtualizacaoBasesSNPadraoMGR::MontaScriptDelete(TStringListSQL& prScript) {
  prScript.Add("delete from " + FTabelaSN + " sn where exists(" + getSubSelectMovimento() +
               " and (m.bdcodemp = sn.bdcodemp) and (m.bdchave = sn.bdchave) " +
               (FHugeFile ? " and (m.bdsessao = sn.bdsessao))" : ")") + ";");
}

namespace uAtualizacaoBasesSNDBMGR_int {

// Builds the insert without its final semicolon, so that callers can still append conditions to
// the where clause. Selection, columns and item source come from virtual methods of prMgr, which
// is how the service variant changes them without a builder of its own.
std::string InsertSemFiltro(TAtualizacaoBasesSNPadraoMGR& prMgr, bool prHuge, const std::string& prCamposSelect,
                            const std::string& prValores, const std::string& prCampoOrdem,
                            const TStringListSQL& prJoin) {
  std::string w = "insert into " + prMgr.GetTabelaSN() + " (" + prCamposSelect + ")\n";
  w += "select " + prValores + "\n";
  w += "from (" + prMgr.getSubSelectMovimento() + ") mov\n";
  w += "inner join " + prMgr.GetSelectJoinItens() +
       " itens on (itens.bdcodemp = mov.bdcodemp) and (itens.bdchave = mov.bdchave)" +
       (prHuge ? " and (itens.bdsessao = mov.bdsessao) " : "") + "\n";
  // The joins go after itens because their on clauses refer to mov and itens, and in list order
  // because a later one may use the alias of an earlier one.
  for (int i = 0; i < prJoin.Count(); ++i) w += prJoin[i] + "\n";
  // An item that got a row from an earlier statement is skipped here. This makes the first
  // matching configuration win and keeps a later pass from adding a second row with the same key.
  w += " where not exists(select sn.bdcodemp, sn.bdchave from  " + prMgr.GetTabelaSN() +
       " sn where (sn.bdcodemp = mov.bdcodemp) and (sn.bdchave = mov.bdchave) and (sn." + prCampoOrdem + " = itens." +
       prCampoOrdem + ")" + (prHuge ? " and (sn.bdsessao = itens.bdsessao)) " : ") ");
  // As the item writers of imports: an item of no value is no revenue, nor is a cancelled, denied
  // or voided note (readings have no situation). Their former rows went with the delete.
  w += "\n and (coalesce(itens.bdvlrcontab, 0) > 0)";
  // Readings are recognised by table name, under both their stored and their session name; the
  // situation test is left out for them.
  if (!SameText(prMgr.GetTabelaMovimento(), "OKA_EMP_TREDZ") && !SameText(prMgr.GetTabelaMovimento(), "TMP_OKA_EMP_TREDZ_TEMP"))
    w += "\n and exists (select 1 from " + prMgr.GetTabelaMovimento() +
         " sit where (sit.bdcodemp = mov.bdcodemp) and (sit.bdchave = mov.bdchave)" +
         (prHuge ? " and (sit.bdsessao = mov.bdsessao)" : "") + " and " +
         TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("sit") + ")";
  return w;
}

}  // namespace uAtualizacaoBasesSNDBMGR_int

// FInnerJoinProcedureAtual must be set, as it is called without a check; AddScriptInsert ensures
// that.
void TAtualizacaoBasesSNPadraoMGR::MontaScriptInsert(int prCodAtivSN, int prCodPlanoSN, TStringListSQL& prScript) {
  // FSql is shared by all statements; without the clear, the joins of the previous activity would
  // be repeated in this one.
  FSql->Clear();
  (this->*FInnerJoinProcedureAtual)(prCodAtivSN, prCodPlanoSN);
  std::string w = InsertSemFiltro(*this, FHugeFile, getCamposSelect(), getCamposSelectComApelidos(), FCampoOrdem, *FSql);
  if (EhServico()) {
    // The service procedures are left joined, so an item without configuration comes back with
    // conf all null. Dropping it here matters beyond the empty row: that row would make every
    // later pass skip the item.
    w += "\n and (coalesce(CONF.BDCODCONFSN,0) > 0 OR (COALESCE(CONF.BDCODCONFATVMSN, 0) > 0))";
    // An entry with ISS withheld takes only the listed bases, and any other entry takes whatever
    // its configuration gives. The list includes the codes of GetBaseRetencaoAnexoSN and the 45
    // that MontaInnerJoinAtvRetencaoISS passes for activity 4.
    w += "\n AND ((COALESCE(mov.BDISSRET,0) = 0) or (CONF.BDCODBASESN IN(11,14,17,24,27,39,42,45))) ";
  }
  prScript.Add(w + ";");
}

void TAtualizacaoBasesSNPadraoMGR::MontaScriptHugeFile(int prCodAtivSN, int prCodPlanoSN, TStringListSQL& prScript) {
  FSql->Clear();
  if (FInnerJoinProcedureAtual) (this->*FInnerJoinProcedureAtual)(prCodAtivSN, prCodPlanoSN);
  prScript.Add(InsertSemFiltro(*this, FHugeFile, getCamposSelect(), getCamposSelectComApelidos(), FCampoOrdem, *FSql) +
               ";");
}

// Joins each item to the configuration of its nature for one activity and plan. The inner query
// takes the lowest bdcodconfsn per nature, so with configurations 7 and 9 only 7 is used and the
// item yields one row; c2 then rereads that record for its base code. The null casts give conf the
// city and activity columns that the service select list expects.
std::string TAtualizacaoBasesSNPadraoMGR::JoinNatureza(int prAtividade, int prPlano, bool prPreponderante) {
  const std::string a = N(prAtividade), p = N(prPlano);
  std::string w =
      "inner join (select c.bdcodnat, c.bdcodativsimpnac, c.bdcodconfsn, c2.bdcodbasesn, c2.bdpreponderante, "
      "c.bdcodplanoconfsn, cast(null as integer) bdcodcid, cast(null as integer) bdcodatvm, "
      "cast(null as integer) bdcodconfatvmsn, " + std::string(cTiposTBasesSN) +
      " from (select c0.bdcodplanoconfsn, c0.bdcodnat, c0.bdcodativsimpnac, min(c0.bdcodconfsn) bdcodconfsn "
      "from OKA_BASE_TNATOPCONFSN c0 where (c0.bdcodativsimpnac = " + a + ") and (c0.bdcodplanoconfsn = " + p + ")";
  // The two variants never cover the same nature: the second one also leaves out natures that have
  // a preponderant configuration for this activity and plan, even if they have others besides.
  if (prPreponderante)
    w += " and (upper(c0.bdpreponderante) = 'TRUE')";
  else
    w += " and (upper(coalesce(c0.bdpreponderante, '')) <> 'TRUE') and not exists(select cp.bdcodnat from "
         "OKA_BASE_TNATOPCONFSN cp where (cp.bdcodnat = c0.bdcodnat) and (cp.bdcodativsimpnac = " + a +
         ") and (cp.bdcodplanoconfsn = " + p + ") and (upper(cp.bdpreponderante) = 'TRUE'))";
  // The left join on (1 = 1) keeps the configuration when the procedure returns no tax types,
  // leaving those columns null. Natures marked bdnaolevarsn are excluded altogether, so their
  // items get no row from this join.
  w += " group by c0.bdcodplanoconfsn, c0.bdcodnat, c0.bdcodativsimpnac) c "
       "inner join OKA_BASE_TNATOPCONFSN c2 on (c2.bdcodplanoconfsn = c.bdcodplanoconfsn) and (c2.bdcodnat = c.bdcodnat) "
       "and (c2.bdcodativsimpnac = c.bdcodativsimpnac) and (c2.bdcodconfsn = c.bdcodconfsn) "
       "inner join OKA_BASE_TNATOP nat on (nat.bdcodnat = c.bdcodnat) "
       "left join sp_oka_base_tconfsn_trib('OKA_BASE_TNATOPCONFSN_TRIB', c.bdcodplanoconfsn, c.bdcodativsimpnac, "
       "c.bdcodnat, c.bdcodconfsn, 0, 0) t on (1 = 1) "
       "where (upper(coalesce(nat.bdnaolevarsn, '')) <> 'TRUE')) conf on (conf.bdcodnat = itens.bdcodnat)";
  return w;
}

void TAtualizacaoBasesSNPadraoMGR::MontaInnerJoinNatPreponderante(int prAtividade, int prPlano) {
  FSql->Add(JoinNatureza(prAtividade, prPlano, true));
}

void TAtualizacaoBasesSNPadraoMGR::MontaInnerJoinNatNaoPreponderante(int prAtividade, int prPlano) {
  // Services use the stored procedure with the third argument fixed at 1, whereas
  // MontaInnerJoinNatRetencaoISS passes the entry's own bdissret there.
  if (EhServico()) {
    FSql->Add(" left outer join OKA_SP_JOINNATNAOPREPONDERANTE(" + N(prAtividade) + ", " +
              N(GetBaseRetencaoAnexoSN(prAtividade)) + ",1, " + N(prPlano) + ") " +
              " conf on (conf.bdcodnat = itens.bdcodnat)");
    return;
  }
  FSql->Add(JoinNatureza(prAtividade, prPlano, false));
}

// Decides whether there is anything to do, then writes the delete, the inserts by priority and the
// commit. The early returns come before the delete, so a company that is not enrolled or has no
// activity keeps the rows it has.
void TAtualizacaoBasesSNPadraoMGR::MontaScript(TStringListSQL& prScript) {
  FAtividades.clear();
  const int wEmp = FEditCodEmp ? FEditCodEmp->GetCodigo() : 0;
  const TDateTime wData = FEditDataIni ? FEditDataIni->GetDataTexto() : TDateTime(0);
  // Enrolment and plan are read for the month of the first date, or for the current reference
  // without one: 15 March 2024 gives 2024 * 100 + 3 = 202403. A range over several months uses
  // just that first month.
  int wRef = TAmbiente::GetReferenciaAtual();
  if (wData.Value > 0) {
    int a = 0, m = 0, d = 0;
    DecodeDate(wData, a, m, d);
    wRef = a * 100 + m;
  }
  std::unique_ptr<TDAOFactory> wEmpresa(AbreEmpresaSN(nullptr, wEmp, wRef));
  // Only companies enrolled in the Simples Nacional (enrolment 1 or 2) get rows.
  if (wEmpresa->IsEmpty()) return;
  const int wEnq = wEmpresa->FieldByName("BDCODENQFED").AsInteger();
  if (wEnq != 1 && wEnq != 2) return;
  FPlano = PlanoSNDaEmpresa(*wEmpresa);
  std::stringstream wLista(AtividadesSNDaEmpresa(*wEmpresa, wData.Value > 0 ? YearOf(wData) : 0));
  // Blank or non-numeric pieces become 0 and are skipped, so "3, ,5" gives activities 3 and 5. The
  // order of the list is kept, since it sets the priority within a pass.
  for (std::string s; std::getline(wLista, s, ',');) {
    const int a = StrToIntDef(Trim(s), 0);
    if (a > 0) FAtividades.push_back(a);
  }
  if (FAtividades.empty()) return;

  MontaScriptDelete(prScript);
  // Two lists, because everything in wPrep must run before anything in wNaoPrep, whatever the
  // order in which the passes below are called.
  TStringListSQL wPrep, wNaoPrep;
  auto wPasso = [&](TMontaJoin prJoin, TStringListSQL& prLista, bool prFlag) {
    FInnerJoinProcedureAtual = prJoin;
    AddScriptInsert(prLista, prFlag);
  };
  const bool wServico = FInnerJoinAtvPreponderanteProcedure && FInnerJoinAtvNaoPreponderanteProcedure &&
                        FInnerJoinAtvNaoPreponderanteProcedureRetencaoISS &&
                        FInnerJoinNatNaoPreponderanteProcedureRetencaoISS &&
                        FInnerJoinAtvNaoPreponderanteProcedureMunicipal &&
                        FInnerJoinNatNaoPreponderanteProcedureMunicipal;
  // Service priority, highest first: withheld ISS, another city, preponderant by municipal
  // activity and then by nature, and finally the non-preponderant ones in that same order. Moving
  // a line changes which configuration an item with several matches receives.
  if (wServico) {
    std::unique_ptr<TSQLMGR> wPlano(TSQLMGR::CreateMgr(nullptr));
    wPlano->CommandText("SELECT * FROM OKA_BASE_TPLANOCONFSN WHERE BDCODPLANOCONFSN = " + N(FPlano));
    // A plan without a record counts as not checking other cities, and both municipal passes are
    // skipped.
    const bool wOutroMun = !wPlano->IsEmpty() && wPlano->FieldByName("BDVRFBASESOUTMUN").AsBoolean();
    wPasso(FInnerJoinAtvNaoPreponderanteProcedureRetencaoISS, wPrep, false);
    // The true flag makes this pass run for activity 2 alone, while the pass above covers the
    // activities over 2.
    wPasso(FInnerJoinNatNaoPreponderanteProcedureRetencaoISS, wPrep, true);
    if (wOutroMun) {
      wPasso(FInnerJoinAtvNaoPreponderanteProcedureMunicipal, wPrep, false);
      wPasso(FInnerJoinNatNaoPreponderanteProcedureMunicipal, wPrep, false);
    }
    wPasso(FInnerJoinAtvPreponderanteProcedure, wPrep, false);
    wPasso(FInnerJoinNatPreponderanteProcedure, wPrep, false);
    wPasso(FInnerJoinAtvNaoPreponderanteProcedure, wNaoPrep, false);
    wPasso(FInnerJoinNatNaoPreponderanteProcedure, wNaoPrep, false);
  }
  // For incoming and outgoing entries and readings these two are the only passes: preponderant
  // natures first, then the rest.
  wPasso(FInnerJoinNatPreponderanteProcedure, wPrep, false);
  wPasso(FInnerJoinNatNaoPreponderanteProcedure, wNaoPrep, false);
  // Activity 2 is refused by the service passes called with false, so its preponderant natures are
  // added here, at the very end, for items nothing else has filled.
  if (EhServico()) wPasso(FInnerJoinNatPreponderanteProcedure, wNaoPrep, true);
  FInnerJoinProcedureAtual = nullptr;

  for (int i = 0; i < wPrep.Count(); ++i) prScript.Add(wPrep[i]);
  for (int i = 0; i < wNaoPrep.Count(); ++i) prScript.Add(wNaoPrep[i]);
  // Comes last, after the delete and all the inserts, so the commit covers the whole replacement
  // of the rows.
  prScript.Add("commit work;");
}

// Exceptions from building or running the script end up in FErro just like the text returned by
// Executa_Script, so callers only need the result or GetErro.
bool TAtualizacaoBasesSNPadraoMGR::Execute() {
  FErro.clear();
  FScriptSL = std::make_unique<TStringListSQL>();
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  try {
    MontaScript(*FScriptSL);
    wSQL->SetCompentencia(TAmbiente::GetReferenciaAtual());
    FErro = wSQL->Executa_Script(*FScriptSL);
  } catch (const std::exception& e) {
    FErro = e.what();
  }
  // Bulk-import mode opens no dialog: a failure goes to FInconsistencias when one is set, and
  // success is silent.
  if (FHugeFile) {
    // The import must not go on as if its entries had their bases.
    if (!FErro.empty() && FInconsistencias)
      FInconsistencias->Add_Erro("Erro ao atualizar os lançamentos de base do Simples nacional! Erro: " + FErro);
  } else if (!FErro.empty()) {
    DlgWarOk("Erro ao atualizar os lançamentos de base do Simples nacional!\rErro: " + FErro);
  } else {
    DlgInfOk("Lançamentos de base do Simples nacional atualizados com sucesso!");
  }
  // The script lives only while Execute runs; afterwards GetScriptSL returns null.
  FScriptSL.reset();
  return FErro.empty();
}

// ---- services ----------------------------------------------------------------------------------

TAtualizacaoBasesSNServicoMGR* TAtualizacaoBasesSNServicoMGR::CreateMgr(TComponent* prOwner) {
  return CriaMgrTabela<TAtualizacaoBasesSNServicoMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSER", false, false, false, "", "tbMovimentoServico"));
}

bool TAtualizacaoBasesSNServicoMGR::Inicializa() {
  const bool w = TAtualizacaoBasesSNPadraoMGR::Inicializa();
  FTabelaMovimento = "OKA_EMP_TMOVSER";
  FTabelaItens = "OKA_EMP_TMOVSERITENS";
  FTabelaSN = "OKA_EMP_TMOVSERSN";
  FComboTipLan = nullptr;
  using S = TAtualizacaoBasesSNServicoMGR;
  // The casts let base-class code hold methods of this class. They are valid to call because the
  // object behind the pointer is a TAtualizacaoBasesSNServicoMGR. All six must be set, or
  // MontaScript leaves out every service pass.
  FInnerJoinAtvPreponderanteProcedure = static_cast<TMontaJoin>(&S::MontaInnerJoinAtvPreponderante);
  FInnerJoinAtvNaoPreponderanteProcedure = static_cast<TMontaJoin>(&S::MontaInnerJoinAtvNaoPreponderante);
  FInnerJoinAtvNaoPreponderanteProcedureRetencaoISS = static_cast<TMontaJoin>(&S::MontaInnerJoinAtvRetencaoISS);
  FInnerJoinNatNaoPreponderanteProcedureRetencaoISS = static_cast<TMontaJoin>(&S::MontaInnerJoinNatRetencaoISS);
  FInnerJoinAtvNaoPreponderanteProcedureMunicipal = static_cast<TMontaJoin>(&S::MontaInnerJoinAtvMunicipal);
  FInnerJoinNatNaoPreponderanteProcedureMunicipal = static_cast<TMontaJoin>(&S::MontaInnerJoinNatMunicipal);
  return w;
}

// With activities 1, 2, 3 and 5, false accepts 3 and 5, and true accepts only 2; activity 1 never
// produces a service statement.
bool TAtualizacaoBasesSNServicoMGR::AceitaAtividade(int prAtividade, bool prPegarComercioIndustriaPraServico) {
  return prPegarComercioIndustriaPraServico ? prAtividade == 2 : prAtividade > 2;
}

std::string TAtualizacaoBasesSNServicoMGR::getCamposSelect() {
  return TAtualizacaoBasesSNPadraoMGR::getCamposSelect() + ", bdcodcid, bdcodatvm, bdcodconfatvmsn ";
}

std::string TAtualizacaoBasesSNServicoMGR::getCamposSelectComApelidos() {
  return TAtualizacaoBasesSNPadraoMGR::getCamposSelectComApelidos() +
         ", conf.bdcodcid, conf.bdcodatvm, conf.bdcodconfatvmsn ";
}

// bdcodcid serves the other-city joins and bdissret the withholding joins and filter; ret is the
// alias that the base selection joins when EhServico is true.
std::string TAtualizacaoBasesSNServicoMGR::getCamposSubSelectMovimento() {
  return "m.bdcodemp, m.bdchave, m.bdcodcid, ret.bdissret";
}

// Appends to the where clause the base method leaves open. No combo, or any index other than 0 and
// 1, adds no restriction.
std::string TAtualizacaoBasesSNServicoMGR::getSubSelectMovimento() {
  std::string w = TAtualizacaoBasesSNPadraoMGR::getSubSelectMovimento();
  const int wTipo = FComboTipLan ? FComboTipLan->ItemIndex() : -1;
  if (wTipo == 0 || wTipo == 1) w += " and (m.bdtiplan = " + N(wTipo) + ")";
  return w;
}

std::string TAtualizacaoBasesSNServicoMGR::GetSelectJoinItens() {
  // The left join keeps items whose activity has no match in tatvmunicipal. The outer parentheses
  // are needed because the caller places this text where a table name would go and adds the itens
  // alias.
  return "( select i.*, a.BDCODMUNATVM from OKA_EMP_TMOVSERITENS i left outer join tatvmunicipal a on "
         "(i.bdcodatvm = a.BDCODATVM)) ";
}

// Works like JoinNatureza, but by city and municipal activity: the lowest bdcodconfatvmsn of each
// group is taken, and here the nature columns are the null casts. The city compared is that of the
// company, not that of the entry.
void TAtualizacaoBasesSNServicoMGR::MontaInnerJoinAtvPreponderante(int prAtividade, int prPlano) {
  const std::string a = N(prAtividade), p = N(prPlano);
  // Must be added before the conf join, whose on clause uses trefemp.
  FSql->Add(" LEFT OUTER JOIN vw_empresas_ref_atual trefemp ON (trefemp.bdCODEMP = mov.bdCODEMP) ");
  FSql->Add(
      "inner join (select c.bdcodcid, c.bdcodatvm, c.bdcodativsimpnac, c.bdcodconfatvmsn, c2.bdcodbasesn, "
      "c.bdcodplanoconfsn, cast(null as integer) bdcodnat, cast(null as integer) bdcodconfsn, " +
      std::string(cTiposTBasesSN) +
      " from (select a0.bdcodplanoconfsn, a0.bdcodcid, a0.bdcodatvm, a0.bdcodativsimpnac, "
      "min(a0.bdcodconfatvmsn) bdcodconfatvmsn from OKA_BASE_TCONFATVMSN a0 where (a0.bdcodativsimpnac = " + a +
      ") and (a0.bdcodplanoconfsn = " + p + ") and (upper(a0.bdpreponderante) = 'TRUE') "
      "group by a0.bdcodplanoconfsn, a0.bdcodcid, a0.bdcodatvm, a0.bdcodativsimpnac) c "
      "inner join OKA_BASE_TCONFATVMSN c2 on (c2.bdcodplanoconfsn = c.bdcodplanoconfsn) and (c2.bdcodcid = c.bdcodcid) "
      "and (c2.bdcodatvm = c.bdcodatvm) and (c2.bdcodativsimpnac = c.bdcodativsimpnac) "
      "and (c2.bdcodconfatvmsn = c.bdcodconfatvmsn) "
      "left join sp_oka_base_tconfsn_trib('OKA_BASE_TCONFATVMSN_TRIB', c.bdcodplanoconfsn, c.bdcodativsimpnac, 0, "
      "c.bdcodconfatvmsn, c.bdcodcid, c.bdcodatvm) t on (1 = 1) "
      " ) conf on (conf.bdcodcid = trefemp.bdcodcid) and (conf.BDCODATVM = itens.BDCODATVM) ");
}

void TAtualizacaoBasesSNServicoMGR::MontaInnerJoinAtvNaoPreponderante(int prAtividade, int prPlano) {
  FSql->Add(" LEFT OUTER JOIN vw_empresas_ref_atual trefemp ON (trefemp.bdCODEMP = mov.bdCODEMP) ");
  FSql->Add(" left outer join OKA_SP_JOINATVNAOPREPONDERANTE(" + N(prAtividade) + ", " +
            N(GetBaseRetencaoAnexoSN(prAtividade)) + ", 1," + N(prPlano) + ") " +
            " conf on (conf.bdcodcid = trefemp.bdcodcid) and (conf.bdcodatvm = itens.bdcodatvm) ");
}

// Passes the entry's own bdissret, with null read as 0, and a fifth argument that is 45 for
// activity 4 and 0 for the others.
void TAtualizacaoBasesSNServicoMGR::MontaInnerJoinAtvRetencaoISS(int prAtividade, int prPlano) {
  FSql->Add(" LEFT OUTER JOIN vw_empresas_ref_atual trefemp ON (trefemp.bdCODEMP = mov.bdCODEMP) ");
  FSql->Add(" left outer join OKA_SP_JOINATVNAOPREPONDERANTE(" + N(prAtividade) + ", " +
            N(GetBaseRetencaoAnexoSN(prAtividade)) + ", coalesce(mov.bdissret,0), " + N(prPlano) + ", " +
            N(prAtividade == 4 ? 45 : 0) + ") " +
            " conf on (conf.bdcodcid = trefemp.bdcodcid) and (conf.bdcodatvm = itens.bdcodatvm) ");
}

void TAtualizacaoBasesSNServicoMGR::MontaInnerJoinNatRetencaoISS(int prAtividade, int prPlano) {
  FSql->Add(" left outer join OKA_SP_JOINNATNAOPREPONDERANTE(" + N(prAtividade) + ", " +
            N(GetBaseRetencaoAnexoSN(prAtividade)) + ", coalesce(mov.bdissret,0), " + N(prPlano) + ") " +
            " conf on (conf.bdcodnat = itens.bdcodnat)");
}

// The inner join limits this pass to entries whose city differs from the company's; an entry with
// no city is left out as well, since a comparison with null is not true. The configuration is
// still looked up by the company's city.
void TAtualizacaoBasesSNServicoMGR::MontaInnerJoinAtvMunicipal(int prAtividade, int prPlano) {
  FSql->Add(" JOIN VW_EMPRESAS_REF_ATUAL TREFEMP ON (TREFEMP.BDCODEMP = MOV.BDCODEMP AND TREFEMP.BDCODCID <> "
            "MOV.BDCODCID) ");
  FSql->Add(" left outer join OKA_SP_JOINATVNAOPREPONDERANTE(" + N(prAtividade) + ", " +
            N(GetBaseMunAnexoSN(prAtividade)) + ", 1, " + N(prPlano) + ") " +
            " conf on (conf.bdcodcid = trefemp.bdcodcid) and (conf.bdcodatvm = itens.bdcodatvm) ");
}

// Same city restriction as MontaInnerJoinAtvMunicipal, but the configuration is found by the
// item's nature, so trefemp serves only as a filter.
void TAtualizacaoBasesSNServicoMGR::MontaInnerJoinNatMunicipal(int prAtividade, int prPlano) {
  FSql->Add(" JOIN VW_EMPRESAS_REF_ATUAL TREFEMP ON (TREFEMP.BDCODEMP = MOV.BDCODEMP AND TREFEMP.BDCODCID <> "
            "MOV.BDCODCID) ");
  FSql->Add(" left outer join OKA_SP_JOINNATNAOPREPONDERANTE(" + N(prAtividade) + ", " +
            N(GetBaseMunAnexoSN(prAtividade)) + ", 1, " + N(prPlano) + ") " + " conf on (conf.bdcodnat = itens.bdcodnat)");
}

// ---- exits, incoming entries, readings ---------------------------------------------------------

TAtualizacaoBasesSNSaidaMGR* TAtualizacaoBasesSNSaidaMGR::CreateMgr(TComponent* prOwner,
                                                                    bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TAtualizacaoBasesSNSaidaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAI", false, false, false, "", "tbMovimentoSaida"));
  // Has to follow the creation of the manager: Inicializa assigns the stored table names and would
  // overwrite the session ones.
  w->SetHugeFileForTpIntegracao(prHugeFileForTpIntegracao);
  return w;
}

bool TAtualizacaoBasesSNSaidaMGR::Inicializa() {
  const bool w = TAtualizacaoBasesSNEntradaSaidaMGR::Inicializa();
  FTabelaMovimento = "OKA_EMP_TMOVSAI";
  FTabelaItens = "OKA_EMP_TMOVSAIITENS";
  FTabelaSN = "OKA_EMP_TMOVSAISN";
  FCampoData = "BDDATAEMISSAO";
  return w;
}

TAtualizacaoBasesSNEntradaMGR* TAtualizacaoBasesSNEntradaMGR::CreateMgr(TComponent* prOwner) {
  return CriaMgrTabela<TAtualizacaoBasesSNEntradaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENT", false, false, false, "", "tbMovimentoEntrada"));
}

bool TAtualizacaoBasesSNEntradaMGR::Inicializa() {
  const bool w = TAtualizacaoBasesSNEntradaSaidaMGR::Inicializa();
  FTabelaMovimento = "OKA_EMP_TMOVENT";
  FTabelaItens = "OKA_EMP_TMOVENTITENS";
  FTabelaSN = "OKA_EMP_TMOVENTSN";
  // Incoming entries are selected by their date of entry, where outgoing ones use the issue date.
  FCampoData = "BDDATAENTRADAENT";
  return w;
}

TAtualizacaoBasesSNReducaoZMGR* TAtualizacaoBasesSNReducaoZMGR::CreateMgr(TComponent* prOwner,
                                                                          bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TAtualizacaoBasesSNReducaoZMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZ", false, false, false, "", "TBOKA_EMP_TREDZ"));
  w->SetHugeFileForTpIntegracao(prHugeFileForTpIntegracao);
  return w;
}

bool TAtualizacaoBasesSNReducaoZMGR::Inicializa() {
  const bool w = TAtualizacaoBasesSNPadraoMGR::Inicializa();
  FTabelaMovimento = "OKA_EMP_TREDZ";
  FTabelaItens = "OKA_EMP_TREDZVARCFOP";
  FTabelaSN = "OKA_EMP_TREDZSN";
  FCampoData = "BDDATAREDZ";
  // The order field must exist under this name in both the item and the SN table, because the two
  // are matched on it, and it is also a target column of the insert.
  FCampoOrdem = "BDORDEMVARCFOP";
  FCampoChaveSN = "BDORDEMSNREDZ";
  return w;
}

// Does not switch on bulk-import mode, so prAtualizacao must arrive with it set; otherwise the
// session is ignored and Execute opens dialogs. In that mode prIni still chooses the reference
// month and the year of the activities, although it filters no entries.
void TAtualizacaoBasesSNPadraoMGR::ExecutaParaSessao(TAtualizacaoBasesSNPadraoMGR* prAtualizacao, int prEmpresa,
                                                     TDateTime prIni, TDateTime prFim, int prSessao,
                                                     TInconsistencias_KVT* prInconsistencias) {
  // Takes ownership at once, so the manager is freed even if a later line throws. The edits are
  // created with it as owner and last as long as it does.
  std::unique_ptr<TAtualizacaoBasesSNPadraoMGR> m(prAtualizacao);
  auto* wEmp = new TEdit_Codigo_Search_KVT(m.get());
  wEmp->SetValor(prEmpresa);
  auto* wIni = new TEdit_Date_Padrao_KVT(m.get());
  auto* wFin = new TEdit_Date_Padrao_KVT(m.get());
  wIni->SetData(prIni);
  wFin->SetData(prFim);
  m->SetEditCodEmp(wEmp);
  m->SetEditDataIni(wIni);
  m->SetEditDataFin(wFin);
  m->SetSessaoImp(prSessao);
  m->SetInconsistencias(prInconsistencias);
  m->Execute();
}

}  // namespace escrita
