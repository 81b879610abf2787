#include "entries/items/uLancamentoItemEntradaDB.h"

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"

#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"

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
  // The original taxes of the products (never staged in a session table). An import writes them with
  // the item, under the entry's final key, as the exits' are confirmed with theirs; outside imports
  // they are not posted with the item.
  auto* wImpOri = TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(w, prCad, prIntegracao, false);
  wImpOri->SetPostAggregate(prIntegracao);
  // The item's standard and Parana rate-differential rows, read by its postings.
  auto* wDifAliq = TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(w, prCad, prIntegracao);
  w->AddAggregateDAO(wDifAliq);
  w->SetDiferencialAliquota(wDifAliq);
  auto* wDifPR = TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(w, prCad, false, prIntegracao);
  w->AddAggregateDAO(wDifPR);
  w->SetDiferencialAliquotaPR(wDifPR);
  // The item's ICMS anticipation rows and its Parana anticipation rows, read by its postings.
  auto* wAntecipacaoPR = TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(w, prCad, false, prIntegracao);
  w->SetAntecipacaoPR(wAntecipacaoPR);
  auto* wAntecipacao = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(w, prCad, prIntegracao);
  w->SetOKA_EMP_TMOVENTANTIMPMGR(wAntecipacao);
  // The item's postings go with its save; outside imports, split over the items' cost centres.
  w->Criar_Contabilizacao(100);
  if (!prIntegracao) w->SetOKA_EMP_TMOVCCENT(TOKA_EMP_TMOVCCENTMGR::CreateMgr(w));
  // The payroll's contribution notes of the entry's withheld INSS and their links.
  auto* wNotasCont = TLancamentoNFCont::CreateMgr(w, prCad, prIntegracao);
  auto* wVinculosCont = TTOL_OKA_EMP_TENTINSSCONTMGR::CreateMgr(w, prCad, prIntegracao);
  w->SetGerentesFolha(nullptr, nullptr, wNotasCont, wVinculosCont);
  if (prIntegracao) {
    // The rows an import stages beside its postings: E115 adjustments and their links, GIA-SP
    // occurrences and their trace rows. They hold the rows of every entry of the import, so they
    // are no children of the item; the on-line list keeps them in their places after the postings,
    // links, account updates (made at the first posting) and cost-centre postings.
    auto* wE115 = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(w, prCad, true);
    auto* wE115Vinc = TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(w, prCad, true);
    auto* wOco = TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(w, prCad, true);
    auto* wOcoVinc = TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(w, prCad, true);
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(wE115), static_cast<TDAOFactory*>(wE115Vinc),
                           static_cast<TDAOFactory*>(wOco), static_cast<TDAOFactory*>(wOcoVinc)})
      w->RemoveAggregateDAO(d);
    w->SetOKA_EMP_TAJUICMSE115DAO(wE115);
    w->SetTOL_OKA_EMP_TMOVPADRAOE115DAO(wE115Vinc);
    w->SetOKA_EMP_TMOVOCO_GIASPDAO(wOco);
    w->SetTOL_OKA_EMP_TMOVENTOCO_GIASPDAO(wOcoVinc);
    // The cost-centre rows of the staged postings, under their provisional keys.
    auto* wCentrosCusto = TQNAB_EMPRESAS_TLCC::CreateMgr(w, prCad);
    w->RemoveAggregateDAO(wCentrosCusto);
    w->FListaDAOOnLine.resize(10, nullptr);
    w->FListaDAOOnLine[3] = wCentrosCusto;
    w->FListaDAOOnLine[4] = wE115;
    w->FListaDAOOnLine[5] = wE115Vinc;
    w->FListaDAOOnLine[6] = wOco;
    w->FListaDAOOnLine[7] = wOcoVinc;
    w->FListaDAOOnLine[8] = wNotasCont;
    w->FListaDAOOnLine[9] = wVinculosCont;
  }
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
  FAntecipacao = FAntecipacaoPR = nullptr;
  FCentroCusto = nullptr;
  FOKA_EMP_TMOVOCO_GIASPDAO = FTOL_OKA_EMP_TMOVENTOCO_GIASPDAO = nullptr;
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
