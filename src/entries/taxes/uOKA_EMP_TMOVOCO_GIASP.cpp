/*
 * Turns rate-differential rows and C197 adjustments into GIA-SP occurrences, written in pairs: a
 * debit of type 1 and a credit of type 3. For C197 the steps run in order: sum the month, commit
 * the pairs and remember them in FListaTOL, save their trace rows, then delete pairs left without
 * a trace. For item lines, the trace manager either posts rows into data-access objects or queues
 * SQL on the accounting manager. The server issues the occurrence keys. A separate base class
 * shares the consultation and key request among tables that its subclasses name.
 */
#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"

#include <memory>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVOCO_GIASP_ {

// Rounds to two decimals. SomaValoresOcorrencia applies it after every addition, so a total is
// built from rounded steps and not rounded once at the end.
double R2GIASP(double prValor) { return TNumeric_KVT::GetArredondaAcimaAbaixo(prValor, 2, taPadrao); }

// Goes with type 1 and the list key of code 212; the credit text below goes with type 3 and the
// list key of code 799.
const char* const cObsDebitoC197GIASP = "Artigo 277, § 3º,item 2, c/c com §5º do 426-A";
const char* const cObsCreditoC197GIASP = "Artigo 277, § 3º,item 1, c/c com §5º do 426-A";

}  // namespace uOKA_EMP_TMOVOCO_GIASP_

using namespace uOKA_EMP_TMOVOCO_GIASP_;

// ---- Occurrences -----------------------------------------------------------------------------------

TOKA_EMP_TMOVOCO_GIASPMGR* TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  // prCad picks the data module and prIntegracao the post type; the table is the same in every
  // combination.
  return TDAOFactory::CriaDAO<TOKA_EMP_TMOVOCO_GIASPMGR>(
      prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "TBOKA_EMP_TMOVOCO_GIASP",
      "OKA_EMP_TMOVOCO_GIASP", 0, prIntegracao ? tpIntegracao : tpTable, "");
}

void TOKA_EMP_TMOVOCO_GIASPMGR::GetConsulta(const TTextoSQL& prFiltro) {
  // The inner joins drop an occurrence whose type or list row does not exist, while the left join
  // keeps one without a matching BDCODTIPO. The filter text lands between the joins and the order
  // by, so it can use the aliases mov, tp, ls and tplan but must not bring its own ordering.
  CommandText(" select mov.*, tp.bddescricao, ls.BDCODIGO, ls.BDOPERACAO, tplan.BDDESCRICAO as BDCODTIPODESC "
              " from OKA_EMP_TMOVOCO_GIASP mov"
              " inner join OKA_BASE_TTAB_TIPOOCO_GIA tp on (tp.BDCODTIPOOCOGIA = mov.BDCODTIPOOCOGIA)"
              " inner join OKA_BASE_TTAB_LISTAOCO_GIASP ls on (ls.BDCODLISOCOGIASP = mov.BDCODLISOCOGIASP)"
              " left outer join TIPOS_LANCAMENTOS_PADRAO tplan on (tplan.BDCODTIPO = mov.BDCODTIPO) " +
              prFiltro.Texto() +
              " order by mov.BDCODEMP, mov.BDCODTIPOOCOGIA, mov.BDREFERENCIA desc, mov.BDCHAVEOCOGIASP");
}

int TOKA_EMP_TMOVOCO_GIASPMGR::GetChaveServidor(int prCodEmp, int prTipo, int prChave, int prQtd) {
  TYKMetodosClient w(&Conexao());
  // Three key columns are named but just two values given, company and type: the third,
  // BDCHAVEOCOGIASP, is the number being asked for. Numbering therefore belongs to one company and
  // type, and a debit and a credit may carry the same number.
  return w.GetChave_LancamentoOcorrenciasGIA(
      "OKA_EMP_TMOVOCO_GIASP", "BDCHAVEOCOGIASP", "[\"BDCODEMP\", \"BDCODTIPOOCOGIA\", \"BDCHAVEOCOGIASP\"]",
      "[\"" + IntToStr(prCodEmp) + "\", \"" + IntToStr(prTipo) + "\"]", prChave, prQtd);
}

