/*
 * Fills and totals the differential-method rows and passes them on for the automatic C195/C197
 * records. The importer handles one product line at a time: Inicializa clears the inputs, the
 * setters supply them, and SetRegistro either leaves without writing or edits or appends a row in
 * the DAO it was given. Rates come from the caller or from queries whose results the importer
 * caches. The order inside SetRegistro matters, because the TO step can replace the origin rate
 * chosen before it. The manager's totals and record generation walk its rows by moving the cursor.
 */
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"

#include <memory>
#include <set>
#include <vector>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVENTANTPR_ {

// Zero counts as a given value; the -1 left by Inicializa does not.
bool InformadoAntPR(double prValor) { return prValor > -1; }
double G2AntPR(double prValor) { return TNumeric_KVT::GetArredonda(prValor, 2); }

// The query is created without an owner, so the returned pointer is what frees it.
std::unique_ptr<TSQLMGR> ConsultaAntPR(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(prSQL);
  return w;
}

}  // namespace uOKA_EMP_TMOVENTANTPR_

using namespace uOKA_EMP_TMOVENTANTPR_;

// ---- Manager ---------------------------------------------------------------------------------------

TOKA_EMP_TMOVENTANTPRMGR::~TOKA_EMP_TMOVENTANTPRMGR() {
  // The edits and the C195 manager are not owned here, so the pointers are dropped without
  // deleting anything.
  FVlrContab = FAno = nullptr;
  FDAOC195 = nullptr;
}

TOKA_EMP_TMOVENTANTPRMGR* TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                              bool prIntegracao) {
  const bool wImportacao = !prCad && prIntegracao;
  const TTypePost wPost = wImportacao ? tpIntegracao : (prMemory ? tpMemory : tpTable);
  auto* w = TDAOFactory::CriaDAO<TOKA_EMP_TMOVENTANTPRMGR>(
      prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tbOKA_EMP_TMOVENTANTPR", "OKA_EMP_TMOVENTANTPR",
      0, wPost, wPost == tpMemory ? "BDORDEMANT" : "");
  // FIRST 0 brings no rows, only the table's columns plus three null integer columns added for the
  // import.
  if (prIntegracao)
    w->CommandText("SELECT FIRST 0 E.*, CAST(NULL AS INTEGER) BDINCONSISTENTE, CAST(NULL AS INTEGER) BDEDITCHAVE, "
                   "CAST(NULL AS INTEGER) BDALTERCHAVE FROM OKA_EMP_TMOVENTANTPR E");
  return w;
}

bool TOKA_EMP_TMOVENTANTPRMGR::Inicializa() {
  TOKA_EMP_TMOVENTANTPR::Inicializa();
  // Drops an edit bound earlier, so SetVlrContab has to come after this call.
  FVlrContab = nullptr;
  return true;
}

void TOKA_EMP_TMOVENTANTPRMGR::Show(TComponent* prOwner) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAntecipacaoPR", prOwner,
                                      {TObjetoTela(this), TObjetoTela(getEditCODEMP()), TObjetoTela(getEditCHAVE()),
                                       TObjetoTela(getEditORDEM()), TObjetoTela(FVlrContab), TObjetoTela(FAno)});
}

void TOKA_EMP_TMOVENTANTPRMGR::ClickBotaoImportacao(TComponent* prSender, TDAOFactory* prDAOMaster) {
  auto* w = prDAOMaster ? dynamic_cast<TOKA_EMP_TMOVENTANTPRMGR*>(prDAOMaster->GetDaoAgregado(StaticClassName()))
                        : nullptr;
  // A null master also leaves w null, so the test stops before RecordCount is read through it.
  if (!w || prDAOMaster->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  w->First();
  w->ShowGridImportacao(prSender, prDAOMaster);
}

void TOKA_EMP_TMOVENTANTPRMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDAO) {
  if (RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_LancamentoAntecipacaoImpostoPR", prSender,
                                      {TObjetoTela(this), TObjetoTela(prDAO)});
}

double TOKA_EMP_TMOVENTANTPRMGR::GetTotalAntecipacao(int prOrdem, bool prDaoBanco) {
  const std::string wSoma = "Select SUM(COALESCE(BDVLRANT, 0)) BDVLRTOT from " + GetTableNamePhysicist();
  // Import datasets, explicit requests for the stored value and empty datasets are totalled by the
  // shared rule instead of the loop below.
  if (GetTypePost() == tpIntegracao || prDaoBanco || RecordCount() == 0)
    return difaliq_regras::TotalItem(*this, prOrdem, prDaoBanco, "BDVLRANT", wSoma);
  // The rows held, plus the stored rows of the item that are not among them.
  Currency wTotal;
  // Numbers of the held rows, kept so that their stored versions are not counted twice. With rows
  // 1 and 2 held at 10 and 5, and rows 1 and 3 stored at 8 and 7, the total is 10 + 5 + 7 = 22.
  std::set<int> wOrdensAnt;
  for (First(); !Eof(); Next())
    if (GetORDEM() == prOrdem) {
      wTotal += GetVLRANT();
      wOrdensAnt.insert(GetORDEMANT());
    }
  // The cursor ends on the first row, not where the caller had it.
  First();
  TDAOFactory* wPai = GetParent();
  // An empty list would produce NOT IN (), which is not valid SQL.
  if (!wOrdensAnt.empty() && wPai && wPai->RecordCount() > 0) {
    std::string wLista;
    for (int o : wOrdensAnt) wLista += (wLista.empty() ? "" : ", ") + IntToStr(o);
    auto w = ConsultaAntPR(wSoma + " WHERE BDCODEMP = " + IntToStr(wPai->FieldByName("BDCODEMP").AsInteger()) +
                           " AND BDCHAVE = " + IntToStr(wPai->FieldByName("BDCHAVE").AsInteger()) +
                           " AND BDORDEM = " + IntToStr(prOrdem) + " AND BDORDEMANT NOT IN (" + wLista + ")");
    if (!w->Eof()) wTotal += w->FN("BDVLRTOT").AsCurrency();
  }
  return wTotal.ToDouble();
}

void TOKA_EMP_TMOVENTANTPRMGR::GerarAutomaticoC195C197() {
  if (!FDAOC195 || RecordCount() == 0) return;
  // The entry is taken from the current row, so the cursor must be on a row of the wanted entry
  // when this is called.
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  std::vector<antecipacao_c195::TLinhaAjusteAntecipacao> wLinhas;
  const int wRec = GetRecNo();
  // CodProd and Aliq are not filled and stay 0, so these adjustments carry no product or rate.
  for (First(); !Eof(); Next())
    if (GetCODEMP() == wEmp && GetCHAVE() == wChave)
      wLinhas.push_back({GetCODEMP(), GetCHAVE(), GetBASEANT().ToDouble(), GetVLRANT().ToDouble()});
  if (wRec > 0) SetRecNo(wRec);
  antecipacao_c195::GeraC195C197(FDAOC195, FCodigoAjuste, wEmp, wChave, wLinhas);
}

// ---- Importer --------------------------------------------------------------------------------------

TImportacaoAntecipacaoPR::TImportacaoAntecipacaoPR(TComponent* prOwner) : TComponent(prOwner) { Inicializa(); }

TImportacaoAntecipacaoPR::~TImportacaoAntecipacaoPR() { FDAOAntecipacao = nullptr; }

// Resets only the line's inputs. The DAO, the numbering and the caches stay, which lets several
// lines accumulate in one row.
void TImportacaoAntecipacaoPR::Inicializa() {
  FCodEmp = FChave = FOrdem = -1;
  FBaseAnt = FAliqOrigem = FVlrAnt = FAliqDestino = FValorProduto = -1;
  FUFTer = "#";
  FDataEmissao = TDateTime(-1);
}

