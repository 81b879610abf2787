#pragma once
// A date edit of the importers' screens: dd/mm/yyyy text, GetData answers the date (0 when the
// text is not a date).

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Mask.h"

namespace escrita {

class TEditData : public TMaskEdit {
  KVT_CLASS(TEditData, TMaskEdit)

public:
  explicit TEditData(TComponent* prOwner);

  TDateTime GetData() const;
  // Date 0 empties the edit.
  void SetData(TDateTime prData);
};

}  // namespace escrita