int TOKA_EMP_TMOVOCO_GIASPMGR::GetCodigoLista(int prCodLista) {
  // A key of zero or less is answered without a query. A positive key that has no row also gives
  // 0, so the caller cannot tell the two cases apart.
  if (prCodLista <= 0) return 0;
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("SELECT BDCODIGO FROM OKA_BASE_TTAB_LISTAOCO_GIASP WHERE BDCODLISOCOGIASP = " + IntToStr(prCodLista));
  return w->Eof() ? 0 : w->FN("BDCODIGO").AsInteger();
}

void TOKA_EMP_TMOVOCO_GIASPMGR::GetCodigoOcorrencia(int& prLista212, int& prLista799) {
  // Both results are cleared before the query, so values left in the caller's variables cannot
  // survive when a code has no row.
  prLista212 = prLista799 = 0;
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("SELECT COALESCE(BDCODIGO, 0) BDCODIGO, BDCODLISOCOGIASP FROM OKA_BASE_TTAB_LISTAOCO_GIASP WHERE "
                 "BDCODIGO IN (212,799) AND BDOPERACAO = 1 ORDER BY BDCODIGO");
  // The query lets through just 212 and 799, so whatever is not 212 belongs to 799. If a code has
  // several rows, the last one read stays.
  for (; !w->Eof(); w->Next())
    (w->FN("BDCODIGO").AsInteger() == 212 ? prLista212 : prLista799) = w->FN("BDCODLISOCOGIASP").AsInteger();
}

void TOKA_EMP_TMOVOCO_GIASPMGR::SetRegistroOcorrencia(const TParamsOcorrencia& prParams, int prChave,
                                                      const std::string& prObservacao, int prCodLista, int prTipo) {
  // Two different types are stored here: prParams.Tipo goes to BDCODTIPO, the origin of the record
  // (143 for the automatic ones), and prTipo to BDCODTIPOOCOGIA, debit 1 or credit 3. The record
  // is posted but not committed; GravarOcorrenciasAutomaticasC197 commits once after its loop.
  Append();
  SetCODEMP(prParams.CodEmp);
  SetCHAVEOCOGIASP(prChave);
  SetCODUSU(prParams.CodUsu);
  SetREFERENCIA(prParams.Referencia);
  SetVALOR(prParams.Valor.ToDouble());
  SetCODTIPO(prParams.Tipo);
  SetCODTIPOOCOGIA(prTipo);
  SetCODLISOCOGIASP(prCodLista);
  SetOBSERVACAO(prObservacao);
  Post();
}

void TOKA_EMP_TMOVOCO_GIASPMGR::GerarOcorrenciaAutomaticaC197(int prCodEmp, int prReferencia, int prPeriodo) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  // The query groups by the same company and reference it filters on, so it yields one row at
  // most, and none when no adjustment qualifies. Although the company and city are left joined,
  // the test on CID.BDCODUF discards notes without them. The code is compared through its
  // BDCODAJUPAD, so several BDCODAJU can count towards the same sum.
  w->CommandText(
      "SELECT ENT.BDCODEMP, ENT.BDREFLAN, SUM(C197.BDVLRICMS) BDVALOR FROM OKA_EMP_TMOVENT ENT JOIN OKA_EMP_TC195ENT "
      "C195 ON (C195.BDCODEMP = ENT.BDCODEMP AND C195.BDCHAVE = ENT.BDCHAVE) JOIN OKA_EMP_TC197ENT C197 ON "
      "(C197.BDCODEMP = C195.BDCODEMP AND C197.BDCHAVE = C195.BDCHAVE AND C197.BDORDEMOBS = C195.BDORDEMOBS) LEFT "
      "OUTER JOIN VW_TEMPRESAS_REF EMP ON (EMP.BDCODEMP = ENT.BDCODEMP) LEFT OUTER "
      "JOIN TCIDADE CID ON (CID.BDCODCID = EMP.BDCODCID) WHERE ENT.BDCODEMP = " +
      IntToStr(prCodEmp) + " AND ENT.BDMODELO = 55 AND ENT.BDREFLAN = " + IntToStr(prReferencia) + " AND " +
      TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("ENT") +
      " AND (SELECT FIRST 1 AJU.BDCODAJUPAD FROM OKA_BASE_TTABCODAJU AJU WHERE AJU.BDCODAJU = C197.BDCODAJU) = "
      "'SP40090227' AND CID.BDCODUF = 26 AND C197.BDVLRICMS > 0 GROUP BY ENT.BDCODEMP, ENT.BDREFLAN");
  GravarOcorrenciasAutomaticasC197(w.get(), prPeriodo);
}

