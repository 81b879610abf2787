#pragma once
// The Bauhaus ISS file ("MeuISS"): per company and month a fixed-width text file of 97 characters a
// record, a detail "d" per item line of each service entry (the company, the month, the day, the
// document, the note's value, its type, the item's activity, the participant and whether the item has
// no ISS) and a trailer "f" with the sum of the note values of the details.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoBauhausMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoBauhausMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the layout's query is opened in the manager.
  static TExportacaoBauhausMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;

  std::string MontaSql();
  // The details of every row from the current one, then the trailer.
  void PreencheArquivo();
  // "#.00" filled on the left with zeros to 13 (0.5 -> 0000000000.50).
  static std::string GetValor13(Currency prValor);
};

}  // namespace escrita
