#pragma once
// Owner of a manager that runs over a period: the importers whose date edits give the range of the
// period locks loaded at the start of a checking run.

#include "platform/rtl/DateTime.h"

namespace escrita {

class IPeriodoImportacao {
public:
  virtual ~IPeriodoImportacao() = default;
  virtual TDateTime GetDataIniPeriodo() const = 0;
  virtual TDateTime GetDataFimPeriodo() const = 0;
};

}  // namespace escrita