void TOKA_EMP_TMOVOCO_GIASPMGR::GravarOcorrenciasAutomaticasC197(TSQLMGR* prSomas, int prPeriodo) {
  // Cleared before the early return below, so that after a month without sums the trace and
  // cleanup steps do not work on the pairs of an earlier run.
  FListaTOL.clear();
  int wLista212 = 0, wLista799 = 0;
  GetCodigoOcorrencia(wLista212, wLista799);
  const int N = prSomas->RecordCount();
  if (N <= 0) return;
  prSomas->First();
  // The company of the first row is used to request the keys of all rows, so prSomas must hold a
  // single company.
  const int wEmp = prSomas->FN("BDCODEMP").AsInteger();
  // One request per type for the whole block: keys answer - N + 1 ... answer.
  int wDebito = GetChaveServidor(wEmp, 1, 0, N) - N + 1;
  // Credits need their own block because keys are numbered per type. With N = 3 and an answer of
  // 12 the block starts at 12 - 3 + 1 = 10, and the loop uses 10, 11 and 12.
  int wCredito = GetChaveServidor(wEmp, 3, 0, N) - N + 1;
  for (prSomas->First(); !prSomas->Eof(); prSomas->Next()) {
    TParamsOcorrencia p;
    p.CodEmp = prSomas->FN("BDCODEMP").AsInteger();
    p.Referencia = prSomas->FN("BDREFLAN").AsInteger();
    p.CodUsu = WP_CODIGOUSUARIO();
    // ExcluirOcorrenciaAutomaticaSemTOL197 looks for this same 143; changing it in one place alone
    // would leave untraced occurrences behind.
    p.Tipo = 143;
    p.Valor = Currency(prSomas->FN("BDVALOR").AsFloat());
    // Debit and credit receive the same amount. The occurrence is written before the push_back,
    // because the push_back advances the key; swapping them would store the next key while the
    // list keeps the current one.
    SetRegistroOcorrencia(p, wDebito, cObsDebitoC197GIASP, wLista212, 1);
    FListaTOL.push_back({p.CodEmp, p.Referencia, prPeriodo, wDebito++, 1, wLista212});
    SetRegistroOcorrencia(p, wCredito, cObsCreditoC197GIASP, wLista799, 3);
    FListaTOL.push_back({p.CodEmp, p.Referencia, prPeriodo, wCredito++, 3, wLista799});
  }
  // One commit covers all pairs. The trace rows are not part of it: they are saved later from
  // FListaTOL, which is why a cleanup for untraced pairs exists.
  CommitRetanning();
}

void TOKA_EMP_TMOVOCO_GIASPMGR::GravarOcorrenciaAutomaticaTOL197() {
  // Uses a manager of its own with its own commit. FListaTOL stays filled because
  // ExcluirOcorrenciaAutomaticaSemTOL197 still needs it, so a second call would append the same
  // trace rows again.
  std::unique_ptr<TTOL_OKA_EMP_TC197IVASPMGR> t(TTOL_OKA_EMP_TC197IVASPMGR::CreateMgr(nullptr, true));
  for (const auto& p : FListaTOL) {
    t->Append();
    t->FieldByName("BDCODEMP").SetAsInteger(p.CodEmp);
    t->FieldByName("BDREFERENCIA").SetAsInteger(p.Referencia);
    t->FieldByName("BDCODPERIODO").SetAsInteger(p.Periodo);
    t->FieldByName("BDCHAVEOCOGIASP").SetAsInteger(p.Chave);
    t->FieldByName("BDCODTIPOOCOGIA").SetAsInteger(p.Tipo);
    t->Post();
  }
  t->CommitRetanning();
}

void TOKA_EMP_TMOVOCO_GIASPMGR::ExcluirOcorrenciaAutomaticaSemTOL197() {
  // Must run after the trace rows are saved: the NOT EXISTS test would otherwise match all the
  // pairs just generated and delete them. Key, origin 143, current user and list key must all
  // agree, so an occurrence that another user recorded under the same key is kept.
  for (const auto& p : FListaTOL)
    CommandText(" DELETE FROM OKA_EMP_TMOVOCO_GIASP A WHERE A.BDCODEMP = " + IntToStr(p.CodEmp) +
                    "   AND A.BDCODTIPOOCOGIA = " + IntToStr(p.Tipo) + "   AND A.BDCHAVEOCOGIASP = " +
                    IntToStr(p.Chave) + "   AND A.BDCODTIPO = 143   AND A.BDCODUSU = " +
                    IntToStr(WP_CODIGOUSUARIO()) + "   AND A.BDCODLISOCOGIASP = " + IntToStr(p.CodLista) +
                    "   AND NOT EXISTS(SELECT 1 FROM TOL_OKA_EMP_TC197IVASP T WHERE T.BDCODEMP = A.BDCODEMP AND "
                    "T.BDCODTIPOOCOGIA = A.BDCODTIPOOCOGIA AND T.BDCHAVEOCOGIASP = A.BDCHAVEOCOGIASP) ROWS 1",
                eaExecute);
  // The list is spent here; a later call without a new generation does nothing.
  FListaTOL.clear();
}

// ---- Trace of the differential rows ------------------------------------------------------------------

TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR* TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                            bool prIntegracao) {
  return TDAOFactory::CriaDAO<TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR>(
      prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tbTOL_OKA_EMP_TMOVENTOCO_GIASP",
      "TOL_OKA_EMP_TMOVENTOCO_GIASP", 0, prIntegracao ? tpIntegracao : tpTable, "");
}

std::string TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::FormatNat(const std::string& prNat) {
  // Positions count from 1: "1102001" becomes "1.102-001". The digits are not checked, so a
  // shorter code still gets the dot and the dash.
  return Copy(prNat, 1, 1) + "." + Copy(prNat, 2, 3) + "-" + Copy(prNat, 5, 3);
}

void TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::SomaValoresOcorrencia(TDAOFactory* d, TValoresOcorrenciaGIASP& v) {
  // The presence of the columns, not their contents, decides how an amount is obtained. With base
  // 1000 and rates 12 and 18 the row adds 120 to the credit and 180 to the debit.
  TField* wBase = d->FindField("BDBCDIFENTALIQ");
  TField* wOri = d->FindField("BDALIQORIDIFENTALIQ");
  TField* wDes = d->FindField("BDALIQDESDIFENTALIQ");
  if (wBase && wOri) {
    v.Credito = R2GIASP(v.Credito + wBase->AsFloat() * wOri->AsFloat() / 100.0);
  } else if (TField* f = d->FindField("BDICMSORIGEM")) {
    // Without base and origin rate columns the ready amount is added instead. DuplaBase then makes
    // ObservacaoOcorrencia cite the article rather than the nature.
    v.Credito = R2GIASP(v.Credito + f->AsFloat());
    v.DuplaBase = true;
  }
  // Decided apart from the credit: a source that has the base and just one of the rates mixes both
  // ways, and DuplaBase is set as soon as one side uses a ready amount.
  if (wBase && wDes) {
    v.Debito = R2GIASP(v.Debito + wBase->AsFloat() * wDes->AsFloat() / 100.0);
  } else if (TField* f = d->FindField("BDICMSINTERNO")) {
    v.Debito = R2GIASP(v.Debito + f->AsFloat());
    v.DuplaBase = true;
  }
}

bool TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::LinhaDoItem(TDAOFactory* prItem, TDAOFactory* prDif) {
  for (const char* c : {"BDCODEMP", "BDCHAVE", "BDORDEM"}) {
    TField* i = prItem->FindField(c);
    TField* d = prDif->FindField(c);
    // A key counts against the row just when both sides have the column, both are filled and they
    // differ. A differential row whose keys are still empty is therefore taken as belonging to the
    // item.
    if (i && d && !i->IsNull() && !d->IsNull() && i->AsInteger() != d->AsInteger()) return false;
  }
  return true;
}

namespace uOKA_EMP_TMOVOCO_GIASP_ {

// The observation of the debit (prDebito) or credit occurrence of an item line.
std::string ObservacaoOcorrencia(const std::string& prNumDoc, const TValoresOcorrenciaGIASP& v,
                                 const std::string& prNat, bool prDebito) {
  // For document 123 and nature 1102001 the text is "Documento 123, natureza 1.102-001". When
  // DuplaBase is set, the nature is left out and debit and credit cite different items of the
  // article.
  const std::string wDocumento = "Documento " + prNumDoc;
  if (!v.DuplaBase) return wDocumento + ", natureza " + TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::FormatNat(prNat);
  return wDocumento + (prDebito ? ", Inciso II do artigo 117 do RICMS" : ", Inciso I do artigo 117 do RICMS");
}

std::string TextoCampo(TDAOFactory* prDAO, const char* prCampo) {
  // A missing object or column reads as empty text, so callers can ask for optional columns
  // without testing first.
  TField* f = prDAO ? prDAO->FindField(prCampo) : nullptr;
  return f ? Trim(f->AsString()) : std::string();
}

}  // namespace uOKA_EMP_TMOVOCO_GIASP_

void TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExecutaInsertsImportacaoOcorrencia(TDAOFactory* prItem, TDAOFactory* prDif,
                                                                         TOKA_EMP_TMOVOCO_GIASPMGR* prOco) {
  // The import adds up all differential rows of the item and writes a single pair, unlike
  // ExecutaInsertsLancamentosOcorrencia, which writes a pair per row.
  if (!prItem || !prDif || !prOco || prDif->RecordCount() == 0) return;
  const TDateTime wAgora = Now();
  TValoresOcorrenciaGIASP v;
  for (prDif->First(); !prDif->Eof(); prDif->Next())
    if (LinhaDoItem(prItem, prDif)) SomaValoresOcorrencia(prDif, v);
  // Summing moved the cursor of the caller's rows; it goes back to the first row before any of the
  // returns below.
  prDif->First();
  // One positive side is enough, and then both occurrences are written, the other possibly with
  // value 0.
  if (!(v.Credito > 0 || v.Debito > 0)) return;
  const int wDebito = prOco->GetChaveServidor(prItem->FieldByName("BDCODEMP").AsInteger(), 1, 0);
  const int wCredito = prOco->GetChaveServidor(prItem->FieldByName("BDCODEMP").AsInteger(), 3, 0);
  // Both keys are obtained before the first Append, so a failed request for either leaves no half
  // pair behind.
  if (wDebito < 1 || wCredito < 1) return;
  TDAOFactory* wLanc = prItem->GetParent();
  int wRef = 0;
  std::string wDoc;
  if (wLanc && wLanc->RecordCount() > 0) {
    if (TField* f = wLanc->FindField("BDDATAENTRADAENT"); f && !f->IsNull()) {
      int a, m, d;
      DecodeDate(f->AsDateTime(), a, m, d);
      // The reference is year times 100 plus month: year 2024 and month 3 give 202403. Without a
      // parent row or an entry date it stays 0.
      wRef = a * 100 + m;
    }
    wDoc = TextoCampo(wLanc, "BDNUMDOCINI");
  }
  const std::string wNat = TextoCampo(prItem, "BDCODNAT");
  auto wOcorrencia = [&](int prTipo, int prChave, int prLista, double prValor, const std::string& prObs) {
    prOco->Append();
    prOco->SetCODEMP(prItem->FieldByName("BDCODEMP").AsInteger());
    prOco->SetCODTIPOOCOGIA(prTipo);
    prOco->SetCHAVEOCOGIASP(prChave);
    prOco->SetCODLISOCOGIASP(prLista);
    prOco->SetCODUSU(WP_CODIGOUSUARIO());
    prOco->SetREFERENCIA(wRef);
    prOco->SetOBSERVACAO(prObs);
    prOco->SetVALOR(prValor);
    prOco->SetDATALAN(wAgora);
    prOco->SetHORALAN(wAgora);
    // Origin 100 marks an occurrence made by the import, while the path through the accounting
    // writes 143. ExecutaDeleteLancamentosOcorrencia accepts both.
    prOco->SetCODTIPO(100);
    prOco->Post();
    prOco->SetTratouOnline();
    // From here the unqualified calls act on this trace manager and no longer on prOco. The trace
    // row repeats the type and key just posted, which is how the deletions find the occurrence
    // again.
    Append();
    SetCODEMP(prItem->FieldByName("BDCODEMP").AsInteger());
    SetCHAVE(prItem->FieldByName("BDCHAVE").AsInteger());
    SetORDEM(prItem->FieldByName("BDORDEM").AsInteger());
    SetCODTIPOOCOGIA(prTipo);
    SetCHAVEOCOGIASP(prChave);
    Post();
    SetTratouOnline();
  };
  wOcorrencia(1, wDebito, 7, v.Debito, ObservacaoOcorrencia(wDoc, v, wNat, true));
  wOcorrencia(3, wCredito, 54, v.Credito, ObservacaoOcorrencia(wDoc, v, wNat, false));
}

void TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExecutaInsertsLancamentosOcorrencia(TDAOFactory* prItem, TDAOFactory* prDif,
                                                                          TContabilizacaoMGR* prContab,
                                                                          int prReferencia,
                                                                          const std::string& prNumDoc) {
  if (!prItem || !prDif || !prContab || prDif->RecordCount() == 0) return;
  // The keys come from an occurrence manager of the consultation module.
  std::unique_ptr<TOKA_EMP_TMOVOCO_GIASPMGR> wOco(TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(nullptr, false, false));
  const TDateTime wAgora = Now();
  const int wEmp = prItem->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prItem->FieldByName("BDCHAVE").AsInteger();
  const int wOrdem = prItem->FieldByName("BDORDEM").AsInteger();
  const std::string wNat = TextoCampo(prItem, "BDCODNAT");
  auto wOcorrencia = [&](int prTipo, int prChaveOco, int prLista, double prValor, const std::string& prObs) {
    // Only text is built here. The occurrence statement overwrites a row that has the same
    // company, type and key, whereas the trace below is a plain insert.
    TTextoSQL w(" UPDATE OR INSERT INTO OKA_EMP_TMOVOCO_GIASP (BDCODEMP, BDCODTIPOOCOGIA, BDCHAVEOCOGIASP, "
                "BDCODLISOCOGIASP, BDCODUSU, BDREFERENCIA, BDINSCESTREM, BDOBSERVACAO, BDVALOR, BDDATALAN, BDHORALAN, "
                "BDCODAUTORIZACAO, BDCODTIPO) VALUES (");
    w << wEmp << ", " << prTipo << ", " << prChaveOco << ", " << prLista << ", " << WP_CODIGOUSUARIO() << ", "
      << prReferencia << ", NULL, ";
    w.Literal(prObs);
    w << ", " << Currency(prValor) << ", ";
    w.Literal(FormatDateTime("yyyy/mm/dd", wAgora));
    w << ", ";
    // In this format nn stands for minutes, as mm is the month in the date format above.
    w.Literal(FormatDateTime("hh:nn:ss", wAgora));
    w << ", '', 143) matching (BDCODEMP, BDCODTIPOOCOGIA, BDCHAVEOCOGIASP);";
    // The occurrence is queued ahead of its trace row, and both carry the same type and key.
    prContab->AddInsert_Adicional(w.Texto());
    TTextoSQL t("INSERT INTO TOL_OKA_EMP_TMOVENTOCO_GIASP (BDCODEMP, BDCHAVE, BDORDEM, BDCODTIPOOCOGIA, "
                "BDCHAVEOCOGIASP) VALUES (");
    t << wEmp << ", " << wChave << ", " << wOrdem << ", " << prTipo << ", " << prChaveOco << ");";
    prContab->AddInsert_Adicional(t.Texto());
  };
  // One pair of occurrences per differential row of the item.
  for (prDif->First(); !prDif->Eof(); prDif->Next()) {
    if (!LinhaDoItem(prItem, prDif)) continue;
    TValoresOcorrenciaGIASP v;
    SomaValoresOcorrencia(prDif, v);
    if (!(v.Credito > 0 || v.Debito > 0)) continue;
    // Keys are requested after the amounts are known, so a row with nothing to declare costs no
    // request. A failed request skips this row and the loop goes on with the next.
    const int wDebito = wOco->GetChaveServidor(wEmp, 1, 0);
    const int wCredito = wOco->GetChaveServidor(wEmp, 3, 0);
    if (wDebito < 1 || wCredito < 1) continue;
    wOcorrencia(1, wDebito, 7, v.Debito, ObservacaoOcorrencia(prNumDoc, v, wNat, true));
    wOcorrencia(3, wCredito, 54, v.Credito, ObservacaoOcorrencia(prNumDoc, v, wNat, false));
  }
  prDif->First();
}

void TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExcluiLancOnlineTolOcorrencia_GIASP(TDAOFactory* prLancamento,
                                                                          const std::vector<TDAOFactory*>& prLista,
                                                                          int prOrdem, int prChave, int prCodEmp) {
  TField* wIncon = prLancamento ? prLancamento->FindField("BDINCONSISTENTE") : nullptr;
  // Acts just on an entry whose flag reads "1"; a missing object, a missing column or another
  // value leaves the lists as they are.
  if (!wIncon || Trim(wIncon->AsString()) != "1") return;
  TOKA_EMP_TMOVOCO_GIASPMGR* wOco = nullptr;
  TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR* wTOL = nullptr;
  for (TDAOFactory* d : prLista) {
    if (!wOco) wOco = dynamic_cast<TOKA_EMP_TMOVOCO_GIASPMGR*>(d);
    if (!wTOL) wTOL = dynamic_cast<TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR*>(d);
  }
  // Both managers are needed: without the trace rows the occurrences cannot be identified, and
  // deleting traces alone would orphan the occurrences.
  if (!wOco || !wTOL) return;
  const std::vector<Variant> wItem{Variant(prCodEmp), Variant(prChave), Variant(prOrdem)};
  while (wTOL->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", wItem)) {
    // Type and key are copied now because they serve two searches: the one that deletes the
    // occurrences and the one that returns to this trace row.
    const std::vector<Variant> wOcorrencia{Variant(prCodEmp), Variant(wTOL->GetCODTIPOOCOGIA()),
                                           Variant(wTOL->GetCHAVEOCOGIASP())};
    while (wOco->SearchKey("BDCODEMP;BDCODTIPOOCOGIA;BDCHAVEOCOGIASP", wOcorrencia)) wOco->Delete();
    // Back on the trace row before deleting it.
    if (!wTOL->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDCODTIPOOCOGIA;BDCHAVEOCOGIASP",
                         {wItem[0], wItem[1], wItem[2], wOcorrencia[1], wOcorrencia[2]}))
      break;
    // Each pass either removes one trace row or breaks, so the search in the outer loop runs out
    // of rows and the loop ends.
    wTOL->Delete();
  }
}

void TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExecutaDeleteLancamentosOcorrencia(TDAOFactory* prItem,
                                                                         TContabilizacaoMGR* prContab) {
  if (!prItem || !prContab) return;
  const int wEmp = prItem->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prItem->FieldByName("BDCHAVE").AsInteger();
  const int wOrdem = prItem->FieldByName("BDORDEM").AsInteger();
  // The occurrences the item generated go with its trace rows: a line saved again is declared once.
  TTextoSQL o("delete from OKA_EMP_TMOVOCO_GIASP O where O.BDCODEMP = ");
  // Takes the item's occurrences of origin 100 or 143, except those that also have a C197 trace,
  // which belong to the other generation path.
  o << wEmp << " and O.BDCODTIPO in (100, 143) and exists (select 1 from ";
  o.Identificador(GetTableNamePhysicist());
  o << " T where T.BDCODEMP = O.BDCODEMP and T.BDCODTIPOOCOGIA = O.BDCODTIPOOCOGIA and T.BDCHAVEOCOGIASP = "
       "O.BDCHAVEOCOGIASP and T.BDCHAVE = "
    << wChave << " and T.BDORDEM = " << wOrdem
    << ") and not exists (select 1 from TOL_OKA_EMP_TC197IVASP C where C.BDCODEMP = O.BDCODEMP and "
       "C.BDCODTIPOOCOGIA = O.BDCODTIPOOCOGIA and C.BDCHAVEOCOGIASP = O.BDCHAVEOCOGIASP);";
  // The occurrences must be deleted before the trace rows, since the first statement finds them
  // through those rows. When an item is saved again, both deletions have to be queued before its
  // new inserts or they would remove the new pair.
  prContab->AddInsert_Adicional(o.Texto());
  prContab->AddInsert_Adicional("delete from " + GetTableNamePhysicist() + " where BDCODEMP = " + IntToStr(wEmp) +
                                "   and BDCHAVE = " + IntToStr(wChave) + "   and BDORDEM = " + IntToStr(wOrdem) + ";");
}

