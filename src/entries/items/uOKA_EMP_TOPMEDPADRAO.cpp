/*
 * Serves the C173 medicine batches of product lines, from the batches screen and import review to
 * the writer that importers use. The incoming and outgoing managers differ in table and in the
 * session table open to outgoing rows, and share the screens of their common base. The writer
 * gathers one batch in its fields, and SetRegistro posts it through the manager given by
 * setDaoC173 while numbering batches within the line.
 */
#include "entries/items/uOKA_EMP_TOPMEDPADRAO.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

bool TOKA_EMP_TOPMEDPADRAO::Inicializa() {
  TDAOFactoryLancamentoItensProdutoMGR::Inicializa();
  return true;
}

bool TOKA_EMP_TOPMEDPADRAOMGR::Inicializa() {
  TOKA_EMP_TOPMEDPADRAO::Inicializa();
  return true;
}

void TOKA_EMP_TOPMEDPADRAOMGR::Show(TComponent* prOwner) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoOPMED", prOwner, {TObjetoTela(this)});
}

void TOKA_EMP_TOPMEDPADRAOMGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_C173", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TOPMEDPADRAOMGR::ClickC173(TComponent* prSender, TDAOFactory* prMaster) {
  auto* w = prMaster ? dynamic_cast<TOKA_EMP_TOPMEDPADRAOMGR*>(prMaster->GetDaoAgregado(StaticClassName())) : nullptr;
  // Only a bulk session needs its rows queried here by the master's keys.
  if (w && w->GetHugeFileForTpIntegracao() && w->GetSessaoImp() > 0) {
    // The master's session wins when it has one: master 9 and child 7 give 9, master 0 and child 7
    // give 7.
    const int wSessao = prMaster->GetSessaoImp() > 0 ? prMaster->GetSessaoImp() : w->GetSessaoImp();
    // With no master line to match, FIRST 0 opens the columns without rows, so batches of a line
    // visited earlier don't remain in the dataset.
    if (prMaster->IsEmpty() || prMaster->FieldByName("BDCHAVE").IsNull()) {
      TTextoSQL wSQL("SELECT FIRST 0 op.* FROM ");
      wSQL.Identificador(w->GetTableName());
      wSQL << " op ";
      w->CommandText(wSQL.Texto());
    } else {
      TTextoSQL wSQL("SELECT op.* FROM ");
      wSQL.Identificador(w->GetTableName());
      wSQL << " op WHERE op.bdSESSAO = " << wSessao
           << " AND op.bdCODEMP = " << prMaster->FieldByName("BDCODEMP").AsInteger()
           << " AND op.bdCHAVE = " << prMaster->FieldByName("BDCHAVE").AsInteger()
           << " AND op.bdORDEM = " << prMaster->FieldByName("BDORDEM").AsInteger()
           << " AND op.bdORDEMPRO = " << prMaster->FieldByName("BDORDEMPRO").AsInteger();
      w->CommandText(wSQL.Texto());
    }
  }
  // Tested after the query above, so an empty master also empties the batches before the message
  // appears.
  if (!w || prMaster->RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // Outside a bulk session the rows are those of the master's current line (a child of it).
  w->ShowGridImportacao(prSender);
}

TOKA_EMP_TOPMEDENTMGR* TOKA_EMP_TOPMEDENTMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  // No order column is given during imports because SetRegistro assigns BDORDEMOPMED itself.
  auto* w = CriaMgrTabela<TOKA_EMP_TOPMEDENTMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TOPMEDENT", prCad, prIntegracao, false, prIntegracao ? "" : "bdORDEMOPMED",
                             "TBOKA_EMP_TOPMEDENT"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TOPMEDENTMGR::Inicializa() {
  TOKA_EMP_TOPMEDPADRAOMGR::Inicializa();
  return true;
}

