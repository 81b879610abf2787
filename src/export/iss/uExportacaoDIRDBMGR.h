#pragma once
// The DIR declaration of services taken: for the company routed here, one XML lot of the month with
// one Dir per item line of its received service entries, the withholdings spread by each item's
// share of the note; the lot number typed on the screen goes into the file and its name.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoDIRMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoDIRMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "TBSQL", "TSQL")
  static TExportacaoDIRMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  int GetCodTipoISS() override { return 18; }
  void Exportar(TObjExpMunicipal& prObj) override;

  // The item lines of the month FRefAtu of company FEmpAtu, as the file object reads them.
  std::string GetSQLDados() const;

private:
  // One message per received entry of the month the lot leaves out (note value 0, participant,
  // its city, state or country, the service's city or its country not found).
  void AvisaDocumentosFora();
};

}  // namespace escrita
