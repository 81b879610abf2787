#include "entries/sped/OKA_EMP_TMOVPROREF_PADRAO.h"

namespace escrita {

void TOKA_EMP_TMOVPROREF_PADRAOMGR::Show(TComponent* prSender) {
  AbreTelaRegistro("TfrLancamentoProcessoReferenciado", prSender);
}

std::string TOKA_EMP_TMOVPROREF_PADRAOMGR::GetTelaGridImportacao() { return "TfrImportacaoGrid_C111"; }

void TOKA_EMP_TMOVPROREF_PADRAOMGR::ClickC111(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickRegistro(StaticClassName(), prSender, prDAOMaster);
}

}  // namespace escrita
