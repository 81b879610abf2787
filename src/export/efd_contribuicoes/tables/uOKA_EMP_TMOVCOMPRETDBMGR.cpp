// The withholdings recorded without a fiscal document.

#include "export/efd_contribuicoes/tables/uOKA_EMP_TMOVCOMPRETDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

TOKA_EMP_TMOVCOMPRETMGR* TOKA_EMP_TMOVCOMPRETMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVCOMPRETMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVCOMPRET", prCad, false, false, "", "tbOKA_EMP_TMOVCOMPRET"));
}

bool TOKA_EMP_TMOVCOMPRETMGR::Inicializa() {
  TOKA_EMP_TMOVCOMPRET::Inicializa();
  return true;
}

int TOKA_EMP_TMOVCOMPRETMGR::getChaveCompensacaoRetencoes(int prCodEmp) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.getChaveCompensacaoRetencoes(prCodEmp);
}

void TOKA_EMP_TMOVCOMPRETMGR::getConsulta(int prCodEmp) {
  if (prCodEmp == 0) return;
  TTextoSQL w("select ret.*, ter.bdnometer from OKA_EMP_TMOVCOMPRET ret"
              " left join vw_tterceiro ter on (ter.bdcodter = ret.bdcodter) where ret.bdcodemp = ");
  w << prCodEmp;
  CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
