#include "export/st_reimbursement/uOKA_BASE_TPLANOACOESCONFDRCSTDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- filter lines

TOKA_BASE_TVINCCODPLANODRCSTMGR* TOKA_BASE_TVINCCODPLANODRCSTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TVINCCODPLANODRCSTMGR>(prOwner, LigacaoTabela("OKA_BASE_TVINCCODPLANODRCST", prCad));
}

int TOKA_BASE_TVINCCODPLANODRCSTMGR::GetChaveServidor(int prPlanoAcoesDRCST, int prChave, int prOrdem, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TVINCCODPLANODRCST(prPlanoAcoesDRCST, prChave, prOrdem, prQtdChave);
}

void TOKA_BASE_TVINCCODPLANODRCSTMGR::GetConsulta(int prCodPlano, int prChave) {
  TTextoSQL w(
      "SELECT V.BDCODPLACONFDRCST, V.BDCHAVE, V.BDORDEM, V.BDCODTER_FIL, V.BDCODNAT_FIL, V.BDCODPROD_FIL, "
      "V.BDNCMPROD_FIL, V.BDCODCSTICMS_FIL, V.BDCODAJU_C197, V.BDCODNAT_VENDAS, V.BDCODNAT_COMPRAS, "
      "COALESCE(T.BDNOMETER, '') BDNOMETER, COALESCE(P.BDDESCRICAOUNICA, '') BDDESCRICAOUNICA, "
      "COALESCE(C.BDCODAJUPAD, '') BDCODAJUPAD_C197 FROM OKA_BASE_TVINCCODPLANODRCST V "
      "LEFT OUTER JOIN VW_TTERCEIRO T ON (T.BDCODTER = V.BDCODTER_FIL) "
      "LEFT OUTER JOIN TCADPRO P ON (P.BDCODPROD = V.BDCODPROD_FIL) "
      "LEFT OUTER JOIN OKA_BASE_TTABCODAJU C ON (C.BDCODAJU = V.BDCODAJU_C197) "
      "WHERE V.BDCODPLACONFDRCST = ");
  w << prCodPlano << " AND V.BDCHAVE = " << prChave << " ORDER BY V.BDORDEM";
  CommandText(w.Texto());
}

// ---- plan rows

bool TOKA_BASE_TPLANOACOESCONFDRCST::GetGERAE111_Bool() { return SameText(Trim(GetGERAE111()), "TRUE"); }

void TOKA_BASE_TPLANOACOESCONFDRCST::SetGERAE111_Bool(bool prValor) { SetGERAE111(prValor ? "TRUE" : "FALSE"); }

TOKA_BASE_TPLANOACOESCONFDRCSTMGR* TOKA_BASE_TPLANOACOESCONFDRCSTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESCONFDRCSTMGR>(prOwner,
                                                            LigacaoTabela("OKA_BASE_TPLANOACOESCONFDRCST", prCad));
  w->FDAOVincDados = TOKA_BASE_TVINCCODPLANODRCSTMGR::CreateMgr(w, prCad);
  w->FDAOVincDados->SetPostAggregate(false);
  return w;
}

bool TOKA_BASE_TPLANOACOESCONFDRCSTMGR::Inicializa() {
  TOKA_BASE_TPLANOACOESCONFDRCST::Inicializa();
  FDAOVincDados = nullptr;
  return true;
}

void TOKA_BASE_TPLANOACOESCONFDRCSTMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_BASE_TPLANOACOESCONFDRCST::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOVincDados) FDAOVincDados = nullptr;
}

int TOKA_BASE_TPLANOACOESCONFDRCSTMGR::GetChaveServidor(int prPlanoAcoesDRCST, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TPLANOACOESCONFDRCST(prPlanoAcoesDRCST, prChave, prQtdChave);
}

void TOKA_BASE_TPLANOACOESCONFDRCSTMGR::GetConsulta(int prCodPlano) {
  TTextoSQL w(
      "SELECT A.*, COALESCE(O.BDNOMEOBS, '') BDNOMEOBS, COALESCE(C.BDCODAJUPAD, '') BDCODAJUPAD_C197, "
      "COALESCE(CR.BDCODAJUPAD, '') BDCODAJUPAD_CRED, COALESCE(DB.BDCODAJUPAD, '') BDCODAJUPAD_DEB "
      "FROM OKA_BASE_TPLANOACOESCONFDRCST A "
      "LEFT OUTER JOIN OKA_BASE_TOBSERVACAO O ON (O.BDCODOBS = A.BDCODOBSC197) "
      "LEFT OUTER JOIN OKA_BASE_TTABCODAJU C ON (C.BDCODAJU = A.BDCODAJU_GERAC197) "
      "LEFT OUTER JOIN OKA_BASE_TTABAJUICMS CR ON (CR.BDCODAJUICMS = A.BDCODAJUICMS_CRED) "
      "LEFT OUTER JOIN OKA_BASE_TTABAJUICMS DB ON (DB.BDCODAJUICMS = A.BDCODAJUICMS_DEB) "
      "WHERE A.BDCODPLACONFDRCST = ");
  w << prCodPlano << " ORDER BY A.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita
