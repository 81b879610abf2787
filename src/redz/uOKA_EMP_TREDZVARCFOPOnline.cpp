// On-line accounting of the per-CFOP lines of readings: the postings of a reading saved on its
// screen (queued in the accounting object, written with the save), the postings staged by an import
// with provisional keys and re-keyed after the server keys, and the re-accounting of a period.

#include <algorithm>
#include <memory>

#include "core/uClasses_YK.h"
#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

namespace uRedZVarCFOPOnline {

// Database nulls become 0, which the callers here read as "none": no plan row, no chart of
// accounts, no head office. The 64-bit value is cut to int, so use it for codes and keys, not for
// amounts.
int Int(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

// Flags are read as text because a column may hold them in several spellings. After trimming and
// upper-casing, TRUE, T, 1 and S count as true; null, an empty text and everything else count as
// false. For example " true " gives true, while "N" and "2" give false.
bool Verdadeiro(const Variant& v) {
  if (v.IsNull()) return false;
  const std::string s = UpperCase(Trim(v.AsString()));
  return s == "TRUE" || s == "T" || s == "1" || s == "S";
}

// One line as the grouping read it.
struct TLinhaLida {
  // The line's own key and taxes are kept after its amounts are summed into a group. The
  // cost-centre pass needs them again: a centre's percentage applies to the taxes of its line, not
  // to those of the whole group.
  int Emp = 0, Chave = 0, Ordem = 0, Nat = 0, Cond = 0, Ter = 0, SCP = 0;
  Currency ICMS, ST, PIS, COFINS;
  // Position of the line's group in the list. An index is stored rather than a pointer or iterator
  // because later push_back calls may move the groups in memory.
  size_t Grupo = 0;
};

}  // namespace uRedZVarCFOPOnline

using namespace uRedZVarCFOPOnline;

// Finds the reading in a fixed order: the one handed by SetDAOPai, then the parent dataset, then
// the owner if it is a data access object. ReContabiliza depends on the first step, since it hands
// its own temporary dataset of readings. The result can be null, when none of the three exists.
TDAOFactory* TOKA_EMP_TREDZVARCFOPMGR::Pai() const {
  if (FDAOPai) return FDAOPai;
  if (TDAOFactory* p = GetParent()) return p;
  return dynamic_cast<TDAOFactory*>(Owner());
}

// Returns a quoted literal with the month first, the order Firebird expects in dates written with
// slashes: 5 March 2024 becomes '03/05/2024'. The quotes are part of the result, so callers must
// not add their own.
std::string TOKA_EMP_TREDZVARCFOPMGR::DataSQL(TDateTime prData) const {
  return "'" + FormatDateTime("mm/dd/yyyy", prData) + "'";
}

// ---- company data -------------------------------------------------------------------------------

TTipoIntImp TOKA_EMP_TREDZVARCFOPMGR::LeTipoIntImp(int prEmp, int prRef, int& prPlano) {
  // The plan code is also handed back through prPlano, so that callers can keep FPlanoOnline equal
  // to the plan inside the switches they store.
  TTipoIntImp t = TContabilizacaoMGR::LeTipoIntImp(Conexao(), prEmp, prRef);
  prPlano = t.FCODPLANOONLINE;
  return t;
}

// Loads the switches and remembers which company and month they belong to. ExecutaContabilizacao
// compares this pair with each group before reusing them. A month of 0 stands for the latest data
// and is accepted there for any posting month, so calling this with 0 fixes the switches for that
// company until they are loaded again.
void TOKA_EMP_TREDZVARCFOPMGR::SetParametrosOnlineEmpresa(int prCodEmp, int prRef) {
  int wPlano = 0;
  FTipoIntImp = std::make_unique<TTipoIntImp>(LeTipoIntImp(prCodEmp, prRef, wPlano));
  FPlanoOnline = wPlano;
  FEmpTipoInt = prCodEmp;
  FRefTipoInt = prRef;
}

// Takes the company's row with the highest reference not above prRef. With rows at 202301 and
// 202401, reference 202312 picks 202301, and 0 picks 202401. When no row qualifies both codes
// become 0, which the import leaves out of the posting.
void TOKA_EMP_TREDZVARCFOPMGR::CarregaDadosPlano(int prEmp, int prRef) {
  // The last company and month are remembered, so a run over many groups of one reading queries
  // once.
  if (prEmp == FEmpPlano && prRef == FRefPlano) return;
  std::string w = "select first 1 BDCODPLAPADRAO, BDCODHIST from TEMPRESAS_REF where BDCODEMP = " +
                  std::to_string(prEmp);
  if (prRef > 0) w += " and BDREFEMP <= " + std::to_string(prRef);
  w += " order by BDREFEMP desc";
  const auto l = Conexao().ConsultaSQL(w);
  FCodPlaPadrao = l.empty() ? 0 : Int(l[0][0]);
  FCodTpHi = l.empty() ? 0 : Int(l[0][1]);
  FEmpPlano = prEmp;
  FRefPlano = prRef;
}

// An import leaves with the flag at false and runs no query. The other modes read it from the cost
// centre set in the company's current data; a company without a centre gives null there and
// therefore false.
void TOKA_EMP_TREDZVARCFOPMGR::pCarregaDaoCadCC() {
  FRateioImpostos = false;
  if (FTypePost == tpIntegracao) return;
  const auto l = Conexao().ConsultaSQL(
      "select cc.bdrateioimpostos from vw_empresas_ref_atual emp left outer join tcentros cc on (cc.bdcodcentro = "
      "emp.bdcodcentros) where emp.bdcodemp = " +
      std::to_string(GetCODEMP()));
  // Kept for the host; the split of taxes does not depend on it.
  FRateioImpostos = !l.empty() && Verdadeiro(l[0][0]);
}

// ---- groups, complement, participants ------------------------------------------------------------

TListaCFOPAgrupada* TOKA_EMP_TREDZVARCFOPMGR::GrupoAtual() {
  // Returns null when there is no list or when the index is -1, the resting value outside a run
  // over the groups. Most helpers below use that null to switch to the current row of the dataset.
  // The pointer goes into the vector, so do not hold it across anything that adds groups or
  // releases the list.
  if (!FListaCFOPAgrupada || FIndListaCFOP < 0 || FIndListaCFOP >= static_cast<int>(FListaCFOPAgrupada->size()))
    return nullptr;
  return &(*FListaCFOPAgrupada)[static_cast<size_t>(FIndListaCFOP)];
}

// Inside a group the nature code is returned as stored there, in plain digits. Without a group the
// current row's code is laid out with a mask: 5102001 gives "5.102-001". A closed or empty dataset
// is treated as code 0 and gives "0.000-000".
std::string TOKA_EMP_TREDZVARCFOPMGR::TextoCFOPAtual() {
  if (TListaCFOPAgrupada* g = GrupoAtual()) return g->CFOP;
  std::string n = std::to_string(Active() && !IsEmpty() ? GetCODNAT() : 0);
  // Padding to seven digits keeps the cuts below within the text; substr throws when its start
  // lies beyond the end, as position 4 would for a two-digit code. Code 512 becomes "0000512" and
  // then "0.000-512".
  if (n.size() < 7) n.insert(0, 7 - n.size(), '0');
  return n.substr(0, 1) + "." + n.substr(1, 3) + "-" + n.substr(4, 3);
}

// Fills the participant cache that SetArrayComplementoHistorico reads. A participant already
// cached, or a code of 0 or less, costs nothing.
void TOKA_EMP_TREDZVARCFOPMGR::CarregaTerceiro(int prCodTer, TDAOFactory* prDao, bool prRecontabilizando) {
  if (prCodTer <= 0 || FListaTerceiros.count(prCodTer)) return;
  TDadosTerceiros d;
  // In re-accounting the query of the lines already joins the participant and city, so the data
  // comes from the current row. The caller must therefore still stand on a line of that
  // participant.
  if (prRecontabilizando) {
    d.ApelidoTer = CampoTexto(prDao, "BDAPELIDOTER");
    d.NomeTer = CampoTexto(prDao, "BDNOMETER");
    d.CGCTer = CampoTexto(prDao, "BDCGCTER");
    d.NomeCid = CampoTexto(prDao, "BDNOMCID");
  } else {
    const auto l = Conexao().ConsultaSQL(
        "SELECT ter.BDAPELIDOTER, ter.BDNOMETER, ter.BDCGCTER, cid.BDNOMCID FROM VW_TTERCEIRO ter LEFT JOIN TCIDADE "
        "cid on (cid.BDCODCID = ter.BDCODCID) WHERE ter.BDCODTER = " +
        std::to_string(prCodTer));
    if (!l.empty()) {
      d.ApelidoTer = l[0][0].AsStringDef();
      d.NomeTer = l[0][1].AsStringDef();
      d.CGCTer = l[0][2].AsStringDef();
      d.NomeCid = l[0][3].AsStringDef();
    }
  }
  // Stored even when the query found nothing, so an unknown participant is looked up once and
  // yields empty texts afterwards.
  FListaTerceiros.emplace(prCodTer, d);
}

// Copies the data of the current reading into the fields used for the history text. If the reading
// is missing, closed or empty, the values set earlier through the setters stay. The machine number
// is replaced only when the dataset has that column.
void TOKA_EMP_TREDZVARCFOPMGR::SetValoresCompHistorico() {
  TDAOFactory* p = Pai();
  if (!p || !p->Active() || p->IsEmpty()) return;
  if (p->FindField("BDNRMAQ")) FNECF = CampoInteiro(p, "BDNRMAQ");
  FCFINI = CampoInteiro(p, "BDNUMCUPINI");
  FCFFIM = CampoInteiro(p, "BDNUMCUPFIN");
  FREZD = CampoInteiro(p, "BDPOSCRZ");
  // This date does more than fill the history text: it dates the postings and gives the month for
  // choosing switches, plan and accounts. Hence the reading must be loaded before
  // DateToRef(FDataRedZ) is taken.
  FDataRedZ = CampoData(p, "BDDATAREDZ");
  // The machine's species and series, where the reading brings its registry row.
  if (p->FindField("BDESPECIE")) FESPECIE = CampoTexto(p, "BDESPECIE");
  if (p->FindField("BDSERIE")) FSERIE = CampoTexto(p, "BDSERIE");
}

// Builds the list of tags and values that GetComplementoHistorico later receives together with the
// configuration's text. It is built anew for each use and reflects the current group, so
// FIndListaCFOP and the reading's values have to be set first.
void TOKA_EMP_TREDZVARCFOPMGR::SetArrayComplementoHistorico() {
  FArrayComp.clear();
  FVLRNF = Active() && !IsEmpty() ? CampoMoeda(this, "BDVLRCONTAB") : Currency();
  auto a = [&](const char* t, std::string v) { FArrayComp.emplace_back(t, std::move(v)); };
  a("*NECF", std::to_string(FNECF));
  a("*CFINI", std::to_string(FCFINI));
  a("*CFFIM", std::to_string(FCFFIM));
  a("*REZD", std::to_string(FREZD));
  a("*VLRNF", FVLRNF.ToFixed(2));
  // The reading's coupon range serves as its document range: the first coupon is the document
  // number and the last one its end. "*NRDOC" is the beginning of "*NRDOCATE" and stands after it
  // in the list; keep the longer tag first.
  a("*NRDOCATE", std::to_string(FCFFIM));
  a("*NRDOC", std::to_string(FCFINI));
  a("*ESPECIE", FESPECIE);
  a("*SERIE", FSERIE);
  a("*CFOP", TextoCFOPAtual());
  a("*DATAEMISSAO", FDataRedZ.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", FDataRedZ));
  TDadosTerceiros d;
  // Participant texts depend on a current group and on CarregaTerceiro having cached its
  // participant. Otherwise the four tags are still added, with empty values.
  if (TListaCFOPAgrupada* g = GrupoAtual()) {
    auto it = FListaTerceiros.find(g->CodTer);
    if (it != FListaTerceiros.end()) d = it->second;
  }
  a("*APELIDOPART", d.ApelidoTer);
  a("*NOMEPART", d.NomeTer);
  a("*CNPJPART", d.CGCTer);
  a("*NOMCIDPART", d.NomeCid);
}

// Tells whether a line is posted through the apportionment rather than with its group. The rows in
// memory are asked before the table, because during a save the table still holds the state from
// before the edit.
bool TOKA_EMP_TREDZVARCFOPMGR::LinhaPorRateio(int prEmp, int prChave, int prOrdem) {
  if (FOKA_EMP_TMOVRATPADRAO) {
    // A line whose apportionment was removed on the screen must answer false here; the count below
    // could still find its stored rows and return true.
    if (FOKA_EMP_TMOVRATPADRAO->LinhaExcluida(prEmp, prChave, prOrdem)) return false;
    if (FOKA_EMP_TMOVRATPADRAO->TemLinha(prEmp, prChave, prOrdem)) return true;
  }
  return Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVRATREDZVARCFOP WHERE bdCODEMP = " +
                            std::to_string(prEmp) + "  AND bdCHAVE = " + std::to_string(prChave) +
                            "  AND bdORDEMVARCFOP = " + std::to_string(prOrdem))
             .AsInt64Def() > 0;
}

// Sums the lines under the key nature.condition.participant.SCP. Two lines of nature 5102001,
// condition 1, participant 7 and SCP 0 worth 100.00 and 50.00 share key "5102001.1.7.0" and give
// one group of 150.00. Groups are added to whatever list exists, so the caller releases an
// outdated list first. The dataset is left after the last line read.
void TOKA_EMP_TREDZVARCFOPMGR::PreencheListaCFOP(Currency& prDesconto, TDAOFactory* prDao, bool prRecontabilizando,
                                                 TOKA_EMP_TMOVCCREDZMGR* prCC,
                                                 TOKA_EMP_TMOVRATREDZVARCFOPMGR* /*prRateio*/, TDAOFactory* prPai,
                                                 bool prValidando) {
  if (!FListaCFOPAgrupada) FListaCFOPAgrupada = std::make_unique<std::vector<TListaCFOPAgrupada>>();
  auto& wLista = *FListaCFOPAgrupada;
  std::vector<TLinhaLida> wLinhas;
  if (!prDao || !prDao->Active()) return;
  int wEmpReg = 0, wChaveReg = 0;
  // In re-accounting the dataset holds the lines of many readings, so reading starts at the
  // current row and keeps to that row's company and key. The other modes hold one reading's grid
  // and start from the top.
  if (prRecontabilizando) {
    if (prDao->Eof()) return;
    wEmpReg = CampoInteiro(prDao, "BDCODEMP");
    wChaveReg = CampoInteiro(prDao, "BDCHAVE");
  } else {
    prDao->First();
  }
  for (; !prDao->Eof(); prDao->Next()) {
    TLinhaLida l;
    l.Emp = CampoInteiro(prDao, "BDCODEMP");
    l.Chave = CampoInteiro(prDao, "BDCHAVE");
    // Leaves the dataset on the first line of the next reading. The loop in ReContabiliza relies
    // on this to move forward.
    if (prRecontabilizando && (l.Emp != wEmpReg || l.Chave != wChaveReg)) break;
    // A key of 0 means that the line has not been numbered yet. It cannot be posted and is
    // skipped, but a validation still has to check its accounts, so there it borrows the key of
    // the reading.
    if (l.Chave == 0) {
      if (!prValidando) continue;
      l.Chave = CampoInteiro(prPai, "BDCHAVE");
    }
    l.Ordem = CampoInteiro(prDao, "BDORDEMVARCFOP");
    l.Nat = CampoInteiro(prDao, "BDCODNAT");
    l.Cond = CampoInteiro(prDao, "BDCONDPGTO");
    l.Ter = CampoInteiro(prDao, "BDCODTER");
    l.SCP = CampoInteiro(prDao, "BDCODSCP");
    l.ICMS = CampoMoeda(prDao, "BDVLRICMS");
    l.ST = CampoMoeda(prDao, "BDVLRST");
    l.PIS = CampoMoeda(prDao, "BDVLRPIS");
    l.COFINS = CampoMoeda(prDao, "BDVLRCOFINS");
    // Not asked in re-accounting, where a query per line would be costly; outside a plan exchange,
    // the statement built in ReContabiliza already leaves out apportioned lines.
    const bool wRateio = !prRecontabilizando && LinhaPorRateio(l.Emp, l.Chave, l.Ordem);
    std::string wChave = std::to_string(l.Nat) + "." + std::to_string(l.Cond) + "." + std::to_string(l.Ter) + "." +
                         std::to_string(l.SCP);
    if (wRateio) wChave += "." + std::to_string(l.Ordem);
    auto it = std::find_if(wLista.begin(), wLista.end(), [&](const TListaCFOPAgrupada& g) { return g.Chave == wChave; });
    if (it == wLista.end()) {
      TListaCFOPAgrupada g;
      g.Chave = wChave;
      g.CFOP = std::to_string(l.Nat);
      g.CodEmp = l.Emp;
      g.chave = l.Chave;
      g.OrdemVarcfop = l.Ordem;
      g.CondPgto = l.Cond;
      g.CodTer = l.Ter;
      // One lookup per group is enough, because the SCP code is part of the group's key.
      g.CodEmpSCP = GetCodEmpSCP(l.SCP, l.Emp);
      if (!prRecontabilizando) {
        g.CodObs = prDao->FindField("BDCODOBS") ? prDao->FN("BDCODOBS").AsVariant() : Variant();
        g.Observacao = CampoTexto(prDao, "BDOBSERVACAO");
        g.OnlinePorRateio = wRateio;
      }
      g.ValorLiquido = CampoMoeda(prDao, "BDVLRCONTAB");
      g.ValorICMS = l.ICMS;
      g.ValorICMSST = l.ST;
      g.ValorPIS = l.PIS;
      g.ValorCofins = l.COFINS;
      // The first group created takes the whole discount, and zeroing the caller's variable keeps
      // the next ones from taking it again. With a discount of 10.00 and groups of 100.00 and
      // 50.00, the first holds 10.00 and the second 0.
      g.ValorDesconto = prDesconto;
      prDesconto = Currency();
      g.TemListaCC = prCC != nullptr;
      // Done before the loop moves on, since in re-accounting the participant's texts are read
      // from this very row.
      CarregaTerceiro(l.Ter, prDao, prRecontabilizando);
      wLista.push_back(std::move(g));
      l.Grupo = wLista.size() - 1;
    } else {
      it->ValorLiquido += CampoMoeda(prDao, "BDVLRCONTAB");
      it->ValorICMS += l.ICMS;
      it->ValorICMSST += l.ST;
      it->ValorPIS += l.PIS;
      it->ValorCofins += l.COFINS;
      if (!prRecontabilizando && !it->OnlinePorRateio) it->OnlinePorRateio = wRateio;
      // The iterator is turned into a position while it is still valid; the next new group may
      // move the vector's storage.
      l.Grupo = static_cast<size_t>(it - wLista.begin());
    }
    wLinhas.push_back(l);
  }
  // Cost-centre shares of the groups: every split row of a line of the group.
  if (!prCC || FRecontabilizando || prCC->Linhas().empty()) return;
  for (const TOKA_EMP_TMOVCCPADRAO& cc : prCC->Linhas()) {
    const int e = cc.BDCODEMP, k = cc.BDCHAVE, o = cc.BDORDEM;
    // A split row is matched to its line by company, reading and order. Rows of lines that were
    // not grouped, such as unnumbered ones skipped above, find no match and are left out.
    auto lt = std::find_if(wLinhas.begin(), wLinhas.end(),
                           [&](const TLinhaLida& l) { return l.Emp == e && l.Chave == k && l.Ordem == o; });
    if (lt == wLinhas.end()) continue;
    TListaCFOPAgrupada& g = wLista[lt->Grupo];
    const int wCentro = cc.BDCODCENTRO, wTipo = cc.BDCODTPCC;
    // Shares of one centre and centre type are added up within the group, even when they come from
    // different lines of it.
    const std::string wChaveCC = std::to_string(e) + "." + std::to_string(k) + "." + std::to_string(wCentro) + "." +
                                 std::to_string(wTipo) + "." + std::to_string(g.CodEmpSCP);
    auto ct = std::find_if(g.ListaCCRedZ.begin(), g.ListaCCRedZ.end(),
                           [&](const TListaCCRedZ& c) { return c.Chave == wChaveCC; });
    if (ct == g.ListaCCRedZ.end()) {
      TListaCCRedZ c;
      c.Chave = wChaveCC;
      c.CodEmp = e;
      c.Chave_ = k;
      c.CodCentro = wCentro;
      c.CodTPCC = wTipo;
      c.CodEmpSCP = g.CodEmpSCP;
      g.ListaCCRedZ.push_back(c);
      // push_back may have invalidated ct, so it is set again on the element just added before the
      // sums below use it.
      ct = g.ListaCCRedZ.end() - 1;
    }
    const Currency p = cc.BDPERCENTUAL;
    // Share of a tax by the split's percentage, rounded to cents: 30 percent of an ICMS of 18.00
    // gives 5.40. The base needs no such sum, as the split row stores its own value.
    auto parte = [&](Currency v) { return RoundCurrency(p * v / Currency(100), 2); };
    ct->ValorBase += cc.BDVALOR;
    ct->ValorICMS += parte(lt->ICMS);
    ct->ValorICMSST += parte(lt->ST);
    ct->ValorPIS += parte(lt->PIS);
    ct->ValorCofins += parte(lt->COFINS);
  }
}

// ---- account configurations ------------------------------------------------------------------------

TConf_Online_Lista TOKA_EMP_TREDZVARCFOPMGR::GetContasNatureza(TTipoOnlineNat prTipoNat,
                                                               TDateTime prDataLancamento) {
  // Looks up the accounts of a nature for one kind of posting. The formula is built from the kind,
  // the payment condition and the nature in parentheses, so FnatAtual must already hold the
  // nature. The condition comes from the current group, or from the current row when there is
  // none.
  const TListaCFOPAgrupada* g = GrupoAtual();
  const int wCond = g ? g->CondPgto : (Active() && !IsEmpty() ? GetCONDPGTO() : 0);
  const std::string wFormula = TFormulasNatDemDocOnline::GetFormulasNatOnline(prTipoNat, wCond) + "(" + FnatAtual + ")";
  TConf_Online_Lista c;
  // Both formula fields are filled before the search, so that a configuration without accounts can
  // still be named in the message of AddInconsistencia.
  c.wFormula = wFormula;
  c.wFormulaBusca = wFormula;
  const int wPlano = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : FPlanoOnline;
  // The search uses the month of the posting date, not today's, so that an old reading is posted
  // with the accounts in force at its time.
  ProcuraContaOnline(Conexao(), wPlano, wFormula, DateToRef(prDataLancamento), c);
  return c;
}

// Serves the net value, ICMS, ICMS-ST and discount kinds. Other numbers, including the PIS and
// COFINS kinds of the account check, give an empty configuration without accounts; those two taxes
// call GetContasNatureza directly.
TConf_Online_Lista TOKA_EMP_TREDZVARCFOPMGR::GetContas(int prTipoLan, TDateTime prDataLancamento) {
  switch (prTipoLan) {
    case 0: return GetContasNatureza(ttoLan, prDataLancamento);
    case 1: return GetContasNatureza(ttoICMS, prDataLancamento);
    case 5: return GetContasNatureza(ttoICMSST, prDataLancamento);
    // The discount has one formula for the whole plan, independent of nature and payment
    // condition.
    case 9: {
      TConf_Online_Lista c;
      c.wFormula = c.wFormulaBusca = "REDZDESC";
      const int wPlano = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : FPlanoOnline;
      ProcuraContaOnline(Conexao(), wPlano, "REDZDESC", DateToRef(prDataLancamento), c);
      return c;
    }
    default: return TConf_Online_Lista();
  }
}

// Gives the reading and line to which an import message refers. For a group the order is that of
// its first line, because the group stands for several.
std::string TOKA_EMP_TREDZVARCFOPMGR::PrefixoImportacao() {
  const TListaCFOPAgrupada* g = GrupoAtual();
  const int k = g ? g->chave : GetCHAVE();
  const int o = g ? g->OrdemVarcfop : GetORDEMVARCFOP();
  return "Redução Z chave: " + NumeroMensagemRedZ(k) + ", Lançamento de várias CFOP´s da ordem: " +
         NumeroMensagemRedZ(o) + ": ";
}

// Checks the accounts found for one posting. With at least one account the accounting object
// decides whether it can be posted to at the reading's date; with none, a message names the
// missing configuration. Nothing is checked while FContabilizaCFOP is off.
void TOKA_EMP_TREDZVARCFOPMGR::AddInconsistencia(int prTipo, const TConf_Online_Lista& prLista) {
  if (!FContabilizaCFOP) return;
  const TListaCFOPAgrupada* g = GrupoAtual();
  const int wEmp = g ? g->CodEmp : GetCODEMP();
  // One side is enough, since a configuration may carry just a debit or just a credit account.
  if (prLista.wDebitoProv > 0 || prLista.wCreditoProv > 0) {
    if (TContabilizacaoMGR* c = GetContabilizacao())
      c->ContaPodeContabilizar(wEmp, prLista.wDebitoProv, prLista.wCreditoProv, FDataRedZ, "frLancamentoReducaoZ",
                               FInconsistencias);
    return;
  }
  if (!FInconsistencias) return;
  // Indexed by the account-check kind, so the order matters: 2 is PIS, 4 is COFINS and 5 is ICMS
  // ST. Kind 3 has no text, and a kind outside 0 to 5 also gives an empty one.
  static const char* const cTipos[] = {"valor contábil", "ICMS", "PIS", "", "COFINS", "ICMS ST"};
  const char* wTipo = prTipo >= 0 && prTipo <= 5 ? cTipos[prTipo] : "";
  std::string m = "Conta(s) do " + std::string(wTipo) + " (fórmula " + prLista.wFormulaBusca +
                  ") não informada(s) para configuração do plano on-line da empresa";
  if (FTypePost == tpIntegracao) m = PrefixoImportacao() + m;
  FInconsistencias->Add_Erro_Contabil(m, FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : FPlanoOnline,
                                      prLista.wClassifBusca);
}

// Answers for a company and month, with company 0 meaning that of the current line. The last
// answer is kept, so consecutive groups of one reading share a single query; FQtdConsultasGuia
// counts the queries made.
bool TOKA_EMP_TREDZVARCFOPMGR::ContabilizaGuiaSN(int prEmp, int prRef) {
  if (prEmp == 0) prEmp = GetCODEMP();
  if (prEmp == FEmpAnt && prRef == FRefAnt) return FGuiaAnt;
  FEmpAnt = prEmp;
  FRefAnt = prRef;
  ++FQtdConsultasGuia;
  const auto l = Conexao().ConsultaSQL(
      " SELECT EMP.BDCONTABGUIAMUN, EMP.BDCODENQFED, CONF.BDTIPOINTICMS FROM (SELECT FED.BDCONTABGUIAMUN, "
      "EMPREF.BDCODPLANOONLINE, ENQ.BDCODENQFED FROM (SELECT FIRST 1 EMPREF.BDCODEMP, EMPREF.BDREFEMP, "
      "EMPREF.BDCODPLANOONLINE FROM TEMPRESAS_REF EMPREF WHERE EMPREF.BDCODEMP = " +
      std::to_string(prEmp) + " AND EMPREF.BDREFEMP <= " + std::to_string(prRef) +
      " ORDER BY EMPREF.BDREFEMP DESC) EMPREF LEFT JOIN OKA_BASE_TEMPPARFED FED ON (FED.BDCODEMP = EMPREF.BDCODEMP "
      "AND FED.BDREFEMP = EMPREF.BDREFEMP) LEFT JOIN TENQFED ENQ ON (ENQ.BDCODEMP = EMPREF.BDCODEMP AND "
      "ENQ.BDREFEMP = EMPREF.BDREFEMP)) EMP LEFT JOIN TPLANO_CONF_ONLINE CONF ON (CONF.BDCODPLANOONLINE = "
      "EMP.BDCODPLANOONLINE) ");
  // All three conditions must hold on the row found. The joined columns may be null and then count
  // as 0: a missing framework code passes the test against 3, and a plan without configuration
  // passes the ICMS test. No row at all gives false.
  FGuiaAnt = !l.empty() && Verdadeiro(l[0][0]) && Int(l[0][1]) != 3 && Int(l[0][2]) == 0;
  return FGuiaAnt;
}

// Builds the row that ties a posting to the reading's line. BDCHAVECFOP is the reading's key,
// while BDCHAVE is the posting's key, unknown at this point and therefore left as the "<GetChave>"
// mark. For a group, the order is that of its first line.
std::string TOKA_EMP_TREDZVARCFOPMGR::GetInsertLanTabIntermediariaOnline(const TConf_Online_Lista& prLista,
                                                                         bool prContSCP) {
  int k, o, e, nab;
  if (const TListaCFOPAgrupada* g = GrupoAtual()) {
    k = g->chave;
    o = g->OrdemVarcfop;
    e = g->CodEmp;
    // The postings of an SCP's share are made in its company; the others in the company itself.
    nab = prContSCP && g->CodEmpSCP > 0 ? g->CodEmpSCP : e;
  } else {
    k = GetCHAVE();
    o = GetORDEMVARCFOP();
    e = GetCODEMP();
    // Row-by-row re-accounting posts in the company itself, so the SCP lookup is skipped and the
    // link names that same company.
    const int s = FLinhaALinha ? 0 : GetCodEmpSCP(CampoInteiro(this, "BDCODSCP"), e);
    nab = prContSCP && s > 0 ? s : e;
  }
  return "Insert into TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP,BDORDEMVARCFOP,BDCODEMP,BDCHAVE,bdFORMULA,BDCODEMPNAB) "
         "values (" +
         std::to_string(k) + "," + std::to_string(o) + "," + std::to_string(e) + ",<GetChave>," +
         QuotedStr(prLista.wFormulaBusca) + "," + std::to_string(nab) + ")";
}

// ---- postings of a save and of a re-accounting -----------------------------------------------------

void TOKA_EMP_TREDZVARCFOPMGR::SetDadosCC(int prChaveLan, int prEmpresa, bool prDebito, bool prCredito,
                                          int prCampo) {
  // Writes the cost-centre rows of a posting just added. It needs a current group with shares and
  // does nothing in validation, in re-accounting, or when prCampo is negative, the value callers
  // pass for a posting without a split.
  TContabilizacaoMGR* wContab = GetContabilizacao();
  const TListaCFOPAgrupada* g = GrupoAtual();
  if (!wContab || !g || g->ListaCCRedZ.empty() || FValidandoLancamento || FRecontabilizando || prCampo < 0) return;
  for (const char wLado : {'D', 'C'}) {
    if ((wLado == 'D' && !prDebito) || (wLado == 'C' && !prCredito)) continue;
    // Numbering starts again at 1 for each side, so a posting with both accounts gets two sets of
    // rows, one marked D and one marked C.
    int wOrdem = 0;
    for (const TListaCCRedZ& c : g->ListaCCRedZ) {
      // prCampo chooses the amount to split: 0 base, 1 ICMS, 2 ICMS-ST, 3 PIS and any higher
      // number COFINS. It must agree with the CampoCC column of the tax table in
      // ExecutaContabilizacao.
      const Currency v = prCampo == 0   ? c.ValorBase
                         : prCampo == 1 ? c.ValorICMS
                         : prCampo == 2 ? c.ValorICMSST
                         : prCampo == 3 ? c.ValorPIS
                                        : c.ValorCofins;
      // A centre without a share in this amount is skipped before the counter advances, so the
      // order numbers have no gaps.
      if (v <= Currency()) continue;
      // The amount is written with a point as decimal separator, as SQL requires, whatever the
      // regional settings are.
      wContab->AddInsert_Adicional(
          "insert into QNAB_EMPRESAS_TLANCC (BDCODEMP, BDCHAVE, BDORDEM, BDCODCENTRO, BDDEBCRED, BDVALOR) values (" +
          std::to_string(prEmpresa) + ", " + std::to_string(prChaveLan) + ", " + std::to_string(++wOrdem) + ", " +
          std::to_string(c.CodCentro) + ", '" + std::string(1, wLado) + "', " + v.ToFixed(2, '.') + ")");
    }
  }
}

// Queues one posting with its link row and then its cost centres. It leaves silently in
// validation, without an accounting object, or when the value is zero or negative. A positive
// prEmpresaSCP moves the posting to that company; prContSCP must agree with it, so that the link
// names the same company.
void TOKA_EMP_TREDZVARCFOPMGR::AddLancamentoContab(const TConf_Online_Lista& prLista, TDCRedZ prDC, Currency prValor,
                                                   TTipoHistVinc /*prTipo*/, int prEmpresaSCP, bool prContSCP,
                                                   int prCampoCC, int prTerD, int prTerC) {
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wContab || FValidandoLancamento || prValor <= Currency()) return;
  const TListaCFOPAgrupada* g = GrupoAtual();
  const int wEmp = g ? g->CodEmp : GetCODEMP();
  TLancamentoOnline L;
  L.Empresa = prEmpresaSCP > 0 ? prEmpresaSCP : wEmp;
  // A one-sided posting blanks the other account. With dcrCredito the debit is 0 even if the
  // configuration has one, which lets a discounted sale be split into one credit and two debits.
  L.Debito = prDC == dcrCredito ? 0 : prLista.wDebitoProv;
  L.Credito = prDC == dcrDebito ? 0 : prLista.wCreditoProv;
  // A configuration without accounts was reported by the account check; nothing to post on.
  if (L.Debito <= 0 && L.Credito <= 0) return;
  L.CodPlaPadrao = FCodPlaPadrao;
  L.CodHist = FCodTpHi;
  L.Historico = prLista.wHistoricoProv;
  L.Complemento = GetComplementoHistorico(FArrayComp, prLista.wCompHistProv);
  L.Data = FDataRedZ;
  L.Valor = prValor;
  L.Documento = std::to_string(FCFFIM);
  // A participant is kept only on a side that has an account. The caller has already set it to 0
  // where the account does not ask for participants.
  L.TerceiroDebito = L.Debito > 0 ? prTerD : 0;
  L.TerceiroCredito = L.Credito > 0 ? prTerC : 0;
  L.Transacao = FTransacaoAtual;
  L.Usuario = WP_CODIGOUSUARIO();
  // The link statement goes along with the posting, so that its "<GetChave>" mark can take the
  // posting's key. The returned key is then needed for the cost-centre rows.
  const int wChave = wContab->AddLancamento(L, GetInsertLanTabIntermediariaOnline(prLista, prContSCP));
  // Row-by-row re-accounting has no groups and hence no cost-centre shares to write.
  if (FLinhaALinha) return;
  FChaveSeqQNAB = wChave;
  SetDadosCC(wChave, L.Empresa, L.Debito > 0, L.Credito > 0, prCampoCC);
  FChaveSeqQNAB = wChave + 1;
}