double TImportacaoAntecipacaoPR::GetAliqOrigen() {
  // For PR and SC a given destination rate is ignored: origin 4 gives 12, and another origin gives
  // 0, which makes SetRegistro skip the line.
  if (FUFEMP == "PR" || FUFEMP == "SC") return Currency(FAliqOrigem) == Currency(4) ? 12.0 : 0.0;
  // A given rate wins over the TUF table, even when it is 0.
  if (InformadoAntPR(FAliqDestino)) return FAliqDestino;
  if (Trim(FUFEMP).empty()) return 0;
  auto w = ConsultaAntPR("SELECT FIRST 1 BDALIQINT FROM TUF WHERE BDSIGLAUF = " + QuotedStr(FUFEMP));
  return w->Eof() ? 0 : w->FN("BDALIQINT").AsFloat();
}

double TImportacaoAntecipacaoPR::OrigemTabelaInterestadual() {
  // Kept per company and participant state: lines of other documents get their own states' rates.
  const std::string wChave = IntToStr(FCodEmp) + "|" + FUFTer;
  auto i = FOrigens.find(wChave);
  if (i != FOrigens.end()) return i->second;
  std::string wSQL =
      "SELECT FIRST 1 A.BDALIQ_ORIGEM FROM TUF_ALIQEXT A WHERE A.BDCODUF = (SELECT FIRST 1 CID.BDCODUF FROM "
      "VW_EMPRESAS_REF_ATUAL V JOIN TCIDADE CID ON (CID.BDCODCID = V.BDCODCID) WHERE V.BDCODEMP = " +
      IntToStr(FCodEmp) + ")";
  if (FUFTer != "#")
    wSQL += " AND A.BDCODUFDEST = (SELECT MIN(BDCODUF) FROM TUF WHERE BDSIGLAUF = " + QuotedStr(FUFTer) + ")";
  auto w = ConsultaAntPR(wSQL);
  const double wAliq = w->Eof() ? 0 : w->FN("BDALIQ_ORIGEM").AsFloat();
  // A missing rate is cached as 0 too, so the same pair is not queried again.
  FOrigens[wChave] = wAliq;
  return wAliq;
}

void TImportacaoAntecipacaoPR::AntecipacaoTO() {
  // The reduction of the document's own year (kept per year).
  FReducao = 0;
  if (FDataEmissao.Value > 0) {
    int a, m, d;
    DecodeDate(FDataEmissao, a, m, d);
    auto i = FReducoes.find(a);
    if (i == FReducoes.end()) {
      auto w = ConsultaAntPR("SELECT BDALIQ FROM OKA_BASE_ALIQ_ICMS_TO WHERE BDANO = " + IntToStr(a));
      double wRed = 0;
      // The reduction counts only when the year has exactly one row; none or several give 0.
      if (w->RecordCount() == 1) wRed = w->FN("BDALIQ").AsFloat();
      i = FReducoes.emplace(a, wRed).first;
    }
    FReducao = i->second;
  }
  // Replaces whatever origin rate was given or looked up.
  if (FOrigemCST == "1" || FOrigemCST == "2") FAliqOrigem = 4;
}

