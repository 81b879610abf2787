/*
 * Opens the 1400 table through CriaMgrTabela and asks the application server for new row keys.
 */
#include "import/uOKA_EMP_TMOVVALAGRE1400DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_EMP_TMOVVALAGRE1400MGR* TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVVALAGRE1400MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVVALAGRE1400", prCad, false, false, "", "tbOKA_EMP_TMOVVALAGRE1400"));
}

bool TOKA_EMP_TMOVVALAGRE1400MGR::Inicializa() {
  // The base runs first, so nothing it sets can undo the key flag raised after it.
  TOKA_EMP_TMOVVALAGRE1400::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVVALAGRE1400MGR::getChaveServidor(int prEmpresa) {
  TYKMetodosClient wCliente;
  return wCliente.getChaveMovValAgre1400(prEmpresa);
}

}  // namespace escrita