// Runs over the groups of a reading and either checks their accounts or posts them, depending on
// FValidandoLancamento. A list that is already there is reused. Re-accounting needs this: its
// validation call builds the groups and moves the dataset on, and the posting call then works from
// the same groups.
void TOKA_EMP_TREDZVARCFOPMGR::ExecutaContabilizacao(TDAOFactory* prDao, bool prRecontabilizando) {
  FTemDesconto = false;
  // A group with key 0 comes from a validation made before the reading had its number. Such a list
  // is dropped and read again, otherwise the links would point to reading 0.
  if (FListaCFOPAgrupada && std::any_of(FListaCFOPAgrupada->begin(), FListaCFOPAgrupada->end(),
                                        [](const TListaCFOPAgrupada& g) { return g.chave == 0; }))
    FListaCFOPAgrupada.reset();
  if (!FListaCFOPAgrupada) {
    // The grouping zeroes the variable it is given, so it gets a copy and FDescontoRedz keeps the
    // reading's discount.
    Currency wDesconto = FDescontoRedz;
    PreencheListaCFOP(wDesconto, prDao, prRecontabilizando, FOKA_EMP_TMOVCCPADRAO, FOKA_EMP_TMOVRATPADRAO, Pai(),
                      FValidandoLancamento);
  }
  FChaveSeqQNAB = 1;
  // Decides how long the groups live. Outside re-accounting they are released unless the posting
  // is manual. In re-accounting they survive a validation, for the posting call that follows,
  // except in a plan exchange. The index goes back to -1 in either case, so that later calls of
  // GrupoAtual do not return a leftover group.
  auto wLibera = [&] {
    if (!prRecontabilizando) {
      if (!FLancamentoManual) FListaCFOPAgrupada.reset();
    } else if (FPlanoTrocaGlobal || !FValidandoLancamento) {
      FListaCFOPAgrupada.reset();
    }
    FIndListaCFOP = -1;
  };
  try {
    const int wRef = DateToRef(FDataRedZ);
    for (size_t i = 0; FListaCFOPAgrupada && i < FListaCFOPAgrupada->size(); ++i) {
      FIndListaCFOP = static_cast<int>(i);
      TListaCFOPAgrupada& g = (*FListaCFOPAgrupada)[i];
      FnatAtual = g.CFOP;
      FCONDPGTO = g.CondPgto;
      FCODTER = g.CodTer;
      // Postings with the same company and reading get the same transaction text. Reading 1234 of
      // company 1 gives "1.1234", and its groups of an SCP posted in company 9 give "9.1234".
      FTransacaoAtual = std::to_string(g.CodEmpSCP > 0 ? g.CodEmpSCP : g.CodEmp) + "." + std::to_string(g.chave);
      // The company's switches and plan at the reading's month, when not given.
      if (!FTipoIntImp || FEmpTipoInt != g.CodEmp || (FRefTipoInt != wRef && FRefTipoInt != 0))
        SetParametrosOnlineEmpresa(g.CodEmp, wRef);
      // A company without an on-line plan keeps no on-line accounting.
      if (FTipoIntImp->FCODPLANOONLINE <= 0) continue;
      CarregaDadosPlano(g.CodEmp, wRef);
      // In re-accounting the reading changes from call to call, so its date and coupons are read
      // again; a save did this in OnLine already.
      if (prRecontabilizando) SetValoresCompHistorico();
      SetArrayComplementoHistorico();
      const TDateTime d = FDataRedZ;
      const TTipoIntImp& t = *FTipoIntImp;
      // An apportioned group leaves its net value to the apportionment, but its taxes are still
      // posted by the table below.
      if (!g.OnlinePorRateio && g.ValorLiquido > Currency()) {
        TConf_Online_Lista wDesc;
        if (!FValidandoLancamento) {
          wDesc = GetContas(9, d);
          // The discount is shown apart only if the plan has a debit account for it. Otherwise the
          // group is posted by its net value alone and the discount leaves no trace in the
          // accounts.
          FTemDesconto = wDesc.wDebitoProv >= 1 && g.ValorDesconto > Currency();
        }
        const TConf_Online_Lista c = GetContas(0, d);
        AddInconsistencia(0, c);
        // The participant goes with a side only where the configuration marks that account as
        // taking one.
        const int wTerD = c.wContaPartD > 0 ? g.CodTer : 0;
        const int wTerC = c.wContaPartC > 0 ? g.CodTer : 0;
        if (FContabilizaCFOP && !FValidandoLancamento) {
          // Gross credit against two debits: a group of 100.00 with a discount of 10.00 credits
          // 110.00, debits 100.00 and debits the discount account 10.00, so both sides total
          // 110.00. The credit carries the cost centres (field 0); the two debits pass -1 and get
          // none.
          if (FTemDesconto) {
            AddLancamentoContab(c, dcrCredito, g.ValorLiquido + g.ValorDesconto, thvLancRedZ_ValCont, g.CodEmpSCP,
                                true, 0, wTerD, wTerC);
            AddLancamentoContab(c, dcrDebito, g.ValorLiquido, thvLancRedZ_ValCont, g.CodEmpSCP, true, -1, wTerD,
                                wTerC);
            AddLancamentoContab(wDesc, dcrDebito, g.ValorDesconto, thvLancRedZ_ValCont, g.CodEmpSCP, true, -1,
                                wDesc.wContaPartD > 0 ? g.CodTer : 0, wDesc.wContaPartC > 0 ? g.CodTer : 0);
          } else {
            AddLancamentoContab(c, dcrAmbos, g.ValorLiquido, thvLancRedZ_ValCont, g.CodEmpSCP, true, 0, wTerD, wTerC);
          }
        }
      }
      struct TImposto {
        Currency Valor;
        bool Posta;
        int Tipo;  // account-check kind
        TTipoOnlineNat Nat;
        TTipoHistVinc Hist;
        // ICMS and ICMS-ST are posted in the company itself, PIS and COFINS in the SCP's company
        // when the group has one. The flag drives both the company of the posting and the one
        // named in its link.
        bool SCP;
        int CampoCC;
      };
      // One row per tax with its condition for posting. A tax is posted here when its value is
      // positive and its switch is 0; ICMS alone has a second way in, through ContabilizaGuiaSN,
      // which is not queried when the value is zero or the switch already allows it.
      const TImposto wImpostos[] = {
          {g.ValorICMS, g.ValorICMS > Currency() && (t.FTIPOINTICMS == 0 || ContabilizaGuiaSN(g.CodEmp, wRef)), 1,
           ttoICMS, thvLancRedZ_ICMS, false, 1},
          {g.ValorICMSST, g.ValorICMSST > Currency() && t.FTIPOINTICMS == 0, 5, ttoICMSST, thvLancRedZ_ICMSST, false,
           2},
          {g.ValorPIS, g.ValorPIS > Currency() && t.FTIPOINTPIS == 0, 2, ttoPIS, thvLancRedZ_PIS, true, 3},
          {g.ValorCofins, g.ValorCofins > Currency() && t.FTIPOINTCOFINS == 0, 4, ttoCOFINS, thvLancRedZ_Cofins, true,
           4}};
      for (const TImposto& x : wImpostos) {
        if (!x.Posta) continue;
        const TConf_Online_Lista c = GetContasNatureza(x.Nat, d);
        AddInconsistencia(x.Tipo, c);
        // In validation the account check above is the whole result for the tax.
        if (FValidandoLancamento) continue;
        AddLancamentoContab(c, dcrAmbos, x.Valor, x.Hist, x.SCP ? g.CodEmpSCP : 0, x.SCP, x.CampoCC,
                            c.wContaPartD > 0 ? g.CodTer : 0, c.wContaPartC > 0 ? g.CodTer : 0);
      }
      SetLimpaArrayComplemento();
    }
    if (!FValidandoLancamento) {
      // The E115 values depend on the lines, not on the groups, so they are produced once after
      // all groups. Neither a validation nor a re-accounting writes them.
      if (!prRecontabilizando) LancaAjusteSpedE115Leitura();
      SetLimpaArrayComplemento();
    }
  } catch (...) {
    // After a failure the groups and the index are released just as on success, so the next save
    // does not start from a half-processed list.
    wLibera();
    if (!FValidandoLancamento) SetLimpaArrayComplemento();
    throw;
  }
  wLibera();
}

