// The ICMS anticipation of imported incoming lines by the rule of Paraná and its neighbours: the
// conditions of a line and the row handed to the anticipation writer.

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/uImportacaoItemLancamentoEntSai.h"
#include "import/uImportacaoMovProPadrao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProAntecipacao_ {
bool LigadoAnt(TDAOFactory* D, const char* c) {
  return D && D->FindField(c) && SameText(Trim(TDAOFactory::CampoTexto(D, c)), "TRUE");
}
}  // namespace uImportacaoMovProAntecipacao_

using namespace uImportacaoMovProAntecipacao_;

bool TImportacaoMovProEnt::LancarAntecipacaoPR() {
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  TDAOFactory* E = GetEmpresa();
  if (!S || !E) return false;
  TDAOFactory* N = Natureza(S->GetCodNatLay());
  if (!N || TDAOFactory::CampoInteiro(E, "BDANTECIPICMS") != 0 || !LigadoAnt(E, "BDANTECIPAIMPOSTO")) return false;
  // The calculation flag of the company's integration parameters, read once per company.
  auto it = FCalcAntICMS.find(FCodEmpLay);
  if (it == FCalcAntICMS.end()) {
    std::unique_ptr<TSQLMGR> Q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL w("select BDCALCANTICMS from VW_OKA_BASE_TEMPPARINTEG where BDCODEMP = ");
    w << FCodEmpLay;
    Q->CommandText(w.Texto());
    it = FCalcAntICMS.emplace(FCodEmpLay, !Q->IsEmpty() && LigadoAnt(Q.get(), "BDCALCANTICMS")).first;
  }
  if (!it->second || S->GetVlrContabLay() <= Currency() || !LigadoAnt(N, "BDANTICMS")) return false;
  // A rate not given never applies; a rate of 0 only with an ICMS value of 0.
  return FAliqICMSLay > Currency() || (FAliqICMSLay == Currency() && FValor_SetVlrICMSLay == Currency());
}

void TImportacaoMovProEnt::SetAntecipacaoPR() {
  TImportacaoAntecipacaoPR* A = FAntecipacaoPR;
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  if (!A || !S) return;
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
  if (auto* HE = dynamic_cast<TLancamentoPadraoMGR*>(H); HE && !HE->IsEmpty())
    if (TDAOFactory* T = HE->GetDAOTerceiros(); T && T->Active() && !T->IsEmpty() && T->FindField("BDUFLAYOUT"))
      A->SetUFTer(TDAOFactory::CampoTexto(T, "BDUFLAYOUT"));
  A->SetValorProduto(S->GetVlrContabLay().ToDouble());
  if (H && H->FindField("BDDATAEMISSAO") && !H->FieldByName("BDDATAEMISSAO").IsNull())
    A->SetDataEmissao(H->FieldByName("BDDATAEMISSAO").AsDateTime());
  A->FOrigemCST = FOrigemCST;
  A->SetRegistro();
}

}  // namespace escrita
