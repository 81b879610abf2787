/*
 * Keeps the apportionment lines of an entry, proposes and checks them, and turns them into
 * accounting postings with link and cost-centre rows. SetEntrada fixes the company, key and order
 * that later calls read from fields; GetPreRateio loads the plan that account lookups need.
 * Posting takes one of two paths: ExecutaContabilizacao posts the held lines and remembers their
 * posting keys for SetDadosCC, while OnLine also reposts stored lines through ContabilizaLinha.
 * Writes are queued on the TContabilizacaoMGR passed in. Derived managers supply table names and
 * the order column; an empty order column changes the SQL and the way lines are matched.
 */
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"

#include <algorithm>
#include <set>

#include "core/uClasses_YK.h"
#include "core/uUtil_YK.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TPARGERMGR.h"

#include <memory>
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uRatPadrao {
int Inteiro(const Variant& prValor) { return prValor.IsNull() ? 0 : static_cast<int>(prValor.AsInt64Def()); }
// A line from a row whose first columns are order, line number, plan, configuration key, value,
// debit, credit, history and complement.
template <class TLinhaSQL>
TOKA_EMP_TMOVRATPADRAO Linha(const TLinhaSQL& r, int prEmpresa, int prChave) {
  // Columns are taken by position, so CarregaLinhas and LeLinhasGravadas must keep the same first
  // nine columns in this order. A null value leaves BDVALOR at what the struct starts with.
  TOKA_EMP_TMOVRATPADRAO l;
  l.BDCODEMP = prEmpresa;
  l.BDCHAVE = prChave;
  l.BDORDEM = Inteiro(r[0]);
  l.BDORDEMRAT = Inteiro(r[1]);
  l.BDCODPLANOONLINE = Inteiro(r[2]);
  l.BDCHAVEONLINE = Inteiro(r[3]);
  if (!r[4].IsNull()) l.BDVALOR = r[4].AsCurrency();
  l.bddeb = Inteiro(r[5]);
  l.BDCRED = Inteiro(r[6]);
  l.BDHIST = Inteiro(r[7]);
  l.BDCOMP = r[8].AsStringDef();
  return l;
}
}  // namespace uRatPadrao

TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR(TComponent* prOwner, TConexaoBanco& prConexao)
    : TComponent(prOwner), FConexao(prConexao) {}

void TOKA_EMP_TMOVRATPADRAOMGR::SetEntrada(int prEmpresa, int prChave, int prOrdem, int prCodNat, int prCondPgto) {
  FEmpresa = prEmpresa;
  FChave = prChave;
  FOrdem = prOrdem;
  FCodNat = prCodNat;
  FCondPgto = prCondPgto;
}

void TOKA_EMP_TMOVRATPADRAOMGR::SetRetencoes(Currency prPIS, Currency prCOFINS, Currency prCS, Currency prFunrural,
                                             Currency prRoyalties, Currency prIR, Currency prISS, Currency prINSS) {
  FRETPIS = prPIS;
  FRETCOFINS = prCOFINS;
  FRETCS = prCS;
  FFUNRURAL = prFunrural;
  FROYALTIES = prRoyalties;
  FRETIR = prIR;
  FRETISS = prISS;
  FRETINSS = prINSS;
}

// Returns a reference into FLinhas, good only until the vector next grows or loses a line, so the
// caller fills the line in before adding another, as SetLanPreRateio does.
TOKA_EMP_TMOVRATPADRAO& TOKA_EMP_TMOVRATPADRAOMGR::AdicionaLinha() {
  TOKA_EMP_TMOVRATPADRAO l;
  l.BDCODEMP = FEmpresa;
  l.BDCHAVE = FChave;
  l.BDORDEM = FOrdem;
  l.BDORDEMRAT = static_cast<int>(FLinhas.size()) + 1;
  l.BDCODPLANOONLINE = FPlanoOnline;
  l.BDCODNAT = FCodNat;
  l.BDCONDPGTO = FCondPgto;
  FLinhas.push_back(l);
  return FLinhas.back();
}

// Overrides call this first because GetContas and GetContasOpeImob search the plan set here. The
// two totals are cleared only for a validating run, so that ValidateOK compares the user's lines
// with the sums of that run alone.
void TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(bool prValidarLancamento) {
  if (prValidarLancamento) {
    FVALDEBONLINE = Currency();
    FVALCREONLINE = Currency();
  }
  // The company's on-line plan and integration data in force at the posting date (the latest
  // reference when the date gives none).
  FTipoIntImp = TContabilizacaoMGR::LeTipoIntImp(Conexao(), FEmpresa, DateToRef(FDataLan));
  FPlanoOnline = FTipoIntImp.FCODPLANOONLINE;
}

TConf_Online_Lista TOKA_EMP_TMOVRATPADRAOMGR::GetContas(const std::string& prFormula, TTipoOnlineNat prTipo,
                                                        int prCondPgto, TDateTime prData) {
  // prFormula counts only for types from ttoRETPIS to ttoISSQN; for the others the formula is
  // built from the nature and the argument is ignored. Either way the result is also kept in
  // Fcontas, which GetContasNatureza called directly does not touch.
  if (prTipo < ttoRETPIS || prTipo > ttoISSQN) {
    Fcontas = GetContasNatureza(prTipo, prCondPgto, prData);
    return Fcontas;
  }
  TConf_Online_Lista c;
  c.wFormula = prFormula;
  c.wFormulaBusca = prFormula;
  ProcuraContaOnline(Conexao(), FPlanoOnline, prFormula, DateToRef(prData), c);
  AddInconsistenciaContas(c, prTipo);
  Fcontas = c;
  return c;
}