// Gives the current line's data to the apportionment manager and then starts its preparation.
// Without loaded switches, default ones are used. Nothing happens without a manager or a current
// line.
void TOKA_EMP_TREDZVARCFOPMGR::SetDadosRateioOnline(TComponent* /*prSQL*/, bool prValorTela) {
  TOKA_EMP_TMOVRATREDZVARCFOPMGR* r = FOKA_EMP_TMOVRATPADRAO;
  if (!r || !Active() || IsEmpty()) return;
  const TTipoIntImp t = FTipoIntImp ? *FTipoIntImp : TTipoIntImp();
  r->SetTipoApuracaoRet(t.FTIPOINTRETPCC);
  r->SetTipoApuracaoRetIR(t.FTIPOINTRETIR);
  r->SetEntrada(GetCODEMP(), GetCHAVE(), GetORDEMVARCFOP(), GetCODNAT(), GetCONDPGTO());
  // The screen's accounting value when asked and given (a text of the edit that is no number counts
  // as none), else the line's.
  Currency wValor = CampoMoeda(this, "BDVLRCONTAB");
  Currency wTela;
  if (prValorTela && FVlrContab &&
      Currency::TryParse(Trim(FVlrContab->Text()), wTela))
    wValor = wTela;
  r->SetValores(wValor, Currency());
  r->SetParticipante(GetCODTER());
  r->SetDataLan(FDataRedZ);
  // Stays last: the switches, key, values, participant and date set above describe the line being
  // prepared.
  r->GetPreRateio(FValidandoLancamento);
}

