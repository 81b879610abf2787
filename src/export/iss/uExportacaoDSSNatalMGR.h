#pragma once
// The DSS of Natal: the services a company took in a month, in a fixed-width text file of one-letter
// records: A (header), C (the company and its accountant), per service item an E (the provider), a B
// (its legal basis, when it has one) and an O (the document), then Z with the counts. The file is
// named by the company's municipal registration and the month's name and year. Issued services have
// no place in the DSS: they are left out, with one message per company and month.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoDSSNatalMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoDSSNatalMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the layout's query is opened in the manager.
  static TExportacaoDSSNatalMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;
  bool Inicializa() override;

  // The received service items of the month of FEmpAtu, by date, entry and item.
  std::string MontaSql();
  // The records of one file from the open query (none: the file without movement).
  void PreencheArquivo();
  // <folder>/<prNomeExportacao>.<prExtensao>
  std::string GetNomeArquivoNatal(const std::string& prNomeExportacao, const std::string& prExtensao) const;
  // The postcode in "99999-999": five digits alone get "000"; anything else "00000-000".
  static std::string GetCEP(const std::string& prCEP);

private:
  void Zera();
  std::string FTipoDDS, FTipoServico, FEstrangeiro, FRetido, FCMC, FMov, FCepEmp, FCepTer, FImovelEmp, FImovelTer;
  int FNumSeq = 0, FSequencialRecibo = 0, FQtdTtlReg = 0, FQtdContrib = 0, FQtdCGCTer = 0, FQtdBaseLegal = 0,
      FQtdDocRecebido = 0;
};

}  // namespace escrita
