#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"

#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"

namespace escrita {

TLancamentoItemSaidaMGR* TLancamentoItemSaidaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                            bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TLancamentoItemSaidaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIITENS", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbMovimentoSaidaItens", 5000));
  // The import structure: the stored columns and the working columns of an import.
  if (prIntegracao && !prHugeFileForTpIntegracao) w->CommandText(GetSQLImportacao(false));
  w->SetFieldsContainerName("FCItemLancamentoSaida");
  w->SetTipoAgregacaoTreeView(2);
  w->AddAggregateDAO(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao));
  w->AddAggregateDAO(TOKA_EMP_TMOVSAISNMGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao));
  // The original taxes of the products (staged when the items are), not posted with the item.
  auto* wImpOri = TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao);
  wImpOri->SetPostAggregate(false);
  // The item's standard and Parana rate-differential rows.
  auto* wDifAliq = TOKA_EMP_TMOVSAIDIFALIQMGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao);
  w->AddAggregateDAO(wDifAliq);
  w->SetDiferencialAliquota(wDifAliq);
  auto* wDifPR = TOKA_EMP_TMOVSAIDIFPRMGR::CreateMgr(w, prCad, false, prIntegracao, prHugeFileForTpIntegracao);
  w->AddAggregateDAO(wDifPR);
  w->SetDiferencialAliquotaPR(wDifPR);
  // The item's postings go with its save, as an incoming item's do.
  w->Criar_Contabilizacao(100);
  // The payroll's INSS notes of the exit's withheld INSS (before 202301) and their links.
  auto* wNotasINSS = THDWF_EMP_TNOTASFISCAISMGR::CreateMgr(w, prCad, prIntegracao && !prHugeFileForTpIntegracao);
  auto* wVinculosINSS = TTOL_OKA_EMP_TSAIINSSMGR::CreateMgr(w, prCad, prIntegracao && !prHugeFileForTpIntegracao);
  w->SetGerentesFolha(wNotasINSS, wVinculosINSS, nullptr, nullptr);
  if (prIntegracao) {
    // The E115 adjustments an import stages and their links: rows of the whole import, no children
    // of the item, kept in their places of the on-line list (after the postings, links, account
    // updates, payroll notes, INSS links and cost-centre postings).
    auto* wE115 = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(w, prCad, true, prHugeFileForTpIntegracao);
    auto* wE115Vinc = TTOL_OKA_EMP_TMOVSAIE115MGR::CreateMgr(w, prCad, true);
    w->RemoveAggregateDAO(wE115);
    w->RemoveAggregateDAO(wE115Vinc);
    w->SetOKA_EMP_TAJUICMSE115DAO(wE115);
    w->SetTOL_OKA_EMP_TMOVPADRAOE115DAO(wE115Vinc);
    w->FListaDAOOnLine.resize(8, nullptr);
    w->FListaDAOOnLine[3] = wNotasINSS;
    w->FListaDAOOnLine[4] = wVinculosINSS;
    w->FListaDAOOnLine[6] = wE115;
    w->FListaDAOOnLine[7] = wE115Vinc;
  }
  return w;
}

std::string TLancamentoItemSaidaMGR::GetSQLImportacao(bool prSessao) {
  // The session table keeps the IPI and ST the import excluded (the commit's E115 values read them).
  return "select first 0 i.*, " + ColunasImportacaoEntSai(!prSessao) +
         "cast(null as numeric(15,2)) as BDIPIDEVOL, cast(null as numeric(15,2)) as BDIPITOTDEVOL from " +
         (prSessao ? TDAOFactory::NomeTabelaSessao("OKA_EMP_TMOVSAIITENS") : std::string("OKA_EMP_TMOVSAIITENS")) + " i";
}

TLancamentoItemSaidaMGR::~TLancamentoItemSaidaMGR() { FTOL_OKA_EMP_TMOVSAI_SERMGR = nullptr; }

bool TLancamentoItemSaidaMGR::Inicializa() {
  TLancamentoItemSaida::Inicializa();
  FTOL_OKA_EMP_TMOVSAI_SERMGR = nullptr;
  return true;
}

bool TLancamentoItemSaidaMGR::IsLancamentoServicoIntegrado() {
  if (!FTOL_OKA_EMP_TMOVSAI_SERMGR) return false;
  TDAOFactory* wSaida = GetParent();
  if (!wSaida || wSaida->IsEmpty()) wSaida = this;
  if (wSaida->IsEmpty()) return false;
  Variant wEmpresa = wSaida->FN("BDCODEMP").AsVariant();
  Variant wChave = wSaida->FN("BDCHAVE").AsVariant();
  if (wEmpresa.IsNull() || wChave.IsNull()) return false;
  return FTOL_OKA_EMP_TMOVSAI_SERMGR->SearchKey("BDCODEMP;BDCHAVESAI", {wEmpresa, wChave});
}

}  // namespace escrita