TConf_Online_Lista TOKA_EMP_TMOVRATPADRAOMGR::GetContasNatureza(TTipoOnlineNat prTipo, int prCondPgto,
                                                                TDateTime prData) {
  const std::string wFormula = GetFormulaNatureza(prTipo, prCondPgto);
  TConf_Online_Lista c;
  c.wFormula = wFormula;
  c.wFormulaBusca = wFormula;
  ProcuraContaOnline(Conexao(), FPlanoOnline, wFormula, DateToRef(prData), c);
  AddInconsistenciaContas(c, prTipo);
  return c;
}

std::string TOKA_EMP_TMOVRATPADRAOMGR::GetFormulaNatureza(TTipoOnlineNat prTipo, int prCondPgto) const {
  const char* wSufixo = nullptr;
  switch (prTipo) {
    case ttoLan: wSufixo = "LAN"; break;
    case ttoICMS: wSufixo = "ICMS"; break;
    case ttoPIS: wSufixo = "PIS"; break;
    case ttoIPI: wSufixo = "IPI"; break;
    case ttoCOFINS: wSufixo = "COFINS"; break;
    case ttoICMSST: wSufixo = "ICMSST"; break;
    case ttoISS: wSufixo = "ISS"; break;
    case ttoDESCNAT: wSufixo = "DESC"; break;
    default: return "";
  }
  // The prefix follows the payment condition and the nature goes in brackets: nature 12 with
  // ttoICMS gives NATPICMS(12) for condition 1, NATOICMS(12) for condition 2, and NATVICMS(12) for
  // 0 or another value.
  const char* wPrefixo = prCondPgto == 1 ? "NATP" : prCondPgto == 2 ? "NATO" : "NATV";
  return std::string(wPrefixo) + wSufixo + "(" + std::to_string(FCodNat) + ")";
}

void TOKA_EMP_TMOVRATPADRAOMGR::SetInconsistencia(const std::string& prMensagem, TTipoOnlineNat prTipo) {
  if (!FInconsistenciasItens) return;
  std::string wNome;
  switch (prTipo) {
    case ttoLan: wNome = " Lancamento principal"; break;
    case ttoICMS: wNome = "ICMS"; break;
    case ttoPIS: wNome = "PIS"; break;
    case ttoIPI: wNome = "IPI"; break;
    case ttoCOFINS: wNome = "Cofins"; break;
    case ttoICMSST: wNome = "ICMS ST"; break;
    case ttoRETPIS: wNome = "retenção PIS"; break;
    case ttoRETCOF: wNome = "retenção Cofins"; break;
    case ttoRETCS: wNome = "retenção contribuição social"; break;
    case ttoDESC: wNome = "desconto"; break;
    case ttoFUNRURAL: wNome = "Funrural"; break;
    case ttoROYALTIES: wNome = "Royalties"; break;
    case ttoRETINSS: wNome = "retenção INSS"; break;
    case ttoRETISS: wNome = "retenção ISS"; break;
    case ttoRETIR: wNome = "retenção IR"; break;
    case ttoISSQN: wNome = "ISSQN"; break;
    case ttoISS: wNome = "ISS"; break;
    default: break;
  }
  FInconsistenciasItens->Add_Erro(prMensagem + " Conta(s) do \"" + wNome +
                                  "\" não informada(s) para configuração do plano on-line da empresa");
}

void TOKA_EMP_TMOVRATPADRAOMGR::AddInconsistenciaContas(const TConf_Online_Lista& prContas, TTipoOnlineNat prTipo) {
  // These types need both a debit and a credit account, the rest just one. With debit 101 and
  // credit 0, ttoPIS is reported while ttoRETPIS passes; ttoDESCNAT also belongs to the second
  // group.
  const bool wAmbas = prTipo == ttoLan || prTipo == ttoICMS || prTipo == ttoPIS || prTipo == ttoIPI ||
                      prTipo == ttoCOFINS || prTipo == ttoICMSST || prTipo == ttoISS;
  const bool wOK = wAmbas ? (prContas.wDebitoProv > 0 && prContas.wCreditoProv > 0)
                          : (prContas.wDebitoProv > 0 || prContas.wCreditoProv > 0);
  if (!wOK) SetInconsistencia("", prTipo);
}