// Clears what an earlier save of the reading left, in the same queue as the new postings. It needs
// a current line for the company and key.
void TOKA_EMP_TREDZVARCFOPMGR::DeleteOnlineAlteracao() {
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wContab || !Active() || IsEmpty()) return;
  const int e = GetCODEMP(), k = GetCHAVE();
  // The statements of the apportionment may end in a semicolon; it is removed because the queue
  // takes single statements without one.
  if (FShowScreen && FOKA_EMP_TMOVRATPADRAO)
    for (const std::string& s : FOKA_EMP_TMOVRATPADRAO->GetSQLDeletaTolOnline(e, k))
      wContab->AddInsert_Adicional(s.substr(0, s.size() - (!s.empty() && s.back() == ';' ? 1 : 0)));
  // The reading's previous postings go, so that a save again replaces them instead of adding a
  // second set: those of an SCP's share live in the SCP's company (BDCODEMPNAB), the others go
  // with their links (the link table's delete trigger).
  const std::string wLinks = " FROM TOL_OKA_EMP_TREDZVARCFOP t WHERE t.BDCODEMP = " + std::to_string(e) +
                             " AND t.BDCHAVECFOP = " + std::to_string(k) +
                             " AND t.BDCODEMPNAB <> t.BDCODEMP AND t.BDCHAVE = x.";
  // Cost centres, account updates and postings of the SCP's company are found through the link
  // rows. If company 1 has a link to posting 50 in company 9, the rows of posting 50 in company 9
  // are removed. These three statements must come before the links are deleted, as EXISTS would
  // find nothing afterwards.
  wContab->AddInsert_Adicional("DELETE FROM QNAB_EMPRESAS_TLANCC x WHERE EXISTS (SELECT 1" + wLinks +
                               "BDCHAVE AND t.BDCODEMPNAB = x.BDCODEMP)");
  wContab->AddInsert_Adicional("DELETE FROM TOL_UPDATE_CONTA x WHERE EXISTS (SELECT 1" + wLinks +
                               "BDCHAVELAN AND t.BDCODEMPNAB = x.BDCODEMP)");
  wContab->AddInsert_Adicional("DELETE FROM QNAB_EMPRESAS_TLAN x WHERE EXISTS (SELECT 1" + wLinks +
                               "BDCHAVE AND t.BDCODEMPNAB = x.BDCODEMP)");
  // Last of the group, since the statements above search this table. It matches all links of the
  // reading, without looking at the posting's company.
  wContab->AddInsert_Adicional("DELETE FROM TOL_OKA_EMP_TREDZVARCFOP WHERE BDCODEMP = " + std::to_string(e) +
                               " AND BDCHAVECFOP = " + std::to_string(k));
}

// Entry point during a save. Without a bound grid it reports success and posts nothing. With one
// it loads the reading, prepares the apportionment, removes the earlier postings and queues the
// new ones; an error releases the grid and is passed on.
bool TOKA_EMP_TREDZVARCFOPMGR::OnLine() {
  if (!TOKA_EMP_TREDZVARCFOP::OnLine()) return false;
  if (!ContabilizaLancamento()) return true;
  // The save posts the whole grid once; unbound, the later rows of the same save post nothing.
  TDAOFactory* wGrid = FGridCadMemory;
  try {
    pCarregaDaoCadCC();
    // Runs before the apportionment and the deletion because it sets FDataRedZ, which the
    // apportionment takes as its posting date just below.
    SetValoresCompHistorico();
    if (FOKA_EMP_TMOVRATPADRAO && Active() && !IsEmpty()) {
      FOKA_EMP_TMOVRATPADRAO->SetbdChave(GetCHAVE());
      if (!FValidandoLancamento && !FDataRedZ.IsEmpty()) FOKA_EMP_TMOVRATPADRAO->SetDataLan(FDataRedZ);
    }
    SetDadosRateioOnline(this, true);
    // Queued ahead of the new postings. The deletion selects links by company and reading alone,
    // so placed after them it would also match the links just written.
    if (!FValidandoLancamento) DeleteOnlineAlteracao();
    ExecutaContabilizacao(wGrid, false);
  } catch (...) {
    // The grid is unbound on failure too, so that a later save must bind it again. A validation
    // keeps it bound, because the save that follows still has to post.
    if (!FValidandoLancamento) FGridCadMemory = nullptr;
    throw;
  }
  if (!FValidandoLancamento) FGridCadMemory = nullptr;
  return true;
}

// ---- accounting of imported readings ------------------------------------------------------------------