TOKA_EMP_TOPMEDSAIMGR* TOKA_EMP_TOPMEDSAIMGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                        bool prHugeFileForTpIntegracao, bool prIntegracao) {
  // Mind the flags: this method takes the huge-file flag before the import flag, LigacaoTabela
  // takes them the other way round, and the compiler accepts swapped bools.
  auto* w = CriaMgrTabela<TOKA_EMP_TOPMEDSAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TOPMEDSAI", prCad, prIntegracao, prHugeFileForTpIntegracao,
                             prIntegracao ? "" : "bdORDEMOPMED", "TBOKA_EMP_TOPMEDSAI", 2000));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TOPMEDSAIMGR::Inicializa() {
  TOKA_EMP_TOPMEDPADRAOMGR::Inicializa();
  return true;
}

void TOKA_EMP_TOPMEDSAIMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TOPMEDPADRAOMGR::GetInconsistenciaHugeFile(prLista);
}

// ---- Import writer -----------------------------------------------------------------------------

TImportacaoLancamentoC173::TImportacaoLancamentoC173(TComponent*) { InicializaVariaveis(); }

// The markers lie outside ordinary values so that a given 0 is still written. Without this call
// between batches, a value missing from the next batch would repeat the previous one.
void TImportacaoLancamentoC173::InicializaVariaveis() {
  FCodEmp = FChave = FOrdem = FOrdemPro = -1;
  FNrLote = "#";
  FQtdItem = -1;
  FDtFabMed = TDateTime(-1);
  FDtValMed = TDateTime(-1);
  FIndTipoMed = FTipoMed = -1;
  FVlrMaxMed = -1;
}

void TImportacaoLancamentoC173::SetRegistro() {
  // Without a manager nothing is written and the counter stays where it was.
  if (!FDao) return;
  FDao->Append();
  // ClickC173 selects by session, so a staged row needs this stamp to be found again.
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  if (FCodEmp >= 0) FDao->SetCODEMP(FCodEmp);
  if (FChave >= 0) FDao->SetCHAVE(FChave);
  if (FOrdem >= 0) FDao->SetORDEM(FOrdem);
  if (FOrdemPro >= 0) FDao->SetORDEMPRO(FOrdemPro);
  // The count runs within one product line: the same product order under another entry or item
  // is another line and starts again at 1.
  const bool wMesmaLinha =
      FOrdemOpMedLay > 0 && FOrdemPro == FOrdemProAnt && FCodEmp == FCodEmpAnt && FChave == FChaveAnt && FOrdem == FOrdemAnt;
  // Three batches of product order 2 get 1, 2, 3, and the first of product order 3 gets 1. Only
  // the last line is remembered, so the batches of one line must arrive together: coming back to
  // product order 2 would start at 1 again.
  FOrdemOpMedLay = wMesmaLinha ? FOrdemOpMedLay + 1 : 1;
  FDao->SetORDEMOPMED(FOrdemOpMedLay);
  // A quantity of 0 is stored; one left at -1 leaves the column untouched.
  if (FQtdItem > Currency(-1)) FDao->SetQTDITEM(FQtdItem.ToDouble());
  if (FVlrMaxMed > Currency(-1)) FDao->SetVLRMAXMED(FVlrMaxMed.ToDouble());
  if (FDtFabMed > TDateTime(-1)) FDao->SetDTFABMED(FDtFabMed);
  if (FDtValMed > TDateTime(-1)) FDao->SetDTVALMED(FDtValMed);
  if (FIndTipoMed >= 0) FDao->SetINDTIPOMED(FIndTipoMed);
  if (FTipoMed >= 0) FDao->SetTIPOMED(FTipoMed);
  if (FNrLote != "#") FDao->SetNRLOTE(FNrLote);
  FDao->Post();
  // Remembered only after the comparison above; set earlier, every row would seem to continue the
  // same line.
  FOrdemProAnt = FOrdemPro;
  FCodEmpAnt = FCodEmp;
  FChaveAnt = FChave;
  FOrdemAnt = FOrdem;
}

}  // namespace escrita
