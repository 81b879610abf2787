/*
 * Creates the two date edits with the importer as owner and reads the period from them, giving a
 * default TDateTime when an edit is missing.
 */
#include "import/uXMLImportNFe.h"

#include "platform/vcl/uEditData.h"

namespace escrita {

TXMLImportNFe::TXMLImportNFe(TComponent* prOwner)
    : TComponent(prOwner), FEditDataIni(new TEditData(this)), FEditDataFin(new TEditData(this)) {}

TDateTime TXMLImportNFe::GetDataIniPeriodo() const { return FEditDataIni ? FEditDataIni->GetData() : TDateTime(); }

TDateTime TXMLImportNFe::GetDataFimPeriodo() const { return FEditDataFin ? FEditDataFin->GetData() : TDateTime(); }

}  // namespace escrita