void TOKA_EMP_TREDZVARCFOPMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  // Resets the state that GetInsertsOnline and ADDOnlineRedZ carry from line to line. Provisional
  // posting keys start at 0 here and grow by one per staged posting.
  TOKA_EMP_TREDZVARCFOP::GetInicioProcessoInconsistencia(prLista);
  FInconsistencias = prLista;
  // The postings of an import start afresh (keys, readings, transactions), whatever the table.
  FChaveRedZ = 0;
  FChaveRedZAnt = 0;
  FChaveSeqQNAB = 0;
  FQtdTransacoes = 0;
  // Switches are read again for a new import, so a configuration changed since the last one takes
  // effect.
  FListaTipoIntImpPorReferencia.clear();
  FTipoIntImp.reset();
  FEmpTipoInt = FRefTipoInt = -1;
}

// Produces the E115 values of the current line. The presence of the import's link manager decides
// the mode: with it values are staged in the datasets, without it statements go to the accounting
// object, which must then exist.
void TOKA_EMP_TREDZVARCFOPMGR::LancaAjusteSpedE115() {
  if (FValidandoLancamento || !Active() || IsEmpty() || Eof()) return;
  const bool wImportacao = FTOL_OKA_EMP_TREDZE115DAO != nullptr;
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wImportacao && !wContab) return;
  // The import's link manager, else one for this call only.
  std::unique_ptr<TTOL_OKA_EMP_TREDZE115MGR> wTemporario;
  TTOL_OKA_EMP_TREDZE115MGR* wLink = FTOL_OKA_EMP_TREDZE115DAO;
  if (!wLink) {
    wTemporario.reset(TTOL_OKA_EMP_TREDZE115MGR::CreateMgr(nullptr, false, false));
    wLink = wTemporario.get();
  }
  // Saved on the screen: the values generated earlier for the line go with the new posting.
  if (!wImportacao) wLink->ExecutaDeleteLancamentosE115(this, wContab, GetORDEMVARCFOP(), GetCHAVE(), GetCODEMP());
  TCustomEdit* wEdit = FCODEMP_MGR;
  // The lookup of actions takes the company from an edit control. When no screen gave one, or it
  // is blank, a hidden edit owned by this manager is created once and filled with the line's
  // company each time.
  if (!wEdit || Trim(wEdit->Text()).empty()) {
    if (!FEditEmpresaE115) FEditEmpresaE115 = new TEdit(this);
    FEditEmpresaE115->SetText(std::to_string(GetCODEMP()));
    wEdit = FEditEmpresaE115;
  }
  // Loads the actions on first use and looks for those of this line. The code below needs the list
  // standing on the first matching action, whose state and nature become the limits of the loop.
  if (!wLink->ExisteAcaoE115(this, FOKA_BASE_TACOESIMPE115DAO, wEdit)) return;
  TOKA_BASE_TACOESIMPE115MGR* a = FOKA_BASE_TACOESIMPE115DAO;
  const int wUF = a->GetCODUF(), wNat = a->GetCODNAT();
  std::string wNumDoc;
  TDateTime wData = FDataRedZ;
  if (TDAOFactory* p = Pai()) {
    if (TField* f = p->FindField("BDNUMCUPINI")) wNumDoc = Trim(f->AsString());
    if (TField* f = p->FindField("BDDATAREDZ")) wData = f->AsDateTime();
  }
  // The first coupon of the reading serves as document number; if the reading is absent or has
  // none, the value kept in FCFINI is used.
  if (wNumDoc.empty()) wNumDoc = std::to_string(FCFINI);
  // Walks the block of actions with the same state and nature and stops at the first row that
  // differs.
  for (; !a->Eof() && a->GetCODUF() == wUF && a->GetCODNAT() == wNat; a->Next()) {
    if (wImportacao)
      wLink->ExecutaInsertsImportacaoE115(this, FOKA_EMP_TAJUICMSE115DAO, a);
    else
      wLink->ExecutaInsertsLancamentosE115(this, a, wNumDoc, DateToRef(wData), wContab);
  }
}

// Repeats the E115 step for the lines of the current reading. The company and key are taken before
// the walk, since moving through the dataset changes what GetCODEMP and GetCHAVE return.
void TOKA_EMP_TREDZVARCFOPMGR::LancaAjusteSpedE115Leitura() {
  if (FValidandoLancamento || !Active() || IsEmpty()) return;
  const int wPos = GetRecNo();
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  for (First(); !Eof(); Next())
    if (GetCODEMP() == wEmp && GetCHAVE() == wChave) LancaAjusteSpedE115();
  // Puts the dataset back on the caller's row.
  if (wPos > 0) SetRecNo(wPos);
}

// Called for a line, it accounts the whole reading of that line. It loads the month's switches,
// groups the reading's lines without the SCP, stages the E115 values outside validation and leaves
// the postings to SetOnlineRedZ.
void TOKA_EMP_TREDZVARCFOPMGR::GetInsertsOnline() {
  if (!Active() || IsEmpty()) return;
  TDAOFactory* p = Pai();
  TContabilizacaoMGR* wContab = GetContabilizacao();
  const int wEmp = GetCODEMP();
  const int wChave = GetCHAVE();
  TDateTime wData = FDataRedZ;
  if (p && p->FindField("BDDATAREDZ")) {
    wData = CampoData(p, "BDDATAREDZ");
    // A reading that may not be accounted at its date leaves here before being marked as done, and
    // nothing is staged for it.
    if (wContab && !wContab->GetPodeContabilizar(wEmp, 100, wData)) return;
  }
  // The first line of a reading does the work for all of them; for its other lines the key equals
  // FChaveRedZ and the call ends here. Only the latest reading is remembered.
  if (wChave == FChaveRedZ || wData.IsEmpty()) return;
  pCarregaDaoCadCC();
  // The company's switches at the reading's month, kept per company and month (a session may hold
  // readings of several companies and months).
  const int wRef = DateToRef(wData);
  auto it = FListaTipoIntImpPorReferencia.find({wEmp, wRef});
  if (it == FListaTipoIntImpPorReferencia.end()) {
    int wPlano = 0;
    it = FListaTipoIntImpPorReferencia.emplace(std::make_pair(wEmp, wRef), LeTipoIntImp(wEmp, wRef, wPlano)).first;
  }
  FTipoIntImp = std::make_unique<TTipoIntImp>(it->second);
  FPlanoOnline = it->second.FCODPLANOONLINE;
  FEmpTipoInt = wEmp;
  FRefTipoInt = wRef;
  // Marked before the plan test, so that a company without an on-line plan is not examined again
  // for each further line of the reading.
  FChaveRedZ = wChave;
  // A company without an on-line plan keeps no on-line accounting.
  if (FPlanoOnline <= 0) return;
  CarregaDadosPlano(wEmp, wRef);
  // Every reading starts with an empty list; groups left over from the previous one would be
  // staged twice.
  FListaCFOPAgrupada = std::make_unique<std::vector<TListaCFOPAgrupada>>();
  FIndListaCFOP = -1;
  const int wPos = GetRecNo();
  bool wPrimeira = true;
  for (First(); !Eof(); Next()) {
    // Only the lines of this reading (the manager may hold those of the whole import).
    if (GetCODEMP() != wEmp || GetCHAVE() != wChave) continue;
    // The discount belongs to the reading and not to a line. Giving it to the first line puts it
    // in the first group, and the other lines bring 0.
    const Currency wDesc = wPrimeira ? CampoMoeda(p, "BDVALDESCICMS") : Currency();
    wPrimeira = false;
    const int wNat = GetCODNAT(), wCond = GetCONDPGTO(), wTer = GetCODTER();
    // The key has no SCP part, as an import stages its postings in the reading's own company.
    // Lines that differ only in SCP are therefore summed: 100.00 and 50.00 become one group of
    // 150.00.
    const std::string k = std::to_string(wNat) + "." + std::to_string(wCond) + "." + std::to_string(wTer);
    auto& l = *FListaCFOPAgrupada;
    auto g = std::find_if(l.begin(), l.end(), [&](const TListaCFOPAgrupada& x) { return x.Chave == k; });
    if (g == l.end()) {
      TListaCFOPAgrupada n;
      n.Chave = k;
      n.CFOP = std::to_string(wNat);
      n.CodEmp = wEmp;
      n.chave = wChave;
      n.OrdemVarcfop = GetORDEMVARCFOP();
      n.CondPgto = wCond;
      n.CodTer = wTer;
      n.ValorLiquido = CampoMoeda(this, "BDVLRCONTAB");
      n.ValorICMS = CampoMoeda(this, "BDVLRICMS");
      n.ValorICMSST = CampoMoeda(this, "BDVLRST");
      n.ValorPIS = CampoMoeda(this, "BDVLRPIS");
      n.ValorCofins = CampoMoeda(this, "BDVLRCOFINS");
      n.ValorDesconto = wDesc;
      l.push_back(std::move(n));
    } else {
      g->ValorLiquido += CampoMoeda(this, "BDVLRCONTAB");
      g->ValorICMS += CampoMoeda(this, "BDVLRICMS");
      g->ValorICMSST += CampoMoeda(this, "BDVLRST");
      g->ValorPIS += CampoMoeda(this, "BDVLRPIS");
      g->ValorCofins += CampoMoeda(this, "BDVLRCOFINS");
    }
    // Must run inside the walk, because it reads the current row.
    if (!FValidandoLancamento) LancaAjusteSpedE115();
  }
  // The walk moved the dataset; the caller gets back the line it was on.
  if (wPos > 0) SetRecNo(wPos);
  SetOnlineRedZ();
}

// Turns the groups built by GetInsertsOnline into staged postings. For each group come the net
// value, with the discount apart when the plan has an account for it, and then the taxes. The
// current nature has to be set before any account search.
void TOKA_EMP_TREDZVARCFOPMGR::SetOnlineRedZ() {
  if (!FListaCFOPAgrupada) return;
  SetValoresCompHistorico();
  SetArrayComplementoHistorico();
  FTemDesconto = false;
  const TTipoIntImp t = FTipoIntImp ? *FTipoIntImp : TTipoIntImp();
  const TDateTime d = FDataRedZ;
  for (size_t i = 0; i < FListaCFOPAgrupada->size(); ++i) {
    FIndListaCFOP = static_cast<int>(i);
    const TListaCFOPAgrupada g = (*FListaCFOPAgrupada)[i];
    FnatAtual = g.CFOP;
    FCONDPGTO = g.CondPgto;
    FCODTER = g.CodTer;
    const int o = g.OrdemVarcfop;
    if (g.ValorLiquido > Currency()) {
      const TConf_Online_Lista wDesc = GetContas(9, d);
      FTemDesconto = wDesc.wDebitoProv > 0 && g.ValorDesconto > Currency();
      const TConf_Online_Lista c = GetContas(0, d);
      AddInconsistencia(0, c);
      if (FTemDesconto) {
        // The same split as in a save: for 100.00 net and 10.00 discount, a credit of 110.00 and
        // debits of 100.00 and 10.00, which keeps the transaction balanced.
        ADDOnlineRedZ(dcrCredito, c, g.ValorLiquido + g.ValorDesconto, o, thvLancRedZ_ValCont);
        ADDOnlineRedZ(dcrDebito, c, g.ValorLiquido, o, thvLancRedZ_ValCont);
        ADDOnlineRedZ(dcrDebito, wDesc, g.ValorDesconto, o, thvLancRedZ_Desconto);
      } else {
        ADDOnlineRedZ(dcrAmbos, c, g.ValorLiquido, o, thvLancRedZ_ValCont);
      }
    }
    struct TImposto {
      Currency Valor;
      bool Posta;
      int Tipo;
      TTipoOnlineNat Nat;
      TTipoHistVinc Hist;
    };
    const TImposto wImpostos[] = {
        {g.ValorICMS, t.FTIPOINTICMS == 0, 1, ttoICMS, thvLancRedZ_ICMS},
        {g.ValorICMSST, t.FTIPOINTICMS == 0, 5, ttoICMSST, thvLancRedZ_ICMSST},
        {g.ValorPIS, t.FTIPOINTPIS == 0, 2, ttoPIS, thvLancRedZ_PIS},
        {g.ValorCofins, t.FTIPOINTCOFINS == 0, 4, ttoCOFINS, thvLancRedZ_Cofins}};
    for (const TImposto& x : wImpostos) {
      // A tax is staged when its switch is 0 and its value is positive. Here the ICMS depends on
      // the switch alone.
      if (!x.Posta || x.Valor <= Currency()) continue;
      const TConf_Online_Lista c = GetContasNatureza(x.Nat, d);
      AddInconsistencia(x.Tipo, c);
      ADDOnlineRedZ(dcrAmbos, c, x.Valor, o, x.Hist);
    }
  }
  FIndListaCFOP = -1;
  SetLimpaArrayComplemento();
}

