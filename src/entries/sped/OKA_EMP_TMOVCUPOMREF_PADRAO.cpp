#include "entries/sped/OKA_EMP_TMOVCUPOMREF_PADRAO.h"

namespace escrita {

void TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR::Show(TComponent* prSender) { AbreTelaRegistro("TfrLancamentoCupomRef", prSender); }

std::string TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR::GetTelaGridImportacao() { return "TfrImportacaoGrid_C116"; }

void TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR::ClickC116(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickRegistro(StaticClassName(), prSender, prDAOMaster);
}

}  // namespace escrita
