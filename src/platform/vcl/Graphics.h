#pragma once
// Headless drawing types handed to the grid hooks: the cell rectangle, the canvas a cell is drawn
// on (its colours and font style, which a hook may change) and the collection item of a column.

#include <string>

#include "platform/rtl/SysUtils.h"

namespace escrita {

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// Colours as 0xBBGGRR, as the platform.
using TColor = int;
constexpr TColor clWindow = 0xFFFFFF;
constexpr TColor clWindowText = 0x000000;
constexpr TColor clBlue = 0xFF0000;

class TCanvas : public TObject {
public:
  TColor BrushColor = clWindow;
  TColor FontColor = clWindowText;
  bool FontBold = false;
};

// An item of a collection (the columns of a grid).
class TCollectionItem : public TObject {
public:
  int Index = 0;
};

}  // namespace escrita