// Stages one posting, its link to the reading and, if that manager exists, its account-update row.
// The three share one provisional key, later replaced by SetChaveVarCFOPOnLineImportacao. Without
// the posting or link manager nothing is staged, as a posting without its link could not be traced
// back to the reading.
void TOKA_EMP_TREDZVARCFOPMGR::ADDOnlineRedZ(TDCRedZ prDC, const TConf_Online_Lista& prLista, Currency prValor,
                                             int prOrdem, TTipoHistVinc /*prTipo*/) {
  if (!FContabilizaCFOP) return;
  TDAOFactory* wLan = GetDAOOnline(cOnlineLancamentos);
  TDAOFactory* wVinc = GetDAOOnline(cOnlineVinculos);
  TDAOFactory* wUpd = GetDAOOnline(cOnlineUpdateConta);
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wLan || !wVinc || !wContab) return;
  const TListaCFOPAgrupada* g = GrupoAtual();
  const int wEmp = g ? g->CodEmp : GetCODEMP();
  const int wChaveRedZ = g ? g->chave : GetCHAVE();
  const int wDeb = prDC == dcrCredito ? 0 : prLista.wDebitoProv;
  const int wCred = prDC == dcrDebito ? 0 : prLista.wCreditoProv;
  // A configuration without the side's accounts was reported by the account check already.
  if (wDeb <= 0 && wCred <= 0) return;
  if (!wContab->ContaPodeContabilizar(wEmp, wDeb, wCred, FDataRedZ, "TfrLancamentoReducaoZ", FInconsistencias))
    return;
  // Each reading opens one transaction.
  if (wChaveRedZ != FChaveRedZAnt) ++FQtdTransacoes;
  // Remembering the last reading makes its postings share a number: postings of readings 7, 7 and
  // 8 get transactions 1, 1 and 2. The counter moves only for a posting that passed the checks
  // above.
  FChaveRedZAnt = wChaveRedZ;
  const int wChave = FChaveSeqQNAB;
  wLan->Append();
  wLan->FN("BDCODEMP").SetAsInteger(wEmp);
  wLan->FN("BDCHAVE").SetAsInteger(wChave);
  if (FCodPlaPadrao > 0) wLan->FN("BDCODPLAPADRAO").SetAsInteger(FCodPlaPadrao);
  // A side without an account is left unset instead of receiving 0, which is no account code.
  if (wDeb > 0) wLan->FN("BDDEBITO").SetAsInteger(wDeb);
  if (wCred > 0) wLan->FN("BDCREDITO").SetAsInteger(wCred);
  wLan->FN("BDCODUSU").SetAsInteger(WP_CODIGOUSUARIO());
  if (FCodTpHi > 0) {
    wLan->FN("BDCODHIST").SetAsInteger(FCodTpHi);
    if (prLista.wHistoricoProv > 0) wLan->FN("BDCODTPHI").SetAsInteger(prLista.wHistoricoProv);
  }
  wLan->FN("BDDATA").SetAsDateTime(FDataRedZ);
  wLan->FN("BDVALOR").SetAsCurrency(prValor);
  // The text is cut to its first 250 characters before it is stored.
  wLan->FN("BDCOMPL").SetAsString(GetComplementoHistorico(FArrayComp, prLista.wCompHistProv).substr(0, 250));
  wLan->FN("BDTIPOLAN").SetAsInteger(100);
  wLan->FN("BDDCTO").SetAsString(std::to_string(FCFFIM));
  // Provisional number and open state. Both are settled after the import, when the re-keying gives
  // the final number and marks the transaction as closed.
  wLan->FN("BDTRANSACAO").SetAsInteger(FQtdTransacoes);
  wLan->FN("BDTRANFECHADA").SetAsString("FALSE");
  const int wTer = g ? g->CodTer : GetCODTER();
  if (prLista.wContaPartD > 0) wLan->FN("BDCODTERCEIROD").SetAsInteger(wTer);
  if (prLista.wContaPartC > 0) wLan->FN("BDCODTERCEIROC").SetAsInteger(wTer);
  wLan->Post();
  wVinc->Append();
  wVinc->FN("BDCODEMP").SetAsInteger(wEmp);
  wVinc->FN("BDCHAVE").SetAsInteger(wChave);
  wVinc->FN("BDCHAVECFOP").SetAsInteger(wChaveRedZ);
  wVinc->FN("BDFORMULA").SetAsString(prLista.wFormulaBusca);
  wVinc->FN("BDORDEMVARCFOP").SetAsInteger(prOrdem);
  // Imported postings are made in the reading's own company, so both company columns of the link
  // agree.
  if (TField* f = wVinc->FindField("BDCODEMPNAB")) f->SetAsInteger(wEmp);
  wVinc->Post();
  if (wUpd) {
    wUpd->Append();
    wUpd->FN("BDCODEMP").SetAsInteger(wEmp);
    wUpd->FN("BDCHAVELAN").SetAsInteger(wChave);
    const int wPlano = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : FPlanoOnline;
    // From here on, columns are looked up first and skipped when the dataset does not have them;
    // the company and posting key above are required.
    if (TField* f = wUpd->FindField("BDCODPLANOONLINE")) f->SetAsInteger(wPlano);
    if (TField* f = wUpd->FindField("BDCHAVE")) f->SetAsInteger(prLista.wChave);
    if (TField* f = wUpd->FindField("BDCODPLAPADRAO")) f->SetAsInteger(wPlano);
    if (TField* f = wUpd->FindField("BDCODTPLA")) f->SetAsInteger(prLista.wChave);
    if (TField* f = wUpd->FindField("BDCHAVETITULO")) f->SetAsInteger(prLista.wChaveConfig);
    if (TField* f = wUpd->FindField("BDTIPOLAN")) f->SetAsInteger(0);
    if (TField* f = wUpd->FindField("BDCLASSIFBUSCA")) f->SetAsString(prLista.wClassifBusca);
    if (TField* f = wUpd->FindField("BDCLASSIFTITULO")) f->SetAsString(prLista.wClassifTitulo);
    wUpd->Post();
  }
  // Raised after the three rows are written, so that they all carry the same key.
  ++FChaveSeqQNAB;
}

// Takes back the staged postings of a line marked inconsistent, recognised by a '1' anywhere in
// its mark. The link gives the posting's key, through which the account updates and the posting
// are removed before the link itself. Returns true when at least one link was removed.
bool TOKA_EMP_TREDZVARCFOPMGR::ExcluiLancOnLineInconsistente() {
  TOKA_EMP_TREDZVARCFOP::ExcluiLancOnLineInconsistente();
  if (!Active() || IsEmpty()) return false;
  const std::string wMarca = CampoTexto(this, "BDINCONSISTENTE");
  if (wMarca.find('1') == std::string::npos) return false;
  TDAOFactory* wVinc = GetDAOOnline(cOnlineVinculos);
  TDAOFactory* wLan = GetDAOOnline(cOnlineLancamentos);
  TDAOFactory* wUpd = GetDAOOnline(cOnlineUpdateConta);
  if (!wVinc) return false;
  const Variant e(GetCODEMP()), k(GetCHAVE()), o(GetORDEMVARCFOP());
  bool wExcluiu = false;
  // The search is repeated from the start after each deletion. It ends because every round removes
  // a link or breaks out.
  while (wVinc->SearchKey("BDCODEMP;BDCHAVECFOP;BDORDEMVARCFOP", {e, k, o})) {
    // Copied before anything is deleted, since the key is needed for both searches and for finding
    // this link again.
    const Variant wChaveLan = wVinc->FN("BDCHAVE").AsVariant();
    if (wUpd)
      while (wUpd->SearchKey("BDCODEMP;BDCHAVELAN", {e, wChaveLan})) wUpd->Delete();
    if (wLan)
      while (wLan->SearchKey("BDCODEMP;BDCHAVE", {e, wChaveLan})) wLan->Delete();
    // Back on this very link before deleting it.
    if (!wVinc->SearchKey("BDCODEMP;BDCHAVECFOP;BDORDEMVARCFOP;BDCHAVE", {e, k, o, wChaveLan})) break;
    wVinc->Delete();
    wExcluiu = true;
  }
  return wExcluiu;
}

// Replaces provisional keys in an order that matters: postings get theirs first, then the links
// and account updates translate their old keys through them, and at last the transactions are
// numbered. The readings must already have their server keys, because the links also translate the
// reading's key.
void TOKA_EMP_TREDZVARCFOPMGR::SetChaveVarCFOPOnLineImportacao(TComponent* /*prOwner*/,
                                                                const std::vector<TDAOFactory*>& prListaDAO) {
  for (TDAOFactory* wRedZ : prListaDAO) {
    if (!wRedZ || UpperCase(wRedZ->Name()) != "MRC" || wRedZ->IsEmpty()) continue;
    TOKA_EMP_TREDZVARCFOPMGR* v = nullptr;
    for (TDAOFactory* a : wRedZ->GetAggregates())
      if (SameText(a->GetDataSetName(), "TBOKA_EMP_TREDZVARCFOP")) v = dynamic_cast<TOKA_EMP_TREDZVARCFOPMGR*>(a);
    if (!v) continue;
    TDAOFactory* L = v->GetDAOOnline(cOnlineLancamentos);
    TDAOFactory* V = v->GetDAOOnline(cOnlineVinculos);
    TDAOFactory* U = v->GetDAOOnline(cOnlineUpdateConta);
    TDAOFactory* E = v->GetDAOOnline(cOnlineTolE115);
    TContabilizacaoMGR* wContab = v->GetContabilizacao();
    if (!L || L->IsEmpty() || !wContab) continue;
    // No index order while keys are rewritten: the record numbers collected below must keep
    // pointing to the same rows after BDCHAVE changes.
    L->SetIndexFieldNamesProperty("");
    // Keys per company (a session may hold readings of several companies): each company's postings
    // take a block of its own, in the postings' order.
    std::map<int, std::vector<int>> wPorEmpresa;  // company -> record numbers
    for (L->First(); !L->Eof(); L->Next()) wPorEmpresa[CampoInteiro(L, "BDCODEMP")].push_back(L->GetRecNo());
    for (const auto& [wEmp, wRecs] : wPorEmpresa) {
      // Reserves as many consecutive keys as the company has postings and returns the first. With
      // 3 postings and a first key of 500, they become 500, 501 and 502.
      const int wPrimeira = wContab->GetChaveLancamento(wEmp, static_cast<int>(wRecs.size()), false);
      for (size_t i = 0; i < wRecs.size(); ++i) {
        L->SetRecNo(wRecs[i]);
        TUtilImportacao_Padrao_Treeview::SetChaveServidor(L, wPrimeira + static_cast<int>(i), "BDCHAVE");
      }
    }
    // Translates an old key into the new one registered in the given dataset. It returns false for
    // a null or unknown key, and the caller then leaves the row as it is.
    auto wNova = [](TDAOFactory* prDAO, const Variant& prAntiga, int& prNova) {
      return !prAntiga.IsNull() && prDAO->GetChaveImportacao(prAntiga.AsString(), prNova);
    };
    if (V) {
      V->SetIndexFieldNamesProperty("");
      for (V->First(); !V->Eof(); V->Next()) {
        int wLan = 0, wLeitura = 0;
        // The posting key and the reading key are translated independently, so a link is updated
        // even when only one of them changed.
        const bool a = wNova(L, V->FN("BDCHAVE").AsVariant(), wLan);
        const bool b = wNova(wRedZ, V->FN("BDCHAVECFOP").AsVariant(), wLeitura);
        if (!a && !b) continue;
        V->Edit();
        if (a) V->FN("BDCHAVE").SetAsInteger(wLan);
        if (b) V->FN("BDCHAVECFOP").SetAsInteger(wLeitura);
        V->Post();
      }
    }
    if (U) {
      U->SetIndexFieldNamesProperty("");
      for (U->First(); !U->Eof(); U->Next()) {
        int wLan = 0;
        if (!wNova(L, U->FN("BDCHAVELAN").AsVariant(), wLan)) continue;
        U->Edit();
        U->FN("BDCHAVELAN").SetAsInteger(wLan);
        U->Post();
      }
    }
    // Transactions per head office: each company's readings take consecutive numbers of its head
    // office's block.
    std::map<int, int> wMatriz;  // company -> head office
    std::map<int, std::vector<int>> wProvisorias;  // head office -> provisional numbers in order
    for (L->First(); !L->Eof(); L->Next()) {
      const int wEmp = CampoInteiro(L, "BDCODEMP");
      if (!wMatriz.count(wEmp)) {
        const int m = Int(v->Conexao().ValorSQL("Select bdCODMATRIZ from TEMPRESAS where bdCODEMP = " +
                                                std::to_string(wEmp)));
        // A company without a head office counts as its own, so its transactions take numbers from
        // its own block. The result is kept, which makes one query per company.
        wMatriz[wEmp] = m > 0 ? m : wEmp;
      }
      auto& p = wProvisorias[wMatriz[wEmp]];
      const int t = CampoInteiro(L, "BDTRANSACAO");
      // Each provisional number is listed once, in order of first appearance, because the postings
      // of a reading share one transaction and must go on sharing it.
      if (std::find(p.begin(), p.end(), t) == p.end()) p.push_back(t);
    }
    std::map<std::pair<int, int>, int> wNovaTransacao;  // (head office, provisional) -> number
    for (const auto& [m, p] : wProvisorias) {
      // Unlike the posting keys, this call returns the last number of the block, so the first is
      // worked out from it: with a last number of 120 and 3 transactions, numbering starts at 118.
      const int wUltima = wContab->GetChaveTransacao(m, static_cast<int>(p.size()));
      int n = wUltima - static_cast<int>(p.size()) + 1;
      for (int t : p) wNovaTransacao[{m, t}] = n++;
    }
    for (L->First(); !L->Eof(); L->Next()) {
      const int m = wMatriz[CampoInteiro(L, "BDCODEMP")];
      L->Edit();
      // The old number is read as part of the lookup, before the field is overwritten. The head
      // office is part of the key because two of them may hold the same provisional number.
      L->FN("BDTRANSACAO").SetAsInteger(wNovaTransacao[{m, CampoInteiro(L, "BDTRANSACAO")}]);
      L->FN("BDTRANFECHADA").SetAsString("TRUE");
      L->Post();
    }
    if (E && !E->IsEmpty()) {
      for (E->First(); !E->Eof(); E->Next()) {
        int wLeitura = 0;
        // In these links BDCHAVE is the reading's key, so it is translated through the readings
        // and not through the postings.
        if (!wNova(wRedZ, E->FN("BDCHAVE").AsVariant(), wLeitura)) continue;
        E->Edit();
        E->FN("BDCHAVE").SetAsInteger(wLeitura);
        E->Post();
      }
    }
  }
}