// Depends on the payment condition, the assessment types, the participant and the date, so they
// must be set beforehand. With FTipoApuracaoRet 1 and condition 1, a PIS of 6.50 is held as zero
// because it is withheld at payment, while an ISS of 20.00 is kept under every condition. IR
// follows its own setting, GetTipoApuracaoIR.
void TOKA_EMP_TMOVRATPADRAOMGR::SetValoresRet(Currency prPIS, Currency prCOFINS, Currency prCS, Currency prIR,
                                              Currency prISS) {
  FRETISS = prISS;
  const bool wAPrazo = FCondPgto != 0;
  const bool wRetNoPagamento = FTipoApuracaoRet != 0 && wAPrazo;
  FRETPIS = wRetNoPagamento ? Currency() : prPIS;
  FRETCOFINS = wRetNoPagamento ? Currency() : prCOFINS;
  FRETCS = wRetNoPagamento ? Currency() : prCS;
  FRETIR = GetTipoApuracaoIR() != 0 && wAPrazo ? Currency() : prIR;
  // IR withheld by a public body on a term exit or issued service is assessed at payment.
  if (FCondPgto == 1 && !FRETIR.IsZero()) {
    // The screen is found two owners up, by component name. A manager created without an owner has
    // none, so the public-body rule is not applied and FRETIR stays as set above.
    const TComponent* wTela = Owner() ? Owner()->Owner() : nullptr;
    const std::string wNome = wTela ? UpperCase(wTela->Name()) : "";
    const bool wSaida = wNome == "FRLANCAMENTOSAIDA" || (wNome == "FRLANCAMENTOSERVICO" && FTiplan == 0);
    if (wSaida) {
      std::unique_ptr<TTPARGERMGR> wParGer(TTPARGERMGR::CreateMgr(nullptr));
      wParGer->SetConexao(&Conexao());
      if (wParGer->GetIRRFOrgaoPublico() && IsParticipanteOrgaoPublico()) FRETIR = Currency();
    }
  }
}

bool TOKA_EMP_TMOVRATPADRAOMGR::IsParticipanteOrgaoPublico() {
  if (FParticipante <= 0) return false;
  int wRef = DateToRef(FDataLan);
  // A date that gives no reference becomes 999912, which lets the latest recorded flag through.
  if (wRef <= 0) wRef = 999912;
  // The newest non-null flag at or before the reference wins, and the participant's general record
  // is used when there is none: with flags in 202001 and 202306, a posting of 202212 uses the one
  // of 202001.
  TTextoSQL w("select coalesce((select first 1 R.BDORGAOPUBLICO from TTERCEIRO_REF R where R.BDCODTER = T.BDCODTER "
              "and R.BDREFEMP <= ");
  w << wRef << " and R.BDORGAOPUBLICO is not null order by R.BDREFEMP desc), T.BDORGAOPUBLICO) from TTERCEIRO T "
               "where T.BDCODTER = "
    << FParticipante;
  const Variant v = Conexao().ValorSQL(w.Texto());
  return !v.IsNull() && UpperCase(Trim(v.AsString())) == "TRUE";
}

void TOKA_EMP_TMOVRATPADRAOMGR::SetLanPreRateio(char prLado, const TConf_Online_Lista& prContas, Currency prValor,
                                                TDateTime /*prData*/, bool prValidarLancamento) {
  const bool wDebito = prLado == 'D' || prLado == 'd';
  // Both modes add to the totals, and a validating call ends there. Otherwise a line is appended
  // unless an error is already on the list, so one missing account also stops the lines after it.
  if (wDebito)
    FVALDEBONLINE += prValor;
  else
    FVALCREONLINE += prValor;
  if (prValidarLancamento) return;
  if (FInconsistenciasItens && FInconsistenciasItens->CountErros() > 0) return;
  TOKA_EMP_TMOVRATPADRAO& l = AdicionaLinha();
  l.BDCHAVEONLINE = prContas.wChave;
  l.BDVALOR = prValor;
  if (wDebito)
    l.bddeb = prContas.wDebitoProv;
  else
    l.BDCRED = prContas.wCreditoProv;
  if (prContas.wHistoricoProv > 0) l.BDHIST = prContas.wHistoricoProv;
  if (!prContas.wCompHistProv.empty()) l.BDCOMP = prContas.wCompHistProv;
}

int TOKA_EMP_TMOVRATPADRAOMGR::ExecutaContabilizacao(int prTerProvD, int prTerProvC, TContabilizacaoMGR& prContab) {
  // Holds pointers into FLinhas for SetDadosCC, so lines must not be added, removed or reloaded
  // between this call and that one. It is emptied even when nothing may be posted, which keeps a
  // later SetDadosCC from using the postings of a previous run.
  FChavesOnline.clear();
  if (FNaoContabilizar) return 0;
  for (const auto& l : FLinhas) {
    if (l.BDCODEMP != FEmpresa || l.BDCHAVE != FChave || l.BDVALOR <= Currency()) continue;
    if (l.bddeb <= 0 && l.BDCRED <= 0) continue;
    // A row accounted by SCP posts in the SCP's books; its link names them.
    const int wCodEmpSCP = GetCodEmpSCP(FEmpresa, FChave, GetCampoOrdem().empty() ? 0 : l.BDORDEM);
    const int wLivros = wCodEmpSCP > 0 ? wCodEmpSCP : FEmpresa;
    TLancamentoOnline L;
    L.Empresa = wLivros;
    L.Debito = l.bddeb;
    L.Credito = l.BDCRED;
    L.CodHist = l.BDHIST;
    L.Complemento = l.BDCOMP;
    L.Data = FDataLan;
    L.Valor = l.BDVALOR;
    if (l.bddeb > 0) L.TerceiroDebito = prTerProvD;
    if (l.BDCRED > 0) L.TerceiroCredito = prTerProvC;
    L.Transacao = GetTableNameMovimento() + ":" + std::to_string(wLivros) + ":" + std::to_string(FChave);
    TTextoSQL w("insert into ");
    w.Identificador(GetTableNameVinculo());
    w << " (BDCODEMP, BDCHAVE, ";
    w.Identificador(GetCampoChaveTOL());
    // The owning row's order under the kind's own column; a kind without one has none.
    const std::string wOrdem = GetCampoOrdem();
    if (!wOrdem.empty()) {
      w << ", ";
      w.Identificador(wOrdem);
    }
    // The link stays under the entry's own company while the posting may be in the SCP's books;
    // BDCODEMPNAB holds that other company, or 0. The order column and its value are written under
    // the same test, which keeps the columns and values in step.
    w << ", BDORDEMRAT, BDCODEMPNAB) values (" << FEmpresa << ", <GetChave>, " << FChave << ", ";
    if (!wOrdem.empty()) w << l.BDORDEM << ", ";
    w << l.BDORDEMRAT << ", " << wCodEmpSCP << ")";
    FChavesOnline.emplace_back(prContab.AddLancamento(L, w.Texto()), &l);
  }
  return static_cast<int>(FChavesOnline.size());
}

bool TOKA_EMP_TMOVRATPADRAOMGR::IsValoresRateioOK() const {
  // A line with both accounts counts on both sides. A debit line of 100.00 against credit lines of
  // 60.00 and 40.00 balances, and so does an empty set, at zero on each side.
  Currency wDebito, wCredito;
  for (const auto& l : FLinhas) {
    if (l.bddeb > 0) wDebito += l.BDVALOR;
    if (l.BDCRED > 0) wCredito += l.BDVALOR;
  }
  return GetArredonda(wDebito) == GetArredonda(wCredito);
}

void TOKA_EMP_TMOVRATPADRAOMGR::CarregaLinhas() {
  FLinhas.clear();
  // The owning row's order is read from the kind's own column (none: 0).
  TTextoSQL w("select ");
  if (GetCampoOrdem().empty())
    w << "0";
  else
    w.Identificador(GetCampoOrdem());
  w << ", BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, BDVALOR, BDDEB, BDCRED, BDHIST, BDCOMP, "
       "BDCODNAT, BDCONDPGTO, BDCODSCP, BDREFSOC from ";
  w.Identificador(GetTableNameLinhas());
  w << " where BDCODEMP = " << FEmpresa << " and BDCHAVE = " << FChave << " order by 1, 2";
  for (const auto& r : Conexao().ConsultaSQL(w.Texto())) {
    TOKA_EMP_TMOVRATPADRAO l = uRatPadrao::Linha(r, FEmpresa, FChave);
    l.BDCODNAT = uRatPadrao::Inteiro(r[9]);
    l.BDCONDPGTO = uRatPadrao::Inteiro(r[10]);
    l.BDCODSCP = uRatPadrao::Inteiro(r[11]);
    l.BDREFSOC = uRatPadrao::Inteiro(r[12]);
    FLinhas.push_back(l);
  }
  // OnLine consults this snapshot after the screen has been opened. A fresh load also forgets the
  // deletions made earlier.
  FLinhasGravadas = FLinhas;
  FLinhasExcluidas.clear();
}

std::string TOKA_EMP_TMOVRATPADRAOMGR::SQLInsereLinha(const TOKA_EMP_TMOVRATPADRAO& l) const {
  TTextoSQL w("insert into ");
  w.Identificador(GetTableNameLinhas());
  w << " (BDCODEMP, BDCHAVE, ";
  if (!GetCampoOrdem().empty()) {
    w.Identificador(GetCampoOrdem());
    w << ", ";
  }
  w << "BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, BDVALOR, BDDEB, BDCRED, BDHIST, "
       "BDCOMP, BDCODNAT, BDCONDPGTO, BDCODSCP, BDREFSOC) values ("
    << l.BDCODEMP << ", " << l.BDCHAVE << ", ";
  if (!GetCampoOrdem().empty()) w << l.BDORDEM << ", ";
  w << l.BDORDEMRAT << ", " << l.BDCODPLANOONLINE << ", " << l.BDCHAVEONLINE << ", " << l.BDVALOR << ", " << l.bddeb
    << ", " << l.BDCRED << ", " << l.BDHIST << ", ";
  w.Literal(l.BDCOMP.substr(0, 250));
  w << ", " << l.BDCODNAT << ", " << l.BDCONDPGTO << ", " << l.BDCODSCP << ", " << l.BDREFSOC << ")";
  return w.Texto();
}

void TOKA_EMP_TMOVRATPADRAOMGR::GravaLinhas(TContabilizacaoMGR& prContab) const {
  // Replaces the whole entry: the delete is queued ahead of the inserts, because in the other
  // order it would remove the new lines. Held lines of another company or key are not written.
  TTextoSQL d("delete from ");
  d.Identificador(GetTableNameLinhas());
  d << " where BDCODEMP = " << FEmpresa << " and BDCHAVE = " << FChave;
  prContab.AddInsert_Adicional(d.Texto());
  for (const auto& l : FLinhas) {
    if (l.BDCODEMP != FEmpresa || l.BDCHAVE != FChave) continue;
    prContab.AddInsert_Adicional(SQLInsereLinha(l));
  }
}

// Rewrites one item's lines and leaves the other items alone; without an order column prOrdem is
// ignored and the whole entry is replaced. FLinhasGravadas is kept in line with what is queued,
// since OnLine skips held lines not found there once the screen has been opened, so this has to
// run before OnLine.
void TOKA_EMP_TMOVRATPADRAOMGR::GravaLinhasItem(int prOrdem, TContabilizacaoMGR& prContab) {
  const bool wComOrdem = !GetCampoOrdem().empty();
  auto wDoItem = [&](const TOKA_EMP_TMOVRATPADRAO& l) {
    return l.BDCODEMP == FEmpresa && l.BDCHAVE == FChave && (!wComOrdem || l.BDORDEM == prOrdem);
  };
  TTextoSQL d("delete from ");
  d.Identificador(GetTableNameLinhas());
  d << " where BDCODEMP = " << FEmpresa << " and BDCHAVE = " << FChave;
  if (wComOrdem) {
    d << " and ";
    d.Identificador(GetCampoOrdem());
    d << " = " << prOrdem;
  }
  prContab.AddInsert_Adicional(d.Texto());
  // Those lines are the row's stored ones from now on.
  FLinhasGravadas.erase(std::remove_if(FLinhasGravadas.begin(), FLinhasGravadas.end(), wDoItem),
                        FLinhasGravadas.end());
  for (const auto& l : FLinhas) {
    if (!wDoItem(l) || isOnListaDel(l.BDCODEMP, l.BDCHAVE, l.BDORDEM, l.BDORDEMRAT)) continue;
    prContab.AddInsert_Adicional(SQLInsereLinha(l));
    FLinhasGravadas.push_back(l);
  }
}

// Works on the postings recorded by ExecutaContabilizacao; with none recorded it does nothing
// beyond setting the entry. A posting with no account on the asked side is skipped, and each of
// the others has its key set before its rows are added.
void TOKA_EMP_TMOVRATPADRAOMGR::SetDadosCC(char prLado, TContabilizacaoMGR& prContab) {
  if (!FOKA_EMP_TMOVRATCCPADRAO) return;
  FOKA_EMP_TMOVRATCCPADRAO->SetEmpresa(FEmpresa);
  FOKA_EMP_TMOVRATCCPADRAO->SetBDChave(FChave);
  for (const auto& [wChave, wLinha] : FChavesOnline) {
    if ((prLado == 'D' ? wLinha->bddeb : wLinha->BDCRED) <= 0) continue;
    FOKA_EMP_TMOVRATCCPADRAO->SetChaveLanOnline(wChave);
    // The rows go with the posting, in the books it was made in.
    const int wCodEmpSCP = GetCodEmpSCP(FEmpresa, FChave, GetCampoOrdem().empty() ? 0 : wLinha->BDORDEM);
    FOKA_EMP_TMOVRATCCPADRAO->ADDOnlineCC(prLado, prContab, wLinha->BDVALOR, wCodEmpSCP, true, prLado);
  }
}

std::string TOKA_EMP_TMOVRATPADRAOMGR::GetSQLDeletaTolOnline() const {
  TTextoSQL w("delete from ");
  w.Identificador(GetTableNameVinculo());
  w << " where BDCODEMP = " << FEmpresa << " and ";
  w.Identificador(GetCampoChaveTOL());
  w << " = " << FChave;
  return w.Texto();
}

void TOKA_EMP_TMOVRATPADRAOMGR::ExcluiLinha(size_t prIndice) {
  // An index past the end is ignored. The removed line is remembered in FLinhasExcluidas because
  // its stored copy may still be read back by LeLinhasGravadas, and isOnListaDel is what keeps
  // that copy from being posted.
  if (prIndice >= FLinhas.size()) return;
  FLinhasExcluidas.push_back(FLinhas[prIndice]);
  FLinhas.erase(FLinhas.begin() + static_cast<std::ptrdiff_t>(prIndice));
}

bool TOKA_EMP_TMOVRATPADRAOMGR::isOnListaDel(int prCodEmp, int prChave, int prOrdem, int prOrdemRat) const {
  for (const auto& l : FLinhasExcluidas)
    if (l.BDCODEMP == prCodEmp && l.BDCHAVE == prChave && l.BDORDEMRAT == prOrdemRat &&
        (prOrdem <= 0 || GetCampoOrdem().empty() || l.BDORDEM == prOrdem))
      return true;
  return false;
}

bool TOKA_EMP_TMOVRATPADRAOMGR::TemLinhaExcluida(int prCodEmp, int prChave, int prOrdem) const {
  return std::any_of(FLinhasExcluidas.begin(), FLinhasExcluidas.end(), [&](const TOKA_EMP_TMOVRATPADRAO& l) {
    return l.BDCODEMP == prCodEmp && l.BDCHAVE == prChave && (GetCampoOrdem().empty() || l.BDORDEM == prOrdem);
  });
}

bool TOKA_EMP_TMOVRATPADRAOMGR::TemLinhasGravadas(int prCodEmp, int prChave, int prOrdem) {
  if (GetTableNameLinhas().empty()) return false;
  TTextoSQL w("select count(*) from ");
  w.Identificador(GetTableNameLinhas());
  w << " where BDCODEMP = " << prCodEmp << " and BDCHAVE = " << prChave;
  if (!GetCampoOrdem().empty()) {
    w << " and ";
    w.Identificador(GetCampoOrdem());
    w << " = " << prOrdem;
  }
  return Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0;
}

