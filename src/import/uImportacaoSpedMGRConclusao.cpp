// Completion steps of the SPED importer's unattended runs over the session rows loaded back into
// their managers.

#include "import/uImportacaoSpedMGR.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

void TImportacaoSpedMGR::AjustaDataFimTanque(TDAOFactory& prTanques) {
  prTanques.SetIndexFieldNamesProperty("BDCODEMP;BDNUMERO");
  for (prTanques.First(); !prTanques.Eof(); prTanques.Next()) {
    const TField& wEmp = prTanques.FN("BDCODEMP");
    const TField& wUsado = prTanques.FN("BDQTDUSADO");
    if (wEmp.IsNull() || wEmp.AsInteger() != FCodEmp || wUsado.IsNull() || wUsado.AsInteger() != 1) continue;
    if (prTanques.FN("BDDTFIMUSO").IsNull()) continue;
    prTanques.Edit();
    prTanques.FN("BDDTFIMUSO").Clear();
    prTanques.Post();
  }
  prTanques.SetIndexFieldNamesProperty("");
}

}  // namespace escrita