// ---- re-accounting over a period ------------------------------------------------------------------------

std::vector<std::string> TOKA_EMP_TREDZVARCFOPMGR::GetScriptDeleteIntermediarios(
    TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
    TInconsistencias_KVT* /*prInconsistencia*/) {
  // Deletes the links of the company's readings in the period, and adds the apportionment's own
  // statements when that manager is present. A link is matched to its reading by company and
  // BDCHAVECFOP.
  std::string w = " delete from TOL_OKA_EMP_TREDZVARCFOP tol  where exists (  select redz.bdcodemp  from oka_emp_tredz "
                  "redz  join OKA_EMP_TREDZVARCFOP cfop on (redz.bdcodemp = cfop.bdcodemp and redz.bdchave = "
                  "cfop.bdchave)  where (redz.bdcodemp = " +
                  std::to_string(prEmpresa) + ")  AND redz.bddataredz >= " + DataSQL(prDataInicial);
  // An empty final date leaves the period open at the end; the queries of ReContabiliza and
  // GetTotLancamentos follow the same rule.
  if (prDataFinal.Value > 0) w += " AND redz.bddataredz <= " + DataSQL(prDataFinal);
  w += " and (cfop.bdcodemp = tol.bdcodemp and cfop.bdchave = tol.bdchavecfop)  ) ";
  std::vector<std::string> wLista{w};
  if (FOKA_EMP_TMOVRATPADRAO)
    for (const std::string& s :
         FOKA_EMP_TMOVRATPADRAO->GetScriptDeleteIntermediarios(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa))
      wLista.push_back(s);
  return wLista;
}

// Limits a query to the readings listed in the exchange table. The alias is that of the table
// holding BDCODEMP and BDCHAVE: "z" gives "troca.BDCODEMP = z.BDCODEMP". An empty alias leaves
// those columns without a prefix. The text ends in a space, so more SQL can follow directly.
std::string TOKA_EMP_TREDZVARCFOPMGR::GetJoinFiltroPlanoTrocaGlobal(const std::string& prApelido) const {
  const std::string a = prApelido.empty() ? std::string() : prApelido + ".";
  return "join TMP_OKA_EMP_TMOVTROCA_ONLINE troca on (troca.BDCODEMP = " + a + "BDCODEMP and troca.BDCHAVE = " + a +
         "BDCHAVE) ";
}

// Counts rows after an outer join: a reading with three lines adds 3, and one without lines still
// adds 1.
int TOKA_EMP_TREDZVARCFOPMGR::GetTotLancamentos(TDateTime prDataInicial, TDateTime prDataFinal, int prEmpresa) {
  std::string w = " select Count(RedZ.BDCODEMP) BDTOTAL  from (         select z.BDCODEMP,z.BDCHAVE         from "
                  "OKA_EMP_TREDZ z ";
  if (FPlanoTrocaGlobal) w += GetJoinFiltroPlanoTrocaGlobal("z");
  w += "        where z.BDCODEMP = " + std::to_string(prEmpresa) + "          and z.BDDATAREDZ >= " +
       DataSQL(prDataInicial);
  if (prDataFinal.Value > 0) w += "          and z.BDDATAREDZ <= " + DataSQL(prDataFinal);
  w += "       ) RedZ  left outer join OKA_EMP_TREDZVARCFOP varCFOP ON (varCFOP.BDCODEMP = RedZ.BDCODEMP AND "
       "varCFOP.BDCHAVE = RedZ.BDCHAVE) ";
  return Int(Conexao().ValorSQL(w));
}

namespace uRedZVarCFOPOnline {
// The tax column of a plan-exchange validation: 0 keeps the line's value, 1 gives 0, 2 gives 1.
std::string ExpressaoImposto(const std::string& prColuna, const std::string& prPadrao) {
  // prPadrao is the expression for an unchanged value; when empty, the plain column of the line is
  // used. The table t is outer-joined, so a line without an exchange row has null there, matches
  // no WHEN and keeps its value through ELSE.
  const std::string d = prPadrao.empty() ? "vz." + prColuna : prPadrao;
  return "CASE WHEN t." + prColuna + " = 0 THEN " + d + "      WHEN t." + prColuna + " = 1 THEN 0      WHEN t." +
         prColuna + " = 2 THEN 1 ELSE " + d + " END " + prColuna + ", ";
}
}  // namespace uRedZVarCFOPOnline

