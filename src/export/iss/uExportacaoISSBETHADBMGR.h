#pragma once
// The Betha declaration: fixed-width records "0" to "5" (block header, declarant, note, item, bank
// account service, material), one file per company, month and direction (BETHA_P for the services
// provided, BETHA_T for those taken).

#include <string>
#include <vector>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoISSBETHAMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoISSBETHAMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the company's query is opened in the manager.
  static TExportacaoISSBETHAMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;

  // The rows of the month of FEmpAtu: one per material of an item, one for an item without.
  std::string SetSQL();
  std::string SetIdentificador_0();
  std::string SetIdentificador_1();
  std::string SetIdentificador_2();
  std::string SetIdentificador_3();
  std::string SetIdentificador_4();
  std::string SetIdentificador_5();
  // The amount's digits in cents, zero-filled to prTam; a negative amount refuses the month's files.
  std::string GetValor(const char* prCampo, int prTam);

private:
  // One message per entry of the month the joins leave out (participant or its city, the entry's
  // city, an item without municipal activity).
  void AvisaDocumentosFora();
  int FCodCidEmp = 0;
  std::string FCNPJPrefeitura;
  std::string FRecusa;
};

}  // namespace escrita
