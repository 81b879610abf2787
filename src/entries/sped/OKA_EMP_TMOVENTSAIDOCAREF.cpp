#include "entries/sped/OKA_EMP_TMOVENTSAIDOCAREF.h"

namespace escrita {

void TOKA_EMP_TMOVDOCAREF_PADRAOMGR::Show(TComponent* prSender) { AbreTelaRegistro("TfrLancamentoDocARef", prSender); }

std::string TOKA_EMP_TMOVDOCAREF_PADRAOMGR::GetTelaGridImportacao() { return "TfrImportacaoGrid_C112"; }

void TOKA_EMP_TMOVDOCAREF_PADRAOMGR::ClickC112(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickRegistro(StaticClassName(), prSender, prDAOMaster);
}

}  // namespace escrita
