// The ICMS anticipation of imported incoming lines by the rule of Paraná and its neighbours: the
// conditions of a line and the row handed to the anticipation writer.

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/uImportacaoItemLancamentoEntrada.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/rtl/DateTime.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/uImportacaoItemLancamentoEntSai.h"
#include "import/uImportacaoMovProPadrao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProAntecipacao_ {
// A missing manager, a missing column or any text other than "TRUE" (in either case) counts as
// off.
bool LigadoAnt(TDAOFactory* D, const char* c) {
  return D && D->FindField(c) && SameText(Trim(TDAOFactory::CampoTexto(D, c)), "TRUE");
}
// A flag of a boolean column (or of a "TRUE"/"FALSE" text one).
bool LigadoBool(TDAOFactory* D, const char* c) {
  if (!D || !D->FindField(c)) return false;
  const std::string v = UpperCase(Trim(TDAOFactory::CampoTexto(D, c)));
  return v == "TRUE" || v == "1" || v == "-1" || v == "T";
}
}  // namespace uImportacaoMovProAntecipacao_

using namespace uImportacaoMovProAntecipacao_;

// Decides whether the line gets this anticipation and writes no row. Rate 12 passes, rate 0 passes
// with an ICMS value of 0 but not with 3.50, and the unset rate -1 fails both tests.
bool TImportacaoMovProEnt::LancarAntecipacaoPR() {
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  TDAOFactory* E = GetEmpresa();
  if (!S || !E) return false;
  TDAOFactory* N = Natureza(S->GetCodNatLay());
  // BDANTECIPICMS must be 0 here and 1 in SetAntecipacaoImpostoProduto, so one company setting
  // never lets both kinds of anticipation through.
  if (!N || TDAOFactory::CampoInteiro(E, "BDANTECIPICMS") != 0 || !LigadoAnt(E, "BDANTECIPAIMPOSTO")) return false;
  // The calculation flag of the company's integration parameters, read once per company.
  auto it = FCalcAntICMS.find(FCodEmpLay);
  if (it == FCalcAntICMS.end()) {
    std::unique_ptr<TSQLMGR> Q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL w("select BDCALCANTICMS from VW_OKA_BASE_TEMPPARINTEG where BDCODEMP = ");
    w << FCodEmpLay;
    Q->CommandText(w.Texto());
    // A company without a parameter row is stored as false, so it too is queried only once.
    it = FCalcAntICMS.emplace(FCodEmpLay, !Q->IsEmpty() && LigadoAnt(Q.get(), "BDCALCANTICMS")).first;
  }
  if (!it->second || S->GetVlrContabLay() <= Currency() || !LigadoAnt(N, "BDANTICMS")) return false;
  // A rate not given never applies; a rate of 0 only with an ICMS value of 0.
  return FAliqICMSLay > Currency() || (FAliqICMSLay == Currency() && FValor_SetVlrICMSLay == Currency());
}

// Hands the line to the anticipation writer without repeating the conditions of
// LancarAntecipacaoPR. FDAOMovProd must be set, since its parent is asked for the target manager.
void TImportacaoMovProEnt::SetAntecipacaoPR() {
  TImportacaoAntecipacaoPR* A = FAntecipacaoPR;
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  if (!A || !S) return;
  // The target is taken from the item manager that owns the product rows; if the parent is of
  // another type or has no such manager, the writer keeps the target it had.
  if (auto* I = dynamic_cast<TLancamentoItemEntradaMGR*>(FDAOMovProd->GetParent()); I && I->GetAntecipacaoPR())
    if (auto* D = dynamic_cast<TOKA_EMP_TMOVENTANTPRMGR*>(I->GetAntecipacaoPR())) A->SetDAOAntecipacao(D);
  A->Inicializa();
  A->SetCodEmpLay(FCodEmpLay);
  A->SetChaveLay(FChaveLay);
  A->SetOrdemLay(FOrdemLay);
  A->SetBaseAntLay(FBCICMSLay.ToDouble());
  A->SetAliqOrigemLay(FAliqICMSLay.ToDouble());
  A->SetVlrAntLay(FValor_SetVlrICMSLay.ToDouble());
  A->SetUFEMP(TDAOFactory::CampoTexto(GetEmpresa(), "BDSIGLAUF"));
  TDAOFactory* H = Cabecalho();
  // The state comes from the row the participant manager currently stands on; no search by code is
  // made here, unlike in SetAntecipacaoImpostoProduto.
  if (auto* HE = dynamic_cast<TLancamentoPadraoMGR*>(H); HE && !HE->IsEmpty())
    if (TDAOFactory* T = HE->GetDAOTerceiros(); T && T->Active() && !T->IsEmpty() && T->FindField("BDUFLAYOUT"))
      A->SetUFTer(TDAOFactory::CampoTexto(T, "BDUFLAYOUT"));
  A->SetValorProduto(S->GetVlrContabLay().ToDouble());
  // A null or absent issue date is not handed over, so the writer is left with its own value.
  if (H && H->FindField("BDDATAEMISSAO") && !H->FieldByName("BDDATAEMISSAO").IsNull())
    A->SetDataEmissao(H->FieldByName("BDDATAEMISSAO").AsDateTime());
  A->FOrigemCST = FOrigemCST;
  A->SetRegistro();
}

// ---- PIS/COFINS adjustment of returns ------------------------------------------------------------

bool TImportacaoMovProEnt::VerificaParametroDevolucao(int prCodNat) {
  // Each query object opens its text again only when the text changes (once per company, per nature).
  auto wAbre = [this](TSQLMGR*& prQ, const std::string& prTexto, bool prCompetencia) {
    // The query objects are created at first use and belong to this component, which frees them.
    if (!prQ) prQ = TSQLMGR::CreateMgr(this);
    if (prQ->GetCommandText() == prTexto) return;
    // The reference has to be in place before the text is set, because setting the text opens the
    // query.
    if (prCompetencia) prQ->SetCompentencia(TAmbiente::GetReferenciaAtual());
    prQ->CommandText(prTexto);
  };
  // The column comes back one higher than stored, so the test for 2 below accepts a stored
  // BDINCTRIB of 1.
  TTextoSQL w("select BDINCTRIB+1 as BDCONFINCTRIB, BDCREDITODEV from VW_INT_SPEDPISCOFINS_REF where BDCODEMP = ");
  w << FCodEmpLay;
  wAbre(FConfPisCofinsDev, w.Texto(), true);
  TSQLMGR* C = FConfPisCofinsDev;
  // A company that fails here ends the check before the nature is queried at all.
  if (C->IsEmpty() || TDAOFactory::CampoInteiro(C, "BDCONFINCTRIB") != 2 || !LigadoBool(C, "BDCREDITODEV")) return false;
  TTextoSQL n("select BDDEVOL from OKA_BASE_TNATOP where BDCODNAT = ");
  n << prCodNat;
  wAbre(FNatDevolucao, n.Texto(), false);
  return !FNatDevolucao->IsEmpty() && LigadoAnt(FNatDevolucao, "BDDEVOL");
}

