#include "entries/items/uLancamentoItemEntradaDB.h"

#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"

namespace escrita {

TLancamentoItemEntradaMGR* TLancamentoItemEntradaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TLancamentoItemEntradaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTITENS", prCad, prIntegracao, false, "", "tbMovimentoEntradaItens"));
  // The import structure: the stored columns and the working columns of an import.
  if (prIntegracao) {
    w->CommandText("select first 0 i.*, " + ColunasImportacaoEntSai() +
      "cast(null as numeric(15,2)) as BDBCSTSubstituido, "
      "cast(null as numeric(15,2)) as BDVLRSTSubstituido"
      " from OKA_EMP_TMOVENTITENS i");
  }
  w->SetFieldsContainerName("FCItemLancamentoEntrada");
  w->SetTipoAgregacaoTreeView(2);
  w->AddAggregateDAO(TOKA_EMP_TMOVPROENTMGR::CreateMgr(w, prCad, prIntegracao));
  // The Simples Nacional rows of the items, with the same flags.
  w->AddAggregateDAO(TOKA_EMP_TMOVENTSNMGR::CreateMgr(w, prCad, prIntegracao));
  // The original taxes of the products (never staged in a session table), not posted with the item.
  auto* wImpOri = TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(w, prCad, prIntegracao, false);
  wImpOri->SetPostAggregate(false);
  // The item's standard and Parana rate-differential rows, read by its postings.
  auto* wDifAliq = TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(w, prCad, prIntegracao);
  w->AddAggregateDAO(wDifAliq);
  w->SetDiferencialAliquota(wDifAliq);
  auto* wDifPR = TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(w, prCad, false, prIntegracao);
  w->AddAggregateDAO(wDifPR);
  w->SetDiferencialAliquotaPR(wDifPR);
  // The item's postings go with its save.
  w->Criar_Contabilizacao(100);
  return w;
}

bool TLancamentoItemEntrada::Inicializa() {
  TLancamentoItemEntSaiMGR::Inicializa();
  FTIPOLANENT.clear();
  FICMSRETENT = Currency();
  FTIPORETENT = 0;
  FVALNTRIBST = Currency();
  FDIFALIQENT = 1;
  return true;
}

TLancamentoItemEntradaMGR::~TLancamentoItemEntradaMGR() { FTOL_OKA_EMP_TMOVENT_SERMGR = nullptr; }

bool TLancamentoItemEntradaMGR::Inicializa() {
  TLancamentoItemEntrada::Inicializa();
  FTOL_OKA_EMP_TMOVENT_SERMGR = nullptr;
  return true;
}

void TLancamentoItemEntradaMGR::SetInconsistenciaTOL_OKA_EMP_TMOVENT_SER(int prEmpresa, int prChave,
                                                                         const Variant& prValor) {
  TTOL_OKA_EMP_TMOVENT_SERMGR* wLink = FTOL_OKA_EMP_TMOVENT_SERMGR;
  if (!wLink || prValor.IsNull()) return;
  // Every link of the entry (an entry may be linked to more than one service entry).
  bool wAchou = wLink->SearchKey("BDCODEMP;BDCHAVEENT", {Variant(prEmpresa), Variant(prChave)});
  while (wAchou && !wLink->Eof() && wLink->FN("BDCODEMP").AsInteger() == prEmpresa &&
         wLink->FN("BDCHAVEENT").AsInteger() == prChave) {
    wLink->Edit();
    wLink->FN("BDINCONSISTENTE").SetAsVariant(prValor);
    wLink->Post();
    wLink->Next();
  }
}

}  // namespace escrita
