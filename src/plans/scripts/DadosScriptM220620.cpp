#include "plans/scripts/DadosScriptM220620.h"

namespace escrita {

void TDadosScriptM220620::Inicializa(bool /*prInsert*/) {
  FTableName.clear();
  FChaveTroca = 0;
}

}  // namespace escrita
