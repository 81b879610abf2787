#include "plans/scripts/DadosScriptF500.h"

namespace escrita {

void TDadosScriptF500::Inicializa(bool prInsert) {
  FTableName.clear();
  FChaveTroca = 0;
  IniciaExpressoes(prInsert, {&FCodCSTPIS, &FCodCSTCOF, &FCodNatRec}, {&FAliqPIS, &FAliqCofins},
                   {&FBasePIS, &FBaseCofins, &FVlrPIS, &FVlrCofins});
}

}  // namespace escrita
