#pragma once
// The Belo Horizonte ISS declaration: one pipe-separated text file per company and month, a header
// H, a line E per item of an issued service entry, a line R per item of a received one and a line D
// per declared deduction (once per entry, after the entry's first E line); or, with the
// deductions-only option, H and the deductions alone.

#include <memory>
#include <string>

#include "core/uYKTypes.h"
#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TOKA_BASE_TTABSERIEBHISSMGR;
class TOKA_EMP_TMOVSERDEDISSMGR;


class TExportacaoBHISSMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoBHISSMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;
  ~TExportacaoBHISSMGR() override;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the main query is opened in the manager.
  static TExportacaoBHISSMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  void Exportar(TObjExpMunicipal& prObj) override;

  bool GetCheckBHISSSomenteDeducao() const { return GetCheckMarcado(FCheckBHISSSomenteDeducaoObj); }
  std::string GetSQLRegistroD();
  std::string GetSQLPrincipal();
  // The series code of the file: 1 to 999 plus 28, else the series table's code, else by the model.
  int GetSerieDoc(const std::string& prSerie, const std::string& prModelo, const std::string& prTpLan);
  static int GetSeriePorModelo(const std::string& prModelo, const std::string& prTpLan);
  // The 13 participant fields of the columns with suffix prComplemento, each followed by "|".
  void SetParticipante(TDAOFactory& prDados, const std::string& prComplemento, TTipoLancExp_BHISS prTipoLanc,
                       std::string& prSTR);
  void GetRegistroH();
  void GetRegistroE();
  void GetRegistroR();
  void GetRegistroD(TDAOFactory& prDeducoes);

protected:
  void CriaDAOAuxiliares() override;
  std::string GetNameFile(TDAOFactory& prDAOEmpresa) override;

private:
  std::unique_ptr<TOKA_BASE_TTABSERIEBHISSMGR> FDAOSerie_BHISS;
  std::unique_ptr<TOKA_EMP_TMOVSERDEDISSMGR> FDAOMovSerDedISS;
};

}  // namespace escrita
