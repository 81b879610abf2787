#include "export/sp/uEnquadramentoLegalECredAcDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TENQLEGALMGR* TOKA_BASE_TENQLEGALMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TENQLEGALMGR>(prOwner, LigacaoTabela("OKA_BASE_TENQLEGAL", prCad));
}

int TOKA_BASE_TENQLEGALMGR::GetChaveServidor(int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TENQLEGAL(prChave, prQtd);
}

void TOKA_BASE_TENQLEGALMGR::GetConsulta() {
  CommandText("SELECT L.BDCODLEGAL, L.BDCODEXP, L.BDDESCRICAO FROM OKA_BASE_TENQLEGAL L ORDER BY L.BDCODLEGAL");
}

TOKA_EMP_TENQLEGAL_ECREDACMGR* TOKA_EMP_TENQLEGAL_ECREDACMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TENQLEGAL_ECREDACMGR>(prOwner, LigacaoTabela("OKA_EMP_TENQLEGAL_ECREDAC", prCad));
}

int TOKA_EMP_TENQLEGAL_ECREDACMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TENQLEGAL_ECREDAC(prCodEmp, prChave, prQtd);
}

void TOKA_EMP_TENQLEGAL_ECREDACMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL s("SELECT F.*, L.BDDESCRICAO AS BDCODLEGALDESC FROM OKA_EMP_TENQLEGAL_ECREDAC F "
              "LEFT OUTER JOIN OKA_BASE_TENQLEGAL L ON (L.BDCODLEGAL = F.BDCODLEGAL)");
  if (!prWhere.Vazio()) s << " WHERE " << prWhere;
  CommandText(s.Texto());
}

TOKA_EMP_TAJUECREDRURALMGR* TOKA_EMP_TAJUECREDRURALMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TAJUECREDRURALMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUECREDRURAL", prCad, false, false, "", "tbOKA_EMP_TAJUECREDRURAL"));
}

int TOKA_EMP_TAJUECREDRURALMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  // The client is freed on every path.
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TAJUECREDRURAL(prCodEmp, prChave, prQtd);
}

void TOKA_EMP_TAJUECREDRURALMGR::GetConsulta(int prCodEmp) {
  TTextoSQL s("SELECT T.* FROM OKA_EMP_TAJUECREDRURAL T ");
  if (prCodEmp > 0) s << "WHERE T.BDCODEMP = " << prCodEmp;
  CommandText(s.Texto());
}

}  // namespace escrita