std::string TOKA_EMP_TMOVRATPADRAOMGR::GetInsertLanTabIntermediariaOnline(const TOKA_EMP_TMOVRATPADRAO& l,
                                                                        const std::string& prFormula,
                                                                        int prCodEmpNab) const {
  if (isOnListaDel(l.BDCODEMP, l.BDCHAVE, l.BDORDEM, l.BDORDEMRAT)) return "";
  // An order of 0 leaves the column out, so the link names no order instead of storing a zero.
  const bool wComOrdem = !GetCampoOrdem().empty() && l.BDORDEM > 0;
  TTextoSQL w("Insert into ");
  w.Identificador(GetTableNameVinculo());
  w << " (BDCHAVE,BDCODEMP,BDCHAVELAN,";
  if (wComOrdem) {
    w.Identificador(GetCampoOrdem());
    w << ",";
  }
  w << "BDORDEMRAT,BDFORMULA,BDCODEMPNAB) values (<GetChave>," << l.BDCODEMP << "," << l.BDCHAVE << ",";
  if (wComOrdem) w << l.BDORDEM << ",";
  w << l.BDORDEMRAT << ",";
  w.Literal(prFormula.substr(0, 60));
  w << "," << prCodEmpNab << ");";
  return w.Texto();
}

TConf_Online_Lista TOKA_EMP_TMOVRATPADRAOMGR::GetContasOpeImob(TTipoOnlineNat /*prTipoOnline*/, int prTipoOperImob,
                                                               TDateTime prData) {
  // The type goes into both the formula and the classification: type 3 gives OPEIMOB(3) and
  // 03.001.000000005.T00000003.A00000222. The check runs as ttoLan, so the base rule asks for both
  // accounts.
  TConf_Online_Lista c;
  c.wFormula = "OPEIMOB(" + std::to_string(prTipoOperImob) + ")";
  c.wFormulaBusca = c.wFormula;
  c.wClassifBusca = "03.001.000000005.T0000000" + std::to_string(prTipoOperImob) + ".A00000222";
  ProcuraContaOnline(Conexao(), FPlanoOnline, c.wFormula, DateToRef(prData), c);
  AddInconsistenciaContas(c, ttoLan);
  return c;
}

std::string TOKA_EMP_TMOVRATPADRAOMGR::GetSQLDeletaTolOnlineOpe(int prCodEmp, int prChave, int prOrdemPgto) const {
  TTextoSQL w("delete from ");
  w.Identificador(GetTableNameVinculo());
  w << " where bdcodemp = " << prCodEmp << " and bdchavelan = " << prChave;
  if (prOrdemPgto > 0) w << " and BDORDEMPGTO = " << prOrdemPgto;
  w << ";";
  return w.Texto();
}

int TOKA_EMP_TMOVRATPADRAOMGR::GetCodEmpSCP(int prCodEmp, int prChave, int prOrdem) {
  if (GetTableNameItens().empty() || !Conexao().ExisteTabela(GetTableNameItens())) return 0;
  TTextoSQL w(" SELECT FIRST 1 COALESCE(SCP.BDCODEMPSCP,0) BDCODEMPSCP FROM ");
  w.Identificador(GetTableNameItens());
  // The partnership of the row's reference; a row that records none (typed rows) takes the
  // partnership as the row's own postings do, whatever its reference (the latest first).
  w << " I  LEFT OUTER JOIN TEMPRESAS_SCP SCP ON (SCP.BDCODEMP = I.BDCODEMP AND SCP.BDCODSCP = I.BDCODSCP AND "
       "(SCP.BDREFEMP = I.BDREFSOC OR COALESCE(I.BDREFSOC, 0) = 0))  WHERE I.BDCODEMP = "
    << prCodEmp << " and I.BDCHAVE = " << prChave;
  // A kind whose fiscal row is its own item (other documents) has no order column there.
  if (prOrdem > 0 && !GetCampoOrdem().empty() && GetTableNameItens() != GetTableNameMovimento()) {
    w << " AND I.";
    w.Identificador(GetCampoOrdem());
    w << " = " << prOrdem;
  }
  // This condition discards the unmatched rows that the outer join lets through. With partnerships
  // recorded for references 202201 and 202301 and no reference on the row, the one of 202301 is
  // returned.
  w << " AND COALESCE(SCP.BDCODEMPSCP,0) > 0  ORDER BY SCP.BDREFEMP DESC";
  const auto r = Conexao().ConsultaSQL(w.Texto());
  return r.empty() ? 0 : uRatPadrao::Inteiro(r[0][0]);
}

