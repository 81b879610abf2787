#include "plans/scripts/DadosScriptRetencaoSer.h"

namespace escrita {

TDadosScriptRetencaoSer::TDadosScriptRetencaoSer(TComponent* prOwner) : TDadosScriptPadrao(prOwner) {
  FPrimeiroIndex = 0;
  NovoFiltro();
}

void TDadosScriptRetencaoSer::Inicializa(bool /*prInsert*/) {
  FTableName.clear();
  FChaveTroca = 0;
}

bool TDadosScriptRetencaoSer::PossuiCodNat() const {
  return !FCODNATRENDPIS.Vazio() || !FCODNATRENDCOFINS.Vazio() || !FCODNATRENDCSLL.Vazio() ||
         !FCODNATRENDIRRF.Vazio();
}

}  // namespace escrita
