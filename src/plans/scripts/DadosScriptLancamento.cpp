#include "plans/scripts/DadosScriptLancamento.h"

namespace escrita {

void TDadosScriptLancamento::Inicializa() {
  FTableName.clear();
  FSerie.clear();
  FCodNatTroca.clear();
  FAliqICMSNovaNota = TTextoSQL();
  FChaveTroca = 0;
  FZerarVlrNota = false;
  FCondPgto = -1;
}

}  // namespace escrita
