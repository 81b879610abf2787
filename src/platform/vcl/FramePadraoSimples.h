#pragma once
// The framework's simple frame: a frame that carries the list of objects its screen works with
// (managers of registries, lists), handed to the screens it opens.

#include <vector>

#include "platform/vcl/Forms.h"

namespace escrita {

class TfrPadraoSimples_KVT : public TFrame {
  KVT_CLASS(TfrPadraoSimples_KVT, TFrame)

public:
  using TFrame::TFrame;

  // The objects of the frame (not owned), in the order they were added.
  std::vector<TComponent*>& ListaObj() { return FListaObj; }
  const std::vector<TComponent*>& ListaObj() const { return FListaObj; }

private:
  std::vector<TComponent*> FListaObj;
};

}  // namespace escrita
