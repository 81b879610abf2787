#include "platform/kvt/dao/ImportacaoPadraoKVT.h"

namespace escrita {

TImportacaoPadraoKVT::~TImportacaoPadraoKVT() = default;

}  // namespace escrita
