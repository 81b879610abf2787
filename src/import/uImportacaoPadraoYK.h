#pragma once
// TImportacaoPadraoYK: the module's import facade over the framework's import run. So far it carries
// what the review and the unattended confirmations read (files, document type, kinds, context).

#include "platform/kvt/dao/ImportacaoPadraoKVT.h"

namespace escrita {

class TImportacaoPadraoYK : public TImportacaoPadraoKVT {
  KVT_CLASS(TImportacaoPadraoYK, TImportacaoPadraoKVT)

public:
  explicit TImportacaoPadraoYK(TComponent* prOwner) : TImportacaoPadraoKVT(prOwner) {}
};

}  // namespace escrita
