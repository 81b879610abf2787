#pragma once
// The DMS-Te declaration of services: for the company routed here, one XML lot of the month with
// one servicoTomado per service entry of the chosen kinds (provider, document, totals over its
// items), or the no-movement marker; the lot number typed on the screen goes into the file and its
// name.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoDMSTeMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoDMSTeMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "TBSQL", "TSQL")
  static TExportacaoDMSTeMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  int GetCodTipoISS() override { return 60; }
  void Exportar(TObjExpMunicipal& prObj) override;

  // "(0)" issued only, "(1)" taken only, "(0,1)" both, by the entry-type combo.
  std::string GetListaTipoLanc() const;
  // The entries of the month FRefAtu of company FEmpAtu, as the file object reads them.
  std::string GetSQLDados() const;
};

}  // namespace escrita
