#include "entries/items/uLancamentoItemServicoDB.h"

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uTOL_OKA_EMP_TMOVPADRAODB.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"

namespace escrita {

TLancamentoItemServicoMGR* TLancamentoItemServicoMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TLancamentoItemServicoMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERITENS", prCad, prIntegracao, false, "", "tbMovimentoServicoItens"));
  w->SetFieldsContainerName("FCItemLancamentoServico");
  w->SetTipoAgregacaoTreeView(2);
  // Postings of the items go with the save of the entry.
  w->Criar_Contabilizacao(100);
  w->AddAggregateDAO(TOKA_EMP_TMOVSERSNMGR::CreateMgr(w, prCad, prIntegracao));
  // A170 rows: while editing (all rows in memory) and in import mode; a read-only manager outside
  // imports has none.
  if (prCad || prIntegracao) {
    w->FA170 = TOKA_EMP_TA170MGR::CreateMgr(w, prCad, prIntegracao);
    w->AddAggregateDAO(w->FA170);
  }
  // The payroll's INSS notes (services issued before 202301) and contribution notes of the entry's
  // withheld INSS, with their links.
  auto* wNotasINSS = THDWF_EMP_TNOTASFISCAISMGR::CreateMgr(w, prCad, prIntegracao);
  auto* wVinculosINSS = TTOL_OKA_EMP_TSERINSSMGR::CreateMgr(w, prCad, prIntegracao);
  auto* wNotasCont = TLancamentoNFCont::CreateMgr(w, prCad, prIntegracao);
  auto* wVinculosCont = TTOL_OKA_EMP_TSERINSSCONTMGR::CreateMgr(w, prCad, prIntegracao);
  w->SetGerentesFolha(wNotasINSS, wVinculosINSS, wNotasCont, wVinculosCont);
  if (prIntegracao) {
    // The import structure, then the import's on-line accounting rows, owned by the item manager.
    w->CommandText(GetSQLImportacao());
    auto wCria = [&](const char* prTabela) {
      auto l = LigacaoTabela(prTabela, prCad, true);
      return TDAOFactory::Create(w, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField);
    };
    w->FListaDAOOnLine.resize(3, nullptr);
    w->FListaDAOOnLine[cOnlineLancamentos] = wCria("QNAB_EMPRESAS_TLAN");
    w->FListaDAOOnLine[cOnlineVinculos] = TTOL_OKA_EMP_TMOVSERMGR::CreateMgr(w, prCad);
    w->FListaDAOOnLine[cOnlineUpdateConta] = wCria("TOL_UPDATE_CONTA");
    // The cost-centre rows of the staged postings, under their provisional keys.
    w->FListaDAOOnLine.push_back(TQNAB_EMPRESAS_TLCC::CreateMgr(w, prCad));
    // The payroll rows an import stages, where the confirmation re-keys them: provider services and
    // their automatic payroll links, INSS notes and links, contribution notes and links (the last
    // place, invoicing links, is not staged by the items).
    w->FListaDAOOnLine.resize(11, nullptr);
    w->FListaDAOOnLine[4] = w->GetLancamentoServicoTerc();
    w->FListaDAOOnLine[5] = w->GetTOL_OKA_EMP_TSERAUTOFOLHA();
    w->FListaDAOOnLine[6] = wNotasINSS;
    w->FListaDAOOnLine[7] = wVinculosINSS;
    w->FListaDAOOnLine[8] = wNotasCont;
    w->FListaDAOOnLine[9] = wVinculosCont;
    // They hold the rows of every entry: owned, but no children of the items.
    for (TDAOFactory* d : w->FListaDAOOnLine)
      if (d) w->RemoveAggregateDAO(d);
  }
  return w;
}

bool TLancamentoItemServicoMGR::Inicializa() {
  TLancamentoItemServico::Inicializa();
  FImportaNotaVlrContabDif_ISS = 0;
  FTipoLanc = 0;
  FEmitidoLanSer = FCPFParticipante = false;
  FRateioCC = nullptr;
  FCodATVM = 0;
  FContabilizaYK = FContabilizaYKPJMEI = FEnviaLanFolha = false;
  FVarTercCNPJMEI = false;
  FClicouIRRF = false;
  FA170 = nullptr;
  FDAOAtividadeMunicipal = nullptr;
  wVarAliqICMSMGR = nullptr;
  wBISSSER = wVLRCONTAB = wALIQREDBCISSSER = wISENTASISSSER = wOUTRASISSSER = wBCIRSER = wALIQIRSER = wVLRIRSER =
      nullptr;
  return true;
}

namespace {
// Deletes every row of the object whose two key columns hold the values.
void ExcluiLinhas(TDAOFactory* prDAO, const char* prCampos, int prEmpresa, int prChave) {
  if (!prDAO) return;
  while (prDAO->SearchKey(prCampos, {Variant(prEmpresa), Variant(prChave)})) prDAO->Delete();
}
}  // namespace

void TLancamentoItemServicoMGR::ExcluiLancOnline(int prEmpresa, int prChave) {
  if (static_cast<int>(FListaDAOOnLine.size()) <= cOnlineUpdateConta) return;
  TDAOFactory* wVinculos = FListaDAOOnLine[cOnlineVinculos];
  if (!wVinculos) return;
  while (wVinculos->SearchKey("BDCODEMP;BDCHAVESER", {Variant(prEmpresa), Variant(prChave)})) {
    const Variant wChaveLan = wVinculos->FN("BDCHAVE").AsVariant();
    // A link without posting key has no postings of its own to remove.
    if (!wChaveLan.IsNull()) {
      // The posting and its account update are in the books the link names (an SCP's posting in the
      // SCP's company).
      const int wNab = TDAOFactory::CampoInteiro(wVinculos, "BDCODEMPNAB");
      const int wLivros = wNab > 0 ? wNab : prEmpresa;
      ExcluiLinhas(FListaDAOOnLine[cOnlineUpdateConta], "BDCODEMP;BDCHAVELAN", wLivros, wChaveLan.AsInteger());
      ExcluiLinhas(FListaDAOOnLine[cOnlineLancamentos], "BDCODEMP;BDCHAVE", wLivros, wChaveLan.AsInteger());
      // Its cost-centre rows: a provisional posting key is unique among the manager's staged rows.
      if (TDAOFactory* wCC = FListaDAOOnLine.size() > 3 ? FListaDAOOnLine[3] : nullptr)
        while (wCC->SearchKey("BDCHAVE", {wChaveLan})) wCC->Delete();
    }
    // Back on this very link (entry and posting key) before deleting it: a link of another entry
    // that shares the posting key stays, and a link that cannot be found again ends the walk.
    if (!wVinculos->SearchKey("BDCODEMP;BDCHAVESER;BDCHAVE", {Variant(prEmpresa), Variant(prChave), wChaveLan}))
      break;
    wVinculos->Delete();
  }
}

}  // namespace escrita
