#include "plans/scripts/DadosScriptF500.h"

namespace escrita {

void TDadosScriptF500::Inicializa(bool prInsert) {
  FTableName.clear();
  FChaveTroca = 0;
  IniciaExpressoes(prInsert, {&FCodCSTPIS, &FCodCSTCOF, &FCodNatRec}, {&FAliqPIS, &FAliqCofins},
                   {&FBasePIS, &FBaseCofins, &FVlrPIS, &FVlrCofins});
}

// ==== asked for by the plan manager's Reducao Z family ====
void TDadosScriptF500::SetScriptUpdateF500RedZ() {}
void TDadosScriptF500::SetScriptInsertF500RedZ() {}
// ==== end of what the Reducao Z family asks for ====

}  // namespace escrita