// Adds the PIS and COFINS of a returned line to the adjustment of its entry, creating the
// adjustment and its link row when no matching one exists. Lines that share company, key,
// document, code and both rates end up in one row.
void TImportacaoMovProEnt::SetAjusteAutomaticoM220620(int prNumDoc, int prCodEmp, const std::string& prNomeTer,
                                                       const std::string& prSerie, TDateTime prData) {
  TOKA_EMP_TAJUAPUPCM220620MGR* A = FDAOAjusteM220620;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620* V = FDAOVinculoM220620;
  auto* S = dynamic_cast<TImportacaoItemLancamentoEntrada*>(ItemEntSai());
  if (!A || !V || !S) return;
  TDAOFactory* I = S->GetDAOItem();
  // A cancelled document gets no adjustment; when the header lacks the situation column, the test
  // is passed over.
  if (TDAOFactory* H = Cabecalho(); I && H && !H->IsEmpty() && H->FindField("bdCODSITNF") &&
                                    TVerificaoNotasCanceladas::IsCancelada(TDAOFactory::CampoInteiro(H, "bdCODSITNF")))
    return;
  // The nature of the current item row wins; the nature of the layout serves only when the item
  // has none above zero.
  const int wNatItem = I && !I->IsEmpty() && I->FindField("BDCODNAT") ? TDAOFactory::CampoInteiro(I, "BDCODNAT") : 0;
  const int wNat = wNatItem > 0 ? wNatItem : FCodNatLay;
  // Amounts not given are held as -1. Raising them to zero keeps that marker out of the totals,
  // and the rates below are treated alike.
  const Currency wPIS = FValor_SetVlrPISLay > Currency() ? FValor_SetVlrPISLay : Currency();
  const Currency wCOF = FValor_SetVlrCofinsLay > Currency() ? FValor_SetVlrCofinsLay : Currency();
  // One positive amount is enough: a line with PIS 0 and COFINS 7.60 goes on, a line with neither
  // stops here.
  if (!S->getNaturezaDevolucao(wNat, prCodEmp) || !VerificaParametroDevolucao(wNat) ||
      !(wPIS > Currency() || wCOF > Currency()))
    return;
  const std::string wCST = Trim(FCSTPISLay);
  if (wCST != "50" && wCST != "98") return;
  const Currency wAliqPIS = FValor_SetAliqPISLay > Currency() ? FValor_SetAliqPISLay : Currency();
  const Currency wAliqCOF = FValor_SetAliqCofinsLay > Currency() ? FValor_SetAliqCofinsLay : Currency();
  // Only a PIS rate of exactly 0.65 gives 7; any other rate, 1.65 or zero included, gives 8.
  const int wCodigo = wAliqPIS == Currency::Parse("0.65") ? 7 : 8;
  const std::string wDoc = std::to_string(prNumDoc);
  // The adjustment of the same entry too (its rows carry the entry's key until the review gives them
  // their own): two suppliers' returns of one number stay apart.
  const std::string wMestre = A->GetMasterFields();
  // The master link is lifted so that the scan and the RecordCount below are not confined to the
  // current master row. It is put back on the last line, so a return added in between would leave
  // the manager unlinked.
  A->SetMasterFields("");
  bool wAchou = false;
  for (A->First(); !A->Eof(); A->Next()) {
    // The rates are part of the match: lines at 1.65 and 7.60 share a row, while a line of the
    // same document at 0.65 gets its own.
    if (A->GetCODEMP() != FCodEmpLay || A->GetCHAVE() != FChaveLay || Trim(A->GetNUMERODOC()) != wDoc ||
        A->GetCODCSOCIAL() != wCodigo || A->GetALIQPIS() != wAliqPIS || A->GetALIQCOFINS() != wAliqCOF)
      continue;
    wAchou = true;
    A->Edit();
    // Later lines accumulate: PIS of 16.50 already posted and 3.30 from this line give 19.80. The
    // link row made with the adjustment is not repeated.
    A->SetVLRAJUPIS(A->GetVLRAJUPIS() + wPIS);
    A->SetVLRAJUCOFINS(A->GetVLRAJUCOFINS() + wCOF);
    A->Post();
    break;
  }
  if (!wAchou) {
    // Year and month as one number: a date in March 2024 gives 202403.
    const int wRef = YearOf(prData) * 100 + MonthOf(prData);
    // A local number for the new row, counted before the Append: with two rows present it is 3.
    // The link row below carries the same number in CHAVEM220620, which ties the two together.
    const int wLocal = A->RecordCount() + 1;
    A->Append();
    A->SetCODEMP(FCodEmpLay);
    A->SetCHAVE(FChaveLay);
    A->FieldByName("BDCODAJUEFDC").SetAsInteger(6);
    A->SetCODCSOCIAL(wCodigo);
    A->FieldByName("BDREFERENCIA").SetAsInteger(wRef);
    A->FieldByName("BDALIQPIS").SetAsCurrency(wAliqPIS);
    A->FieldByName("BDALIQCOFINS").SetAsCurrency(wAliqCOF);
    A->FieldByName("BDTIPOAJUSTE").SetAsInteger(0);
    A->SetNUMERODOC(wDoc);
    A->FieldByName("BDDATAREF").SetAsDateTime(prData);
    A->FieldByName("BDDESCRICAO").SetAsString("Empresa " + std::to_string(FCodEmpLay) +
                                              " - ajuste referente nota de devolução NF-e " + wDoc + " série " + prSerie +
                                              " - " + prNomeTer);
    A->FieldByName("BDVLRAJUPIS").SetAsCurrency(wPIS);
    A->FieldByName("BDVLRAJUCOFINS").SetAsCurrency(wCOF);
    A->FieldByName("BDCODTIPO").SetAsInteger(142);
    A->SetCHAVE220(wLocal);
    A->Post();
    // The link is written only along with a new adjustment, after that one is posted, and repeats
    // its company, key and reference.
    V->Append();
    V->SetCODEMP(FCodEmpLay);
    V->SetCHAVE(FChaveLay);
    V->SetCHAVEM220620(wLocal);
    V->SetREFERENCIA(wRef);
    V->Post();
  }
  A->SetMasterFields(wMestre);
}

// ---- ordinary anticipation ---------------------------------------------------------------------

