#pragma once
// Importer of NF-e XML files. The entry header managers it owns take the range of the period locks
// of a checking run from its date edits.

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TEditData;

class TXMLImportNFe : public TComponent, public IPeriodoImportacao {
  KVT_CLASS(TXMLImportNFe, TComponent)

public:
  explicit TXMLImportNFe(TComponent* prOwner);

  // First and last date of the import (owned by the importer).
  TEditData* FEditDataIni = nullptr;
  TEditData* FEditDataFin = nullptr;

  TDateTime GetDataIniPeriodo() const override;
  TDateTime GetDataFimPeriodo() const override;
};

}  // namespace escrita
