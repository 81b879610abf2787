/*
 * Creates the credit spreadsheet managers and asks the application server for new row keys; the
 * consultation itself is inherited from the base shared with the debit spreadsheet.
 */
#include "simples/uOKA_EMP_TPLANILHASNCREDDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

namespace planilhasn_cred {
// Both create methods use these names, so the two kinds of manager address the same table and
// dataset.
const char* const cTabela = "OKA_EMP_TPLANILHASNCRED";
const char* const cDataSet = "tbOKA_EMP_TPLANILHASNCRED";
}  // namespace planilhasn_cred

TOKA_EMP_TPLANILHASNCREDMGR* TOKA_EMP_TPLANILHASNCREDMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TPLANILHASNCREDMGR>(
      prOwner, LigacaoTabela(planilhasn_cred::cTabela, prCad, false, false, "", planilhasn_cred::cDataSet));
}

TOKA_EMP_TPLANILHASNCREDMGR* TOKA_EMP_TPLANILHASNCREDMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela(planilhasn_cred::cTabela, prCad, false, false, "", planilhasn_cred::cDataSet);
  // Must precede the creation below, which takes its settings from w.
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TPLANILHASNCREDMGR>(prOwner, w);
}

bool TOKA_EMP_TPLANILHASNCREDMGR::Inicializa() { return TOKA_EMP_TPLANILHASNDEBCREDPADRAO::Inicializa(); }

// The key is obtained by a remote call over this manager's connection, so the connection must be
// usable first.
int TOKA_EMP_TPLANILHASNCREDMGR::GetCODPLASNServidor(int prCodEmp) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return w->GetChave_PlanilhaSNCred_servidor(prCodEmp);
}

}  // namespace escrita
