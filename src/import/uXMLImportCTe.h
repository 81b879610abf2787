#pragma once
// Importer of CT-e XML files. The entry header managers it owns recognise it by its class when they
// choose the range of the period locks of a capture-service run.

#include "platform/rtl/Component.h"

namespace escrita {

class TXMLImportCTe : public TComponent {
  KVT_CLASS(TXMLImportCTe, TComponent)

public:
  explicit TXMLImportCTe(TComponent* prOwner) : TComponent(prOwner) {}
};

}  // namespace escrita
