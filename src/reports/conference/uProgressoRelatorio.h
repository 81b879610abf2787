#pragma once
// The progress frame of a report builder's run: opened with its caption and a bar of 100 steps, and
// finalised and freed on every exit of the run (the holder's pointer left empty).

#include <string>

#include "platform/kvt/StatusProcesso.h"

namespace escrita {

class TProgressoRelatorio {
public:
  TProgressoRelatorio(TfrStatusProcesso*& prFrame, TComponent* prOwner, const std::string& prTitulo) : F(prFrame) {
    F = TfrStatusProcesso::createStatusProcess(prOwner, tspSingleProgressCancel);
    F->setProcessCaption(prTitulo);
    F->setPrimaryMaxProgress(100);
  }
  ~TProgressoRelatorio() {
    if (F) F->Finalize();
    delete F;
    F = nullptr;
  }
  TProgressoRelatorio(const TProgressoRelatorio&) = delete;
  TProgressoRelatorio& operator=(const TProgressoRelatorio&) = delete;

private:
  TfrStatusProcesso*& F;
};

}  // namespace escrita
