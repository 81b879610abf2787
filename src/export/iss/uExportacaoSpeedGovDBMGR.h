#pragma once
// The SpeedGov declaration of services: for the company routed here, one XML file of the month with
// one Nota per item line of its service entries that are not cancelled (of the kinds the entry-type
// combo chooses), optionally without the providers of the company's own city.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoSpeedGovMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoSpeedGovMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "TBSQL", "TSQL")
  static TExportacaoSpeedGovMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  int GetCodTipoISS() override { return 61; }
  void Exportar(TObjExpMunicipal& prObj) override;

  // The item lines of the month FRefAtu of company FEmpAtu, as the file object reads them.
  std::string GetSQLDados() const;

  // Leave out the providers registered in the company's own city (the screen's box).
  bool FNaoExpParticipantesCidade = false;
};

}  // namespace escrita
