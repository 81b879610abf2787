#include "export/st_reimbursement/uOKA_BASE_TPLANOACOESCONFADRCSTDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TVINCCODPLANOADRCSTMGR* TOKA_BASE_TVINCCODPLANOADRCSTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TVINCCODPLANOADRCSTMGR>(prOwner, LigacaoTabela("OKA_BASE_TVINCCODPLANOADRCST", prCad));
}

int TOKA_BASE_TVINCCODPLANOADRCSTMGR::GetChaveServidor(int prCodPlanoADRCST, int prChave, int prOrdem, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TVINCCODPLANOADRCST(prCodPlanoADRCST, prChave, prOrdem, prQtdChave);
}

void TOKA_BASE_TVINCCODPLANOADRCSTMGR::GetConsulta(int prCodPlano, int prChave) {
  TTextoSQL w("SELECT  V.BDCODTER, V.BDCODNAT, V.BDCODPROD, V.BDCODNCM, CST.BDCSTICMS,  TER.BDNOMETER, "
              "PROD.BDDESCRICAOUNICA FROM OKA_BASE_TVINCCODPLANOADRCST V "
              "LEFT OUTER JOIN VW_TTERCEIRO TER ON (TER.BDCODTER = V.BDCODTER) "
              "LEFT OUTER JOIN TCADPRO PROD ON (PROD.BDCODPROD = V.BDCODPROD) "
              "LEFT OUTER JOIN OKA_BASE_TTABCSTICMS CST ON (CST.BDCODCSTICMS = V.BDCSTICMS) "
              " WHERE V.BDCODPLANOCONFADRCST = ");
  w << prCodPlano << "   AND V.BDCHAVE = " << prChave;
  CommandText(w.Texto());
}

bool TOKA_BASE_TPLANOACOESCONFADRCST::GetPARTENQFED_Bool() { return SameText(Trim(GetPARTENQFED()), "TRUE"); }
void TOKA_BASE_TPLANOACOESCONFADRCST::SetPARTENQFED_Bool(bool prValor) { SetPARTENQFED(prValor ? "TRUE" : "FALSE"); }
bool TOKA_BASE_TPLANOACOESCONFADRCST::GetREADONLY_Bool() { return SameText(Trim(GetREADONLY()), "TRUE"); }
void TOKA_BASE_TPLANOACOESCONFADRCST::SetREADONLY_Bool(bool prValor) { SetREADONLY(prValor ? "TRUE" : "FALSE"); }

TOKA_BASE_TPLANOACOESCONFADRCSTMGR* TOKA_BASE_TPLANOACOESCONFADRCSTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESCONFADRCSTMGR>(prOwner,
                                                             LigacaoTabela("OKA_BASE_TPLANOACOESCONFADRCST", prCad));
  w->FDAOVincDados = TOKA_BASE_TVINCCODPLANOADRCSTMGR::CreateMgr(w, prCad);
  w->FDAOVincDados->SetPostAggregate(false);
  return w;
}

bool TOKA_BASE_TPLANOACOESCONFADRCSTMGR::Inicializa() {
  TOKA_BASE_TPLANOACOESCONFADRCST::Inicializa();
  FDAOVincDados = nullptr;
  return true;
}

void TOKA_BASE_TPLANOACOESCONFADRCSTMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_BASE_TPLANOACOESCONFADRCST::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOVincDados) FDAOVincDados = nullptr;
}

int TOKA_BASE_TPLANOACOESCONFADRCSTMGR::GetChaveServidor(int prCodPlanoADRCST, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TPLANOACOESCONFADRCST(prCodPlanoADRCST, prChave, prQtdChave);
}

void TOKA_BASE_TPLANOACOESCONFADRCSTMGR::GetConsulta(int prCodPlano) {
  TTextoSQL w("SELECT A.BDCODPLANOCONFADRCST, A.BDCHAVE,A.BDCODPROCESSO,A.BDPARTENQFED, IIF(A.BDCONSUFINAL = 0, '0 - "
              "Não', '1 - Sim') BDCONSUFINAL, A.BDREADONLY  FROM OKA_BASE_TPLANOACOESCONFADRCST A WHERE "
              "A.BDCODPLANOCONFADRCST = ");
  w << prCodPlano << " ORDER BY A.BDCHAVE ";
  CommandText(w.Texto());
}

}  // namespace escrita
