/*
 * Holds a date as masked text: unreadable text is read as the empty date, which is written as
 * empty text.
 */
#include "platform/vcl/uEditData.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

TEditData::TEditData(TComponent* prOwner) : TMaskEdit(prOwner) { SetEditMask("99/99/9999;1;_"); }

TDateTime TEditData::GetData() const { return StrToDateDef(Trim(Text()), TDateTime()); }

void TEditData::SetData(TDateTime prData) { SetText(prData.IsEmpty() ? std::string() : DateToStr(prData)); }

}  // namespace escrita
