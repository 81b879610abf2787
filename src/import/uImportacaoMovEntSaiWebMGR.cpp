/*
 * Gives the period interface the first and last date held in two edits that this component creates
 * and owns; a missing edit yields a default date.
 */
#include "import/uImportacaoMovEntSaiWebMGR.h"

#include "platform/vcl/uEditData.h"

namespace escrita {

TImportacaoMovEntSaiWebMGR::TImportacaoMovEntSaiWebMGR(TComponent* prOwner)
    : TComponent(prOwner), FEditDataIni(new TEditData(this)), FEditDataFin(new TEditData(this)) {}

TDateTime TImportacaoMovEntSaiWebMGR::GetDataIniPeriodo() const {
  return FEditDataIni ? FEditDataIni->GetData() : TDateTime();
}

TDateTime TImportacaoMovEntSaiWebMGR::GetDataFimPeriodo() const {
  return FEditDataFin ? FEditDataFin->GetData() : TDateTime();
}

}  // namespace escrita
