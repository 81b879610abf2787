#pragma once
// Headless panel: a container of controls with a caption.

#include <string>

#include "platform/vcl/Controls.h"

namespace escrita {

class TPanel : public TWinControl {
  KVT_CLASS(TPanel, TWinControl)
  using TWinControl::TWinControl;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& prValue) { FCaption = prValue; }

private:
  std::string FCaption;
};

}  // namespace escrita
