/*
 * Opens the table of GIA fields for browsing or editing, and obtains new codes from the
 * application server instead of computing them from the rows held here.
 */
#include "core/uOKA_BASE_TCAMPOGIAE115DBMGR.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_BASE_TCAMPOGIAE115MGR* TOKA_BASE_TCAMPOGIAE115MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCAMPOGIAE115MGR>(prOwner, LigacaoTabela("OKA_BASE_TCAMPOGIAE115", prCad, false, false, "", "tbOKA_BASE_TCAMPOGIAE115"));
}

bool TOKA_BASE_TCAMPOGIAE115MGR::Inicializa() {
  TOKA_BASE_TCAMPOGIAE115::Inicializa();
  return true;
}

int TOKA_BASE_TCAMPOGIAE115MGR::GetChave_Servidor(int prCodCampoGIARS, int prQtdeChave) {
  // The client lives for this one call and works over the manager's own connection.
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TCAMPOGIAE115(prCodCampoGIARS, prQtdeChave);
}

void TOKA_BASE_TCAMPOGIAE115MGR::GetSelectConsulta() { CommandText("select * from OKA_BASE_TCAMPOGIAE115"); }

}  // namespace escrita