void TImportacaoAntecipacaoPR::SetRegistro() {
  // Runs before the table lookup below, so the PR/SC rule sees the origin rate as the caller gave
  // it.
  const double wDestino = GetAliqOrigen();
  if (FUFEMP == "PR" || FUFEMP == "SC")
    if (wDestino == 0) return;
  double wOrigem = FAliqOrigem;
  // The table is consulted only when both inputs are an explicit 0. An origin left at -1 is not
  // looked up and fails the positive test further down.
  if (FAliqOrigem == 0 && FVlrAnt == 0) wOrigem = FAliqOrigem = OrigemTabelaInterestadual();
  if (FUFEMP == "TO") {
    AntecipacaoTO();
    wOrigem = FAliqOrigem;
  }
  // From this emission date RS needs a difference above 6 points: 18 against 12 is skipped, 18
  // against 4 goes on.
  if (FUFEMP == "RS" && FDataEmissao.Value >= EncodeDate(2021, 4, 1).Value &&
      !(Currency(wDestino) - Currency(wOrigem) > Currency(6)))
    return;
  if (!(wOrigem > 0 && wDestino > 0)) return;
  // Rates equal at two decimals would give no tax, so no row is written.
  if (TNumeric_KVT::GetArredonda(wOrigem, 2) == TNumeric_KVT::GetArredonda(wDestino, 2)) return;
  if (!FDAOAntecipacao)
    throw EInformativo("Programador: o DAO da classe " + std::string(ClassName()) + " não foi atribuido.");

  TOKA_EMP_TMOVENTANTPRMGR* d = FDAOAntecipacao;
  const Currency wOrigemC(wOrigem);
  const Currency wProduto = InformadoAntPR(FValorProduto) ? Currency(FValorProduto) : Currency(0);
  const std::string wChaveBC =
      IntToStr(FCodEmp) + "|" + IntToStr(FChave) + "|" + IntToStr(FOrdem) + "|" + CurrToStr(wOrigemC);
  const Variant wEmp(FCodEmp), wChave(FChave), wOrdem(FOrdem);
  // One row exists per item and origin rate; a further line with the same four values adds to it.
  if (d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDALIQORIGEM", {wEmp, wChave, wOrdem, Variant(wOrigemC)})) {
    d->Edit();
    FValoresBC[wChaveBC] += wProduto;
  } else {
    // Numbering restarts for another key or a higher item: rates 12 and 4 of item 1 get 1 and 2,
    // and item 2 begins at 1 again.
    if (FChave != FUltimaChave || FOrdem > FUltimaOrdem) {
      FContador = 0;
      FUltimaChave = FChave;
      FUltimaOrdem = FOrdem;
    }
    // The next order free in the item (an item met again after another one keeps its numbers).
    do {
      ++FContador;
    } while (d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMANT", {wEmp, wChave, wOrdem, Variant(FContador)}));
    d->Append();
    if (FCodEmp >= 0) d->SetCODEMP(FCodEmp);
    if (FChave >= 0) d->SetCHAVE(FChave);
    if (FOrdem >= 0) d->SetORDEM(FOrdem);
    d->SetORDEMANT(FContador);
    FValoresBC[wChaveBC] = wProduto;
  }
  d->SetALIQORIGEM(wOrigemC);
  d->SetALIQDESTINO(Currency(wDestino));
  if (FBaseAnt > 0) {
    d->SetBASEANT(d->GetBASEANT() + Currency(FBaseAnt));
  } else if (InformadoAntPR(FBaseAnt)) {
    // The accumulated product value replaces the base instead of being added, since it already
    // contains the earlier lines: products of 100 and 50 give a base of 150.
    if (FBaseAnt == 0 && FVlrAnt == 0)
      d->SetBASEANT(FValoresBC[wChaveBC]);
    else
      d->SetBASEANT(d->GetBASEANT() + Currency(FBaseAnt));
  }
  // FVlrAnt only decides whether the tax is written; its amount is recomputed from the whole
  // accumulated base. A base of 1000 with rates 18 and 12 gives 60.00, and in TO with a reduction
  // of 20 it gives 1000 × 0.80 × 6% = 48.00.
  if (InformadoAntPR(FVlrAnt)) {
    const double B = d->GetBASEANT().ToDouble();
    const double wDif = d->GetALIQDESTINO().ToDouble() - d->GetALIQORIGEM().ToDouble();
    if (FUFEMP == "TO") {
      d->SetALIQRED(Currency(FReducao));
      d->SetVLRANT(Currency(G2AntPR(B * (100.0 - FReducao) / 100.0 * wDif / 100.0)));
    } else {
      d->SetVLRANT(Currency(G2AntPR(B * wDif / 100.0)));
    }
  }
  d->Post();
}

}  // namespace escrita
