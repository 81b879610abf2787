#include "reports/conference/uOKA_BASE_TCONF_RELCONFNOTASDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_BASE_TCONF_RELCONFNOTASMGR* TOKA_BASE_TCONF_RELCONFNOTASMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONF_RELCONFNOTASMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONF_RELCONFNOTAS", prCad, false, false, "", "tbOKA_BASE_TCONF_RELCONFNOTAS"));
}

int TOKA_BASE_TCONF_RELCONFNOTASMGR::GetChaveServidor() { return TYKMetodosClient(&Conexao()).GetChave_TelaRelConf(); }

void TOKA_BASE_TCONF_RELCONFNOTASMGR::GetConsulta() {
  CommandText("select BDCHAVE, 0 BDORDEM, BDCODEMP, BDDESCRICAO  from " + GetTableNamePhysicist() +
              " group by BDCHAVE, BDDESCRICAO, BDCODEMP ");
}

}  // namespace escrita