// Posts one line with its link and cost-centre rows, or returns false with nothing queued. The
// configuration is read before the CFOP test because that flag comes from it. A line whose
// configuration is not found keeps its own history and complement, gets no participant and counts
// as posting by CFOP.
bool TOKA_EMP_TMOVRATPADRAOMGR::ContabilizaLinha(const TOKA_EMP_TMOVRATPADRAO& l, TContabilizacaoMGR& prContab) {
  if (isOnListaDel(l.BDCODEMP, l.BDCHAVE, l.BDORDEM, l.BDORDEMRAT)) return false;
  // A line without value or account gives no posting.
  if (l.BDVALOR <= Currency() || (l.bddeb <= 0 && l.BDCRED <= 0)) return false;
  // History, complement and participant flags come from the configuration entry the line points
  // to; the accounts are the line's own.
  TTextoSQL c("select BDFORMULA, BDHISTORICOPROV, BDCOMPHISTPROV, BDCONTAPARTD, BDCONTAPARTC, BDCONTABILIZACFOP "
              "from TCONF_CONTAS_ONLINE where BDCHAVE = ");
  c << l.BDCHAVEONLINE << " and BDCODPLANOONLINE = " << l.BDCODPLANOONLINE;
  const auto wConf = Conexao().ConsultaSQL(c.Texto());
  std::string wFormula;
  bool wContabilizaCFOP = true;
  // A row accounted by SCP posts in the SCP's books, as its link and cost-centre rows say.
  const int wCodEmpSCP = GetCodEmpSCP(l.BDCODEMP, l.BDCHAVE, GetCampoOrdem().empty() ? 0 : l.BDORDEM);
  const int wLivros = wCodEmpSCP > 0 ? wCodEmpSCP : l.BDCODEMP;
  TLancamentoOnline L;
  L.Empresa = wLivros;
  L.Debito = l.bddeb;
  L.Credito = l.BDCRED;
  L.CodHist = l.BDHIST;
  L.Complemento = l.BDCOMP;
  if (!wConf.empty()) {
    wFormula = wConf[0][0].AsStringDef();
    if (uRatPadrao::Inteiro(wConf[0][1]) > 0) L.CodHist = uRatPadrao::Inteiro(wConf[0][1]);
    if (!wConf[0][2].AsStringDef().empty())
      L.Complemento = GetComplementoHistorico(FArrayComplemento, wConf[0][2].AsStringDef());
    if (l.bddeb > 0 && uRatPadrao::Inteiro(wConf[0][3]) >= 1) L.TerceiroDebito = FParticipante;
    if (l.BDCRED > 0 && uRatPadrao::Inteiro(wConf[0][4]) >= 1) L.TerceiroCredito = FParticipante;
    wContabilizaCFOP = UpperCase(Trim(wConf[0][5].AsStringDef())) != "FALSE";
  }
  // Rows with an order post their lines only through configurations that post by CFOP.
  if (!GetCampoOrdem().empty() && !wContabilizaCFOP) return false;
  L.Data = FDataLan;
  L.Valor = l.BDVALOR;
  L.Documento = FDocumento;
  // The same transaction as the row's postings made per line in those books.
  L.Transacao = std::to_string(wLivros) + "." + std::to_string(l.BDCHAVE);
  const int wChaveLan = prContab.AddLancamento(L, GetInsertLanTabIntermediariaOnline(l, wFormula, wCodEmpSCP));
  // The posting must exist first, because its key ties the cost-centre rows to it. A side of '\0'
  // means that no split is posted.
  if (GetLadoCC() != '\0') SetDadosCC(GetLadoCC(), prContab, l, wChaveLan, wContabilizaCFOP, wCodEmpSCP);
  return true;
}

void TOKA_EMP_TMOVRATPADRAOMGR::SetDadosCC(char prDC, TContabilizacaoMGR& prContab, const TOKA_EMP_TMOVRATPADRAO& l,
                                           int prChaveLan, bool prContabilizaCFOP, int prCodEmpSCP) {
  if (!FOKA_EMP_TMOVRATCCPADRAO) return;
  TOKA_EMP_TMOVCCPADRAO_YKMGR& cc = *FOKA_EMP_TMOVRATCCPADRAO;
  // The manager is shared by all lines, so each of these values must be set again for the line at
  // hand; one left out would keep what the previous line had put there.
  cc.SetChaveLanOnline(prChaveLan);
  cc.SetBDChave(l.BDCHAVE);
  cc.SetBDOrdem(GetCampoOrdem().empty() ? 0 : l.BDORDEM);
  cc.SetOrdemRat(l.BDORDEMRAT);
  cc.SetContabilizaCFOP(prContabilizaCFOP);
  cc.ADDOnlineCCRat(prDC, &prContab, prCodEmpSCP, l.Lado());
}

int TOKA_EMP_TMOVRATPADRAOMGR::SetDadosCCImp(char prDC, int prChaveOnline, int prCodEmpSCP, TDAOFactory* prItemContab,
                                             bool prContabilizaCFOP, Currency prVlrImp,
                                             const TOKA_EMP_TMOVRATPADRAO& l, TContabilizacaoMGR* prContab) {
  if (!FOKA_EMP_TMOVRATCCPADRAO) return 0;
  TOKA_EMP_TMOVCCPADRAO_YKMGR& cc = *FOKA_EMP_TMOVRATCCPADRAO;
  cc.SetBDChave(l.BDCHAVE);
  cc.SetBDOrdem(GetCampoOrdem().empty() ? 0 : l.BDORDEM);
  cc.SetOrdemRat(l.BDORDEMRAT);
  cc.SetContabilizaCFOP(prContabilizaCFOP);
  return cc.ADDOnlineCCRatImp(prDC, prItemContab, l.Lado(), prCodEmpSCP, prChaveOnline, prVlrImp, prContab);
}

void TOKA_EMP_TMOVRATPADRAOMGR::FiltraDaoCC(int prCodEmp, int prChave, int prOrdem, int prOrdemRat) {
  if (!FOKA_EMP_TMOVRATCCPADRAO || GetLadoCC() == '\0') return;
  FOKA_EMP_TMOVRATCCPADRAO->CarregaLinhasBanco(Conexao(), prCodEmp, prChave, prOrdem, prOrdemRat);
}

void TOKA_EMP_TMOVRATPADRAOMGR::Show(TComponent* prSender, int prEstadoPai) {
  // State 2 keeps the screen closed unless the owner is a TOKA_EMP_TREDZVARCFOPMGR. FAbriuTela is
  // set before the form loads and makes OnLine stricter: from then on held lines count only if
  // they were saved.
  const bool wDonoRedZ = Owner() && Owner()->ClassNameIs("TOKA_EMP_TREDZVARCFOPMGR");
  if (prEstadoPai == 2 && !wDonoRedZ) return;
  FAbriuTela = true;
  TPackagesUtil::CarregaFormParamsObj("TfrMultiplosLancamentosRateio", prSender, {TObjetoTela(this)});
}

