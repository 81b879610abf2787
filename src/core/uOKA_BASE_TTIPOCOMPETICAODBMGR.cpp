/*
 * Lists the sports competitions from the database, while new keys are requested from the
 * application server, so the two paths share nothing but the manager's connection.
 */
#include "core/uOKA_BASE_TTIPOCOMPETICAODBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_BASE_TTIPOCOMPETICAOMGR* TOKA_BASE_TTIPOCOMPETICAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTIPOCOMPETICAOMGR>(prOwner, LigacaoTabela("OKA_BASE_TTIPOCOMPETICAO", prCad, false, false, "", "tbOKA_BASE_TTIPOCOMPETICAO"));
}

bool TOKA_BASE_TTIPOCOMPETICAOMGR::Inicializa() {
  TOKA_BASE_TTIPOCOMPETICAO::Inicializa();
  return true;
}

void TOKA_BASE_TTIPOCOMPETICAOMGR::GetConsultaObservacao() {
  CommandText(std::string("select c.* ") + "from OKA_BASE_TTIPOCOMPETICAO c ");
}

int TOKA_BASE_TTIPOCOMPETICAOMGR::GetChaveServidor(int prChave, int prQtdChave) {
  // The client lives for this one call and works over the connection this manager already uses.
  TYKMetodosClient w(&Conexao());
  return w.GetChave_OKA_BASE_TTIPOCOMPETICAO(prChave, prQtdChave);
}

}  // namespace escrita