void TImportacaoMovProEnt::SetAntecipacaoImpostoProduto() {
  // Ordinary anticipation of a line: it checks company and nature, finds the target manager, then
  // fills a writer with the amounts and the participant.
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  TDAOFactory* E = GetEmpresa();
  if (!S || !E || !LigadoAnt(E, "BDANTECIPAIMPOSTO") || TDAOFactory::CampoInteiro(E, "BDANTECIPICMS") != 1) return;
  TDAOFactory* N = Natureza(S->GetCodNatLay());
  if (!N || !LigadoAnt(N, "BDANTICMS")) return;
  TOKA_EMP_TMOVENTANTIMPMGR* D = FDAOAntImposto;
  auto* I = dynamic_cast<TLancamentoItemEntradaMGR*>(FDAOMovProd ? FDAOMovProd->GetParent() : nullptr);
  // Without a manager set directly, the one belonging to the item manager is used; with neither,
  // nothing is written.
  if (!D && I) D = dynamic_cast<TOKA_EMP_TMOVENTANTIMPMGR*>(I->GetOKA_EMP_TMOVENTANTIMPMGR());
  if (!D) return;
  // One writer is created and reused for later lines, hence the InicializaVariaveis before new
  // values go in.
  if (!FAntecipacaoImposto) FAntecipacaoImposto = new TImportacaoAntecipacaoImposto(this);
  TImportacaoAntecipacaoImposto* A = FAntecipacaoImposto;
  A->SetDAOAntImposto(D);
  A->InicializaVariaveis();
  A->SetCODEMP_Lay(FCodEmpLay);
  A->SetCHAVE_Lay(FChaveLay);
  A->SetORDEM_Lay(FOrdemLay);
  const int wNatItem = I && !I->IsEmpty() && I->FindField("BDCODNAT") ? TDAOFactory::CampoInteiro(I, "BDCODNAT") : 0;
  A->SetCODNAT(wNatItem > 0 ? wNatItem : FCodNatLay);
  // Merchandise: the accounting value without the original IPI, and without the freight when the
  // company adds the freight to it.
  Currency wMerc = S->GetVlrContabLay();
  // An original IPI of -1 means not given and must not be subtracted. Accounting value 1100.00,
  // original IPI 100.00 and freight 50.00 give 950.00 when the freight switch is on, 1000.00 when
  // it is off.
  if (S->GetVlrOriginalIPI() > Currency(-1)) wMerc -= S->GetVlrOriginalIPI();
  if (LigadoAnt(E, "BDSOMFREVLRCONTAB")) wMerc -= S->GetVlrFrete();
  A->SetVLRMERC_Lay(wMerc.ToDouble());
  // A line IPI of exactly zero falls back to the original one: 0 with an original of 30.00 hands
  // over 30.00.
  const Currency wIPI = S->GetVlrIPILay() == Currency() ? S->GetVlrOriginalIPI() : S->GetVlrIPILay();
  A->SetVLRIPI_Lay(wIPI.ToDouble());
  A->SetVLRFRETE_Lay(S->GetVlrFrete().ToDouble());
  A->SetALIQORIGEM_Lay(FAliqICMSLay.ToDouble());
  A->SetICMSORIGEM_Lay(FValor_SetVlrICMSLay.ToDouble());
  A->SetUFEMP(TDAOFactory::CampoTexto(E, "BDSIGLAUF"));
  TDAOFactory* H = Cabecalho();
  if (H && !H->IsEmpty() && H->FindField("BDDATAEMISSAO") && !H->FieldByName("BDDATAEMISSAO").IsNull())
    A->SetDataEmissao(H->FieldByName("BDDATAEMISSAO").AsDateTime());
  // Zero stands for no participant code; it rules out both SetCODTER and the state lookup further
  // down.
  const int wCodTer = H && !H->IsEmpty() && H->FindField("BDCODTER") ? TDAOFactory::CampoInteiro(H, "BDCODTER") : 0;
  // A CNPJ from the layout takes precedence; the header's code is handed over only when the CNPJ
  // is "#" or blank.
  if (Trim(FCNPJTerLay) != "#" && !Trim(FCNPJTerLay).empty())
    A->SetCNPJTER(FCNPJTerLay);
  else if (wCodTer > 0)
    A->SetCODTER(wCodTer);
  // The participant's state as the header's participant registry has it.
  if (auto* HE = dynamic_cast<TLancamentoPadraoMGR*>(H); HE && wCodTer != 0)
    if (TDAOFactory* T = HE->GetDAOTerceiros(); T && T->Active() && T->FindField("BDUFLAYOUT") &&
                                                T->SearchKey("BDCODTER", {Variant(wCodTer)}))
      A->SetUFTER(TDAOFactory::CampoTexto(T, "BDUFLAYOUT"));
  // Comes last, since the writer works from the values set above.
  A->SetRegistro();
}

}  // namespace escrita