std::vector<TOKA_EMP_TMOVRATPADRAO> TOKA_EMP_TMOVRATPADRAOMGR::LeLinhasGravadas() {
  std::vector<TOKA_EMP_TMOVRATPADRAO> w;
  // Without an order column every stored line of the entry is returned. With one, and FOrdem 2 in
  // an entry with items 1, 2 and 3, the lines of 1 and 3 come back and those of 2 are left to
  // FLinhas; a payment kind at 2 gets only those of 2.
  const bool wComOrdem = !GetCampoOrdem().empty();
  TTextoSQL q("SELECT ");
  if (wComOrdem)
    q.Identificador(GetCampoOrdem());
  else
    q << "0";
  q << ", BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, BDVALOR, BDDEB, BDCRED, BDHIST, BDCOMP FROM ";
  q.Identificador(GetTableNameLinhas());
  q << " r WHERE r.bdCODEMP = " << FEmpresa << "  AND r.bdCHAVE = " << FChave;
  // The lines of the row's other items; for payments, of the same payment only.
  if (wComOrdem) {
    q << "  AND r.";
    q.Identificador(GetCampoOrdem());
    if (GetCampoOrdem() == "BDORDEMPGTO")
      q << " = ";
    else
      q << " <> ";
    q << FOrdem;
  }
  for (const auto& r : Conexao().ConsultaSQL(q.Texto())) {
    TOKA_EMP_TMOVRATPADRAO l = uRatPadrao::Linha(r, FEmpresa, FChave);
    w.push_back(l);
  }
  return w;
}

int TOKA_EMP_TMOVRATPADRAOMGR::OnLine(TContabilizacaoMGR& prContab) {
  // These tests come before the delete is queued, so an entry that is not posted this way keeps
  // its existing links.
  if (!OnlinePorRateio || FNaoContabilizar || FNotaCancelada) return 0;
  // The row's old postings go with their links, so that a row saved again keeps one set.
  // A payment's save touches only its own payment's links.
  prContab.AddInsert_Adicional(GetCampoOrdem() == "BDORDEMPGTO" ? GetSQLDeletaTolOnlineOpe(FEmpresa, FChave, FOrdem)
                                                                : GetSQLDeletaTolOnline());
  const bool wComOrdem = !GetCampoOrdem().empty();
  auto wId = [wComOrdem](const TOKA_EMP_TMOVRATPADRAO& l) {
    return std::to_string(l.BDCODEMP) + "|" + std::to_string(l.BDCHAVE) + "|" +
           (wComOrdem ? std::to_string(l.BDORDEM) + "|" : std::string()) + std::to_string(l.BDORDEMRAT);
  };
  std::set<std::string> wPostadas;
  int wQtd = 0;
  // The split rows of the row's stored lines, keeping those held for the item being saved.
  if (FOKA_EMP_TMOVRATCCPADRAO && GetLadoCC() != '\0')
    FOKA_EMP_TMOVRATCCPADRAO->getCCRatBanco(Conexao(), FEmpresa, FChave, FOrdem);
  for (const auto& l : FLinhas) {
    if (l.BDCHAVE != FChave) continue;
    // Once the screen was opened, a held line posts only if it is among the saved ones, so lines
    // typed and not saved stay out of the books.
    if (FAbriuTela && std::none_of(FLinhasGravadas.begin(), FLinhasGravadas.end(),
                                   [&](const TOKA_EMP_TMOVRATPADRAO& g) { return wId(g) == wId(l); }))
      continue;
    // Marked even if the posting is then refused, so that the loop below cannot post the stored
    // copy of a held line in its place.
    wPostadas.insert(wId(l));
    if (ContabilizaLinha(l, prContab)) ++wQtd;
  }
  for (const auto& l : LeLinhasGravadas())
    if (!wPostadas.count(wId(l)) && ContabilizaLinha(l, prContab)) ++wQtd;
  // The complement values serve one run and have to be filled again before the next call.
  FArrayComplemento.clear();
  return wQtd;
}

void TOKA_EMP_TMOVRATPADRAOMGR::ValidateOK() {
  if (FNotaCancelada || !FInconsistenciasItens) return;
  // The first test is on the expected totals gathered by GetPreRateio, and only if those agree are
  // the user's lines compared. Expected totals of 1000.00 on each side, with lines of 1000.00
  // debit and 900.00 credit, give the second message; lines of another entry are left out.
  if (FVALDEBONLINE != FVALCREONLINE) {
    FInconsistenciasItens->Add_Erro("Débito e crédito não conferem, não será contabilizado pelos multiplos lançamentos");
    return;
  }
  Currency wDeb, wCre;
  for (const auto& l : FLinhas) {
    if (l.BDCODEMP != FEmpresa || l.BDCHAVE != FChave) continue;
    if (l.bddeb > 0) wDeb += l.BDVALOR;
    if (l.BDCRED > 0) wCre += l.BDVALOR;
  }
  if (wDeb != FVALDEBONLINE || wCre != FVALCREONLINE)
    FInconsistenciasItens->Add_Erro("Valor contábil não confere com tela de multiplos lançamentos");
}

}  // namespace escrita