// Re-accounts a period reading by reading. A plain run validates and then posts each reading. A
// plan exchange does one of the two per call: validation when FTrocaValidandoLancamento is set,
// posting otherwise. The substitutions of nature, condition, SCP and taxes enter the query only in
// that validation, so the new setup is checked without changing the stored lines.
bool TOKA_EMP_TREDZVARCFOPMGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                                             int prEmpresa, TInconsistencias_KVT* prInconsistencia) {
  TOKA_EMP_TREDZVARCFOP::ReContabiliza(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, prInconsistencia);
  const bool wTroca = FPlanoTrocaGlobal;
  const bool wValidaTroca = wTroca && FTrocaValidandoLancamento;
  const std::string e = std::to_string(prEmpresa);
  const std::string di = DataSQL(prDataInicial);
  const bool wTemFim = prDataFinal.Value > 0;
  const std::string df = wTemFim ? DataSQL(prDataFinal) : std::string();
  // The readings of the period.
  std::string wSQLRedZ =
      " Select a.BDCODEMP, a.BDCHAVE, a.BDORDEMMAQ, m.BDNRMAQ, m.BDSERIEMAQ, m.BDESPECIE, m.BDSERIE, A.*,  "
      "        coalesce(BDVALVENBRU,0)-(coalesce(BDVALCANCICMS,0)+coalesce(BDVALDESCICMS,0)+coalesce(BDNAOINCIDICMS,0)+"
      "        coalesce(BDSTICMS,0)+coalesce(BDISENTASICMS,0)+coalesce(BDVALCANCISSQN,0)+coalesce(BDVALDESCISSQN,0)+"
      "coalesce(BDISSQN,0)+coalesce(BDISENTASISS,0)+coalesce(BDNAOINCIDISS,0))  BDVLRVENDLIQ "
      " from OKA_EMP_TREDZ a "
      " left outer join OKA_BASE_TCADMAQMRC m on (m.BDCODEMP = a.BDCODEMP and m.BDORDEMMAQ = a.BDORDEMMAQ) ";
  if (wTroca) wSQLRedZ += GetJoinFiltroPlanoTrocaGlobal("a");
  wSQLRedZ += " where a.BDCODEMP = " + e + "   and a.BDDATAREDZ >= " + di;
  if (wTemFim) wSQLRedZ += " and a.BDDATAREDZ <= " + df;
  // The lines of the readings (only natures that post; apportioned lines are re-accounted by the
  // apportionment).
  std::string s = " select z.BDCODEMP, z.BDCHAVE, vz.BDORDEMVARCFOP, empPar.BDCODPLAE115, ";
  if (!wValidaTroca)
    s += "vz.BDCODNAT, ";
  else if (FAtualizacaoVarCFOP)
    s += "               t.bdCODNATPara as bdCODNAT, ";
  else
    s += "               IIF(((t.bdCODNATDe > 0) AND (t.bdCODNATPara > 0) AND (t.bdCODNATDe = vz.bdCODNAT)), "
         "t.bdCODNATPara, vz.bdCODNAT) as bdCODNAT, ";
  if (wValidaTroca && FCondPgtoDeTroca != FCondPgtoParaTroca)
    s += " IIF(vz.BDCONDPGTO = " + std::to_string(FCondPgtoDeTroca) + ", " + std::to_string(FCondPgtoParaTroca) +
         ", vz.BDCONDPGTO) as BDCONDPGTO, ";
  else
    s += " vz.BDCONDPGTO, ";
  s += "                coalesce(vz.BDVLRCONTAB, 0) as BDVLRCONTAB, vz.BDCODTER, ter.BDAPELIDOTER, ter.BDNOMETER, "
       "ter.BDCGCTER, cid.BDNOMCID,                 coalesce(vz.BDVLRST, 0) as BDVLRST, ";
  if (wValidaTroca && FAtualizacaoVarCFOP)
    s += ExpressaoImposto("BDVLRICMS", "coalesce(vz.BDVLRICMS, 0)");
  else
    s += "              coalesce(vz.BDVLRICMS, 0) as BDVLRICMS, ";
  if (wValidaTroca)
    s += ExpressaoImposto("BDVLRPIS", "") + ExpressaoImposto("BDVLRCOFINS", "");
  else
    s += "               vz.BDVLRPIS,                vz.BDVLRCOFINS, ";
  s += "                0 as BDVLRIPI, coalesce(vz.BDISENTASICMS, 0) as BDISENTASICMS, coalesce(vz.BDOUTRASICMS, 0) "
       "as BDOUTRASICMS, ";
  // The comparison treats a line without SCP as 0, so an exchange from 0 to 5 also reaches lines
  // where the column is null.
  if (wValidaTroca && FCODSCPDeTroca != FCODSCPParaTroca)
    s += " IIF(COALESCE(vz.BDCODSCP,0) = " + std::to_string(FCODSCPDeTroca) + ", " +
         std::to_string(FCODSCPParaTroca) + ", vz.BDCODSCP) as BDCODSCP ";
  else
    s += " VZ.BDCODSCP ";
  s += " from (        select Z.BDCODEMP, Z.BDCHAVE        from OKA_EMP_TREDZ Z ";
  if (wTroca) s += GetJoinFiltroPlanoTrocaGlobal("z");
  s += "       where z.BDCODEMP = " + e + "         and z.BDDATAREDZ >= " + di;
  if (wTemFim) s += "        and z.BDDATAREDZ <= " + df;
  s += "       ) z  LEFT OUTER JOIN OKA_EMP_TREDZVARCFOP VZ on (VZ.BDCODEMP = Z.BDCODEMP and VZ.BDCHAVE = Z.BDCHAVE) ";
  // When the lines already carry the new nature, the exchange row is found by its target nature.
  // Otherwise it is found by the source nature, and a source of 0 applies to every nature.
  if (wValidaTroca)
    s += FAtualizacaoVarCFOP
             ? "left outer join TMP_OKA_EMP_TMOVTROCA_CFOP t on (t.bdCODEMP = vz.bdCODEMP and t.bdCHAVE = vz.bdCHAVE "
               "and t.bdCODNATPARA = vz.bdCODNAT) "
             : "left outer join TMP_OKA_EMP_TMOVTROCA_CFOP t on (t.bdCODEMP = vz.bdCODEMP and t.bdCHAVE = vz.bdCHAVE "
               "and ((t.bdCODNATDE = vz.bdCODNAT) or (t.bdCODNATDE = 0))) ";
  // This inner join also drops readings without lines, which the outer join before it had kept
  // with null columns.
  s += " join OKA_BASE_TNATOP cfop on (cfop.BDCODNAT = vz.BDCODNAT and cfop.BDCONTABILIZA = 'TRUE')  LEFT OUTER JOIN "
       "VW_TTERCEIRO ter ON (VZ.BDCODTER = TER.BDCODTER)  LEFT OUTER JOIN TCIDADE cid on (cid.BDCODCID = "
       "ter.BDCODCID)  LEFT OUTER JOIN VW_OKA_BASE_TEMPPARINTEG empPar on (empPar.BDCODEMP = z.BDCODEMP) ";
  if (!wTroca)
    s += " WHERE NOT EXISTS(SELECT rat.bdCODEMP FROM OKA_EMP_TMOVRATREDZVARCFOP rat WHERE vz.bdCODEMP = rat.bdCODEMP "
         "AND vz.bdCHAVE = rat.bdCHAVE AND vz.bdORDEMVARCFOP = rat.bdORDEMVARCFOP) ";
  // Cost centres of the lines.
  std::string wSQLCC = "SELECT d.BDCODEMP, d.BDCHAVE, d.BDORDEMVARCFOP, d.BDORDEMCC, d.BDCODCENTRO, d.BDCODTPCC, "
                       "d.BDVALOR, d.BDPERCENTUAL FROM (       SELECT z.bdCODEMP, z.bdCHAVE        FROM OKA_EMP_TREDZ z ";
  if (wTroca) wSQLCC += GetJoinFiltroPlanoTrocaGlobal("z");
  wSQLCC += "       WHERE z.bdCODEMP = " + e + "         AND z.bdDATAREDZ >= " + di;
  if (wTemFim) wSQLCC += "        AND z.bdDATAREDZ <= " + df;
  wSQLCC += "      ) mov  LEFT OUTER JOIN OKA_EMP_TREDZVARCFOP vz on (vz.bdCODEMP = mov.bdCODEMP and vz.bdCHAVE = "
            "mov.bdCHAVE)  JOIN OKA_EMP_TMOVCCREDZ d ON (d.bdCODEMP = vz.bdCODEMP AND d.bdCHAVE = vz.bdCHAVE AND "
            "d.bdORDEMVARCFOP = vz.bdORDEMVARCFOP) ";
  if (wTroca) wSQLCC += GetJoinFiltroPlanoTrocaGlobal("mov");
  FSQLRecontabilizacao = {wSQLRedZ, s, wSQLCC};

  std::unique_ptr<TDAOFactory> wRedZ(
      TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "TBRedZRecontabiliza", "OKA_EMP_TREDZ", 0, tpTable, ""));
  // Clears the borrowed pointers and the validation state on every way out, exceptions included.
  // It is declared after wRedZ and so destroyed before it, which means FDAOPai is already null
  // when that dataset is freed.
  struct TFim {
    TOKA_EMP_TREDZVARCFOPMGR* M;
    ~TFim() {
      M->FDAOPai = nullptr;
      M->FInconsistencias = nullptr;
      M->FValidandoLancamento = false;
    }
  } wFim{this};
  wRedZ->CommandText(wSQLRedZ);
  FDAOPai = wRedZ.get();
  SetControlMemory(true);
  CommandText(s);
  if (FOKA_EMP_TMOVCCPADRAO) {
    // The cost-centre lines of every line of the period.
    auto& wCC = FOKA_EMP_TMOVCCPADRAO->Linhas();
    // The rows loaded here replace those of the screen or of an earlier period; leftovers would be
    // matched to lines by key.
    wCC.clear();
    for (const auto& r : Conexao().ConsultaSQL(wSQLCC)) {
      TOKA_EMP_TMOVCCPADRAO l;
      l.BDCODEMP = static_cast<int>(r[0].AsInt64Def());
      l.BDCHAVE = static_cast<int>(r[1].AsInt64Def());
      l.BDORDEM = static_cast<int>(r[2].AsInt64Def());
      l.BDORDEMCC = static_cast<int>(r[3].AsInt64Def());
      l.BDCODCENTRO = static_cast<int>(r[4].AsInt64Def());
      l.BDCODTPCC = static_cast<int>(r[5].AsInt64Def());
      l.BDVALOR = r[6].IsNull() ? Currency() : r[6].AsCurrency();
      l.BDPERCENTUAL = r[7].IsNull() ? Currency() : r[7].AsCurrency();
      wCC.push_back(l);
    }
  }
  FInconsistencias = prInconsistencia;
  FListaCFOPAgrupada.reset();
  // There is no step in the loop header: the grouping inside ExecutaContabilizacao moves past the
  // reading it consumed.
  for (First(); !Eof();) {
    const int wRecAntes = GetRecNo();
    // The reading of the line: its data, its month's switches and plan.
    if (wRedZ->SearchKey("BDCODEMP;BDCHAVE", {Variant(GetCODEMP()), Variant(GetCHAVE())})) {
      // The search has just placed the readings dataset on this line's reading, which is what
      // Pai() returns here. Date, coupons and discount therefore belong together.
      SetValoresCompHistorico();
      const int wRef = DateToRef(FDataRedZ);
      if (!FTipoIntImp || FEmpTipoInt != GetCODEMP() || FRefTipoInt != wRef) SetParametrosOnlineEmpresa(GetCODEMP(), wRef);
      FDescontoRedz = CampoMoeda(wRedZ.get(), "BDVALDESCICMS");
    }
    if (!wTroca || wValidaTroca) {
      // Checks the reading and builds its groups. In a plain run they are kept for the posting
      // call below; in an exchange they are released at once.
      FValidandoLancamento = true;
      ExecutaContabilizacao(this, true);
    }
    if (!wTroca || !FTrocaValidandoLancamento) {
      FValidandoLancamento = false;
      if (wTroca) {
        // An exchange that posts had no validation call before it in this round, so this call
        // reads the lines itself and moves the dataset on.
        ExecutaContabilizacao(this, true);
      } else {
        // The groups of the validation are posted (the lines stand on the next reading already).
        const int wRecDepois = GetRecNo();
        const bool wFim = Eof();
        ExecutaContabilizacao(this, true);
        // Returns to the first line of the next reading, in case the posting call moved the
        // dataset. At the end there is no such line to return to.
        if (!wFim) SetRecNo(wRecDepois);
      }
    }
    // If no call consumed a row, the loop would stay on the same line for good, so one step is
    // forced.
    if (!Eof() && GetRecNo() == wRecAntes) Next();
  }
  return true;
}

// Posts the current line by itself. With the list released, GrupoAtual gives null and the helpers
// read the dataset row. Postings go to the company itself, without cost centres and with an empty
// transaction text.
void TOKA_EMP_TREDZVARCFOPMGR::GetInsertsOnlineRecontabilizacao() {
  if (!Active() || IsEmpty()) return;
  FListaCFOPAgrupada.reset();
  FIndListaCFOP = -1;
  FLinhaALinha = true;
  // Resets the row-by-row mode on every exit, including the early return for a company without a
  // plan; left on, it would suppress the cost centres of later group postings.
  struct TFim {
    TOKA_EMP_TREDZVARCFOPMGR* M;
    ~TFim() { M->FLinhaALinha = false; }
  } wFim{this};
  FnatAtual = std::to_string(GetCODNAT());
  FTransacaoAtual.clear();
  // Switches already loaded are used as they are; otherwise the company's latest ones are taken,
  // by passing reference 0.
  if (!FTipoIntImp) SetParametrosOnlineEmpresa(GetCODEMP(), 0);
  if (FTipoIntImp->FCODPLANOONLINE <= 0) return;
  CarregaDadosPlano(GetCODEMP(), DateToRef(FDataRedZ));
  if (!FValidandoLancamento) SetArrayComplementoHistorico();
  const TTipoIntImp t = *FTipoIntImp;
  const TDateTime d = FDataRedZ;
  const int wTer = GetCODTER();
  const Currency wLiq = CampoMoeda(this, "BDVLRCONTAB");
  if (wLiq > Currency()) {
    TConf_Online_Lista wDesc;
    if (!FValidandoLancamento) {
      wDesc = GetContas(9, d);
      // Here the discount is taken from FDescontoRedz on each call. A caller that posts several
      // lines of a reading has to set it to 0 after the first, or it is posted again.
      FTemDesconto = wDesc.wDebitoProv > 0 && FDescontoRedz > Currency();
    }
    const TConf_Online_Lista c = GetContas(0, d);
    AddInconsistencia(0, c);
    const int wTerD = c.wContaPartD > 0 ? wTer : 0, wTerC = c.wContaPartC > 0 ? wTer : 0;
    if (!FValidandoLancamento) {
      if (FTemDesconto) {
        // For a line of 100.00 with a discount of 10.00: credit 110.00 here, then debits of 100.00
        // and 10.00.
        AddLancamentoContab(c, dcrCredito, wLiq + FDescontoRedz, thvLancRedZ_ValCont, 0, false, -1, wTerD, wTerC);
        AddLancamentoContab(c, dcrDebito, wLiq, thvLancRedZ_ValCont, 0, false, -1, wTerD, wTerC);
        AddLancamentoContab(wDesc, dcrDebito, FDescontoRedz, thvLancRedZ_ValCont, 0, false, -1,
                            wDesc.wContaPartD > 0 ? wTer : 0, 0);
      } else {
        AddLancamentoContab(c, dcrAmbos, wLiq, thvLancRedZ_ValCont, 0, false, -1, wTerD, wTerC);
      }
    }
  }
  struct TImposto {
    Currency Valor;
    bool Posta;
    int Tipo;
    TTipoOnlineNat Nat;
  };
  const Currency wICMS = CampoMoeda(this, "BDVLRICMS"), wST = CampoMoeda(this, "BDVLRST"), wPIS = CampoMoeda(this, "BDVLRPIS"),
                 wCOFINS = CampoMoeda(this, "BDVLRCOFINS");
  // The same conditions as in ExecutaContabilizacao, applied to one line. The guide query runs
  // only for a positive ICMS value whose switch is not 0.
  const TImposto wImpostos[] = {
      {wICMS, wICMS > Currency() && (t.FTIPOINTICMS == 0 || ContabilizaGuiaSN(GetCODEMP(), DateToRef(d))), 1, ttoICMS},
      {wST, wST > Currency() && t.FTIPOINTICMS == 0, 5, ttoICMSST},
      {wPIS, wPIS > Currency() && t.FTIPOINTPIS == 0, 2, ttoPIS},
      {wCOFINS, wCOFINS > Currency() && t.FTIPOINTCOFINS == 0, 4, ttoCOFINS}};
  for (const TImposto& x : wImpostos) {
    if (!x.Posta) continue;
    const TConf_Online_Lista c = GetContasNatureza(x.Nat, d);
    AddInconsistencia(x.Tipo, c);
    if (!FValidandoLancamento)
      AddLancamentoContab(c, dcrAmbos, x.Valor, thvLancRedZ_ICMS, 0, false, -1, c.wContaPartD > 0 ? wTer : 0,
                          c.wContaPartC > 0 ? wTer : 0);
  }
  if (!FValidandoLancamento) SetLimpaArrayComplemento();
}

}  // namespace escrita
