#pragma once
// Headless status bar (panels with a width and a text), tool button (down or raised) and image
// (the name of the resource it shows).

#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

namespace escrita {

struct TStatusPanel {
  int Width = 50;
  std::string Text;
};

class TStatusBar : public TWinControl {
  KVT_CLASS(TStatusBar, TWinControl)
  using TWinControl::TWinControl;

  std::vector<TStatusPanel>& Panels() { return FPanels; }
  TStatusPanel& AddPanel() { return FPanels.emplace_back(); }

private:
  std::vector<TStatusPanel> FPanels;
};

class TToolButton : public TControl {
  KVT_CLASS(TToolButton, TControl)
  using TControl::TControl;

  bool Down() const { return FDown; }
  void SetDown(bool prValue) { FDown = prValue; }

private:
  bool FDown = false;
};

class TImage : public TControl {
  KVT_CLASS(TImage, TControl)
  using TControl::TControl;

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool prValue) { FTransparent = prValue; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool prValue) { FAutoSize = prValue; }
  // The resource of the image library shown ("" for none).
  const std::string& Imagem() const { return FImagem; }
  void LoadFromResourceName(const std::string& prNome) { FImagem = prNome; }

private:
  bool FTransparent = false;
  bool FAutoSize = false;
  std::string FImagem;
};

}  // namespace escrita