namespace uOKA_EMP_TMOVOCO_GIASP_ {

// Defines what counts as part of a name when a filter is split into words. Digits, underscore and
// dollar are included so that a longer name is never cut into a shorter one.
bool LetraNomeGIA(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The column as a whole word outside quoted literals and not already qualified becomes "mov." + it.
std::string PrefixaColunaGIA(const std::string& prTexto, const std::string& prColuna) {
  // With column BDTIPO, "where BDTIPO = 1 and tp.BDTIPO = 2" becomes "where mov.BDTIPO = 1 and
  // tp.BDTIPO = 2". The prefix keeps a bare column from being ambiguous when the joined type table
  // has one of the same name.
  if (prColuna.empty()) return prTexto;
  const std::string wColuna = UpperCase(prColuna);
  std::string w;
  bool wAspas = false;
  for (size_t i = 0; i < prTexto.size();) {
    const char c = prTexto[i];
    if (c == '\'') {
      // A doubled quote inside a literal flips the flag twice, so the scan is still inside the
      // literal afterwards.
      wAspas = !wAspas;
      w += c;
      ++i;
      continue;
    }
    // Words are recognised at their first character and copied whole, so a column name that is
    // merely the beginning of a longer one is not matched.
    if (!wAspas && LetraNomeGIA(c) && (i == 0 || !LetraNomeGIA(prTexto[i - 1]))) {
      size_t f = i;
      while (f < prTexto.size() && LetraNomeGIA(prTexto[f])) ++f;
      const std::string wPalavra = prTexto.substr(i, f - i);
      // Names compare without regard to case, but the filter's own spelling is what gets copied. A
      // dot directly before the word means it is already qualified.
      if (UpperCase(wPalavra) == wColuna && (i == 0 || prTexto[i - 1] != '.')) w += "mov.";
      w += wPalavra;
      i = f;
      continue;
    }
    w += c;
    ++i;
  }
  return w;
}

}  // namespace uOKA_EMP_TMOVOCO_GIASP_

bool TOcorrenciaGIAPadraoMGR::Inicializa() {
  // The names are emptied first and set last, by the subclass, so neither old names nor the base
  // initialisation can override them. getConsulta and the key request depend on these names.
  FTabelaOcorrencia.clear();
  FTabelaTipoOcorrencia.clear();
  FCampoCodigoOco.clear();
  const bool w = TOcorrenciaGIAPadrao::Inicializa();
  SetTabelasLancamentoOcorrenciasGia();
  return w;
}

void TOcorrenciaGIAPadraoMGR::getConsulta(const TTextoSQL& prFiltro) {
  TTextoSQL wCol;
  wCol.Identificador(FCampoCodigoOco);
  TTextoSQL wTab;
  wTab.Identificador(FTabelaOcorrencia);
  TTextoSQL wTipo;
  wTipo.Identificador(FTabelaTipoOcorrencia);
  // The type table is always joined on its BDCODTIPOOCOGIA, while the column on the mov side
  // varies by subclass. Extra joins come before the filter, so the filter may refer to their
  // aliases.
  CommandText("select mov.BDCODEMP, mov." + wCol.Texto() +
              ", mov.BDORDEM , mov.BDREFERENCIA, mov.BDDESCRICAO, mov.BDVALOR" + GetCamposConsultaAux() + " from " +
              wTab.Texto() + " mov" + " inner join " + wTipo.Texto() + " tp ON (tp.BDCODTIPOOCOGIA =" + "mov." +
              wCol.Texto() + ")" + GetJoinTabelasAux() + PrefixaColunaGIA(prFiltro.Texto(), FCampoCodigoOco) + " " +
              " ORDER BY mov.bdOrdem, mov.BDCODEMP, mov." + wCol.Texto());
}

int TOcorrenciaGIAPadraoMGR::getChaveServidorLancamentoOcorrencia(int prCodEmp, int prTipo, int prChave) {
  return GetChaveServidorLancamentoOcorrencia(this, prCodEmp, prTipo, prChave, FCampoCodigoOco, "BDORDEM");
}

int TOcorrenciaGIAPadraoMGR::GetChaveServidorLancamentoOcorrencia(TDAOFactory* prMgr, int prCodEmp, int prTipo,
                                                                  int prChave, const std::string& prCampoTipo,
                                                                  const std::string& prCampoOrdem) {
  // Static, with connection and table name taken from prMgr, so a data-access object outside this
  // class hierarchy can request keys by naming its own type and order columns.
  TYKMetodosClient w(&prMgr->Conexao());
  return w.GetChave_LancamentoOcorrenciasGIA(
      prMgr->GetTableNamePhysicist(), prCampoOrdem,
      "[\"BDCODEMP\", \"" + prCampoTipo + "\", \"" + prCampoOrdem + "\"]",
      "[\"" + IntToStr(prCodEmp) + "\", \"" + IntToStr(prTipo) + "\"]", prChave);
}

int TOcorrenciaGIAPadraoMGR::getCodigoLista(int prCodigo) {
  if (prCodigo <= 0) return 0;
  TTextoSQL w("select ");
  w.Identificador(FCampoCodigoOco);
  w << " from ";
  w.Identificador(FTabelaTipoOcorrencia);
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(w.Texto());
  return q->Eof() ? 0 : q->Fields(0).AsInteger();
}

}  // namespace escrita
