/*
 * Handles the Simples Nacional side of an import of exits, tied together by the import session
 * number. One function checks the company's framing in the database and runs the base manager over
 * the period. The other two serve the debit sheet: one creates its manager and hands it to the
 * item writer, and the other commits the rows gathered there and then empties it.
 */
#include "import/framework/uBasesSNImportacao.h"

#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"
#include "simples/uImportacaoPlanilhaSNDebCred.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

namespace escrita {

void GeraBasesSNSaidasImportacao(int prCodEmp, TDateTime prIni, TDateTime prFim, int prSessao,
                                 TInconsistencias_KVT* prInconsistencias, TfrStatusProcesso* prStatus) {
  if (prCodEmp <= 0 || prSessao <= 0) return;
  TTextoSQL w("SELECT BDCODENQFED FROM TEMPRESAS WHERE BDCODEMP = ");
  w << prCodEmp;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  if (l.empty() || l[0][0].IsNull()) return;
  if (const int wEnq = l[0][0].AsInteger(); wEnq != 1 && wEnq != 2) return;
  if (prStatus) prStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
  // Owns the edit controls and the manager, so they last only until this function returns. The
  // manager takes company and period as edits, so these are built in code and filled before
  // Execute runs.
  TComponent wDono(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wDono);
  wEmp->SetValor(prCodEmp);
  auto* wIni = new TEdit_Date_Padrao_KVT(&wDono);
  auto* wFim = new TEdit_Date_Padrao_KVT(&wDono);
  wIni->SetData(prIni);
  wFim->SetData(prFim);
  TAtualizacaoBasesSNSaidaMGR* m = TAtualizacaoBasesSNSaidaMGR::CreateMgr(&wDono, true);
  m->SetEditCodEmp(wEmp);
  m->SetEditDataIni(wIni);
  m->SetEditDataFin(wFim);
  m->SetSessaoImp(prSessao);
  m->SetInconsistencias(prInconsistencias);
  m->Execute();
}

TOKA_EMP_TPLANILHASNDEBMGR* CriaPlanilhaSNDebitoImportacao(TComponent* prDono, TImportacaoItemLancamentoSaida* prItens,
                                                          int prSessao, TInconsistencias_KVT* prInconsistencias) {
  TOKA_EMP_TPLANILHASNDEBMGR* d = TOKA_EMP_TPLANILHASNDEBMGR::CreateMgr(prDono, false, true);
  // Its rows go with the exits' session (the commit of the exits' tables takes them).
  d->SetSessaoImp(prSessao);
  // Without an item writer, or with one that has no sheet import, the manager is still returned,
  // only unattached.
  if (TImportacaoPlanilhaSNDebito* w = prItens ? prItens->GetImportacaoPlanilhaSNDebito() : nullptr) {
    w->SetDaoPlanilhaSNDeb(d);
    w->SetInconsistencias(prInconsistencias);
  }
  return d;
}

void GravaPlanilhaSNDebitoSessao(TDAOFactory* prPlanilha) {
  if (!prPlanilha || !prPlanilha->Active() || prPlanilha->IsEmpty()) return;
  // The commit comes first, since clearing the DAO drops the rows it holds.
  prPlanilha->CommitRetanning();
  prPlanilha->pLimparDao();
}

}  // namespace escrita
