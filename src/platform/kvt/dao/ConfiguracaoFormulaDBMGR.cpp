#include "platform/kvt/dao/ConfiguracaoFormulaDBMGR.h"

namespace escrita {

bool TConfiguracaoFormuladbmgr::Inicializa() {
  TDAOFactory::Inicializa();
  FDaoCarregaTreeView = nullptr;
  FEditCodPlano = nullptr;
  return true;
}

void TConfiguracaoFormuladbmgr::Show(TComponent*) {}

std::string TConfiguracaoFormuladbmgr::GetConsultaPadraoTreeViewGrouPlano(int, int, const std::string&) { return ""; }

TDAOFactory* TConfiguracaoFormuladbmgr::GetDaoTreeviewConsulta(TComponent*) { return FDaoCarregaTreeView; }

}  // namespace escrita
