#pragma once
// The DEISS declaration: one comma-separated text file per company and month, a header with the
// company and its accountant, a note record per service document issued or received, an item record
// per service line, and a trailer with counts and totals of issued and received documents.

#include <memory>
#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TContadorMGR;
class TEscritorioMGR;

class TExportacaoDEISSMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoDEISSMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;
  ~TExportacaoDEISSMGR() override;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the entries query is opened in the manager.
  static TExportacaoDEISSMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  void Exportar(TObjExpMunicipal& prObj) override;

  void GetRegistroH(TDAOFactory& prDAOEmpresa);
  void GetRegistroN();
  void GetRegistroI();
  void GetRegistroT();
  // The option that computes the ISS from the activity's rate is ticked.
  bool GetCheckVlrISSAtvm() const { return GetCheckMarcado(FCheckVlrISSAtvmObj); }
  // The statement of the month's service items of FEmpAtu, by company, key and item.
  std::string GetSQLItens();

protected:
  void CriaDAOAuxiliares() override;
  std::string GetNameFile(TDAOFactory& prDAOEmpresa) override;

private:
  void Zera();

  std::unique_ptr<TContadorMGR> FDAOContador;
  std::unique_ptr<TEscritorioMGR> FDAOEscritorio;
  int FQtdNotas = 0, FQtdNotas_E = 0, FQtdNotas_R = 0;
  Currency FVlrNotas_E, FVlrNotas_R, FVlrISS_E, FVlrISS_R, FVlrImposto_E;
  bool FUsouISSRet = false;
};

}  // namespace escrita
