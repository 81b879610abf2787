#pragma once
// Import of NF-e and CT-e by access key through the portal pages. The entry header managers it owns
// take the range of the period locks of a checking run from its date edits.

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TEditData;

class TImportacaoMovEntSaiWebMGR : public TComponent, public IPeriodoImportacao {
  KVT_CLASS(TImportacaoMovEntSaiWebMGR, TComponent)

public:
  explicit TImportacaoMovEntSaiWebMGR(TComponent* prOwner);

  // First and last date of the import (owned by the importer).
  TEditData* FEditDataIni = nullptr;
  TEditData* FEditDataFin = nullptr;

  TDateTime GetDataIniPeriodo() const override;
  TDateTime GetDataFimPeriodo() const override;
};

}  // namespace escrita
