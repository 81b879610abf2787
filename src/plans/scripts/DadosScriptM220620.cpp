#include "plans/scripts/DadosScriptM220620.h"

namespace escrita {

void TDadosScriptM220620::Inicializa(bool /*prInsert*/) {
  FTableName.clear();
  FChaveTroca = 0;
}

// ==== asked for by the plan manager's product-line family ====
void TDadosScriptM220620::SetInsertM220620(TDadosScriptLancProduto* prDados, int /*prSessao*/,
                                           const std::string& /*prListaCFOP*/) {
  FDadosScriptLanProduto = prDados;
}
// ==== end of what the product-line family asks for ====

}  // namespace escrita
