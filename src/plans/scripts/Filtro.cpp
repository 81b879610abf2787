#include "plans/scripts/Filtro.h"

namespace escrita {

void TObjFiltro::Add(const TTextoSQL& prCondicao) {
  if (!FFiltro.Vazio()) FFiltro << " and ";
  FFiltro << "(" << prCondicao << ")";
}

void TFiltro::LimparFiltros() {
  FMovPro.Clear();
  FLan.Clear();
  FItens.Clear();
}

bool TFiltro::PossuiFiltro() const {
  return FMovPro.PossuiFiltro() || FLan.PossuiFiltro() || FItens.PossuiFiltro();
}

}  // namespace escrita
