#include "platform/kvt/ListaLancServicoFatura.h"

#include <algorithm>

namespace escrita {

void TListaLancServicoFatura::Add(const TDadosLancServicoFatura& prItem) {
  FItens.insert(std::upper_bound(FItens.begin(), FItens.end(), prItem), prItem);
}

}  // namespace escrita
