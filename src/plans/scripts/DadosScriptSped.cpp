#include "plans/scripts/DadosScriptSped.h"

namespace escrita {

TDadosScriptSped::TDadosScriptSped(TComponent* prOwner) : TDadosScriptPadrao(prOwner) { NovoFiltro(); }

void TDadosScriptSped::Inicializa(bool prInsert) {
  TableName.clear();
  FChaveTroca = 0;
  FAliqICMSNovaSped = TTextoSQL();
  NovoFiltro();
  IniciaExpressoes(prInsert,
                   {&FIndFrete, &FIndFreteC100, &FCodNatF, &FCodCSTPIS, &FCodCSTCOF, &FCodCSTICMS, &FCodNatBC,
                    &FCodNatRec},
                   {&FAliqPIS, &FAliqCofins, &FAliqICMS},
                   {&FBasePIS, &FBaseCofins, &FBaseICMS, &FVlrPIS, &FVlrCofins, &FVlrICMS});
}

}  // namespace escrita
