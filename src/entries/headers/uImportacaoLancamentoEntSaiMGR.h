#pragma once
// The common part of the standard-layout imports of incoming and outgoing goods entries, as far as
// the entry-data managers it owns look at it: whether the file being imported is the module's own
// fixed-field standard layout (the managers then read codes such as the complementary information
// from the company's registries by code).

#include "platform/rtl/Component.h"

namespace escrita {

class TImportacaoLancamentoEntSaiMGR : public TComponent {
  KVT_CLASS(TImportacaoLancamentoEntSaiMGR, TComponent)

public:
  using TComponent::TComponent;

  bool GetImpPadraoKVT() const { return FImpPadraoKVT; }
  void SetImpPadraoKVT(bool prValor) { FImpPadraoKVT = prValor; }

private:
  bool FImpPadraoKVT = false;
};

}  // namespace escrita
