#pragma once
// The NFTS file of São Paulo, the notes of services taken: one fixed-width text file per company and
// month with a header (1), a detail line (4) per item of each received service and a trailer (9) with
// the number of details and the totals of the services and the deductions. The providers established
// in São Paulo are left out unless the screen's box says to keep them.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoISSSaoPauloMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoISSSaoPauloMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the layout's query is opened in the manager.
  static TExportacaoISSSaoPauloMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;

  std::string MontaSQL();
  void PreencheCabecalho();
  void PreencheArquivo();
  void PreencheRodape();
  // The service code of the file: the digits of an activity code below "9000" as text, else
  // nothing; zero-filled to 5 (17.01 -> 01701, 9001 -> 00000).
  static std::string GetCodigoServico(const std::string& prAtividade);

private:
  bool FNaoExpParticipantesSaoPaulo = false;
  Currency FVlrTotalSer, FVlrTotalDed;
};

}  // namespace escrita
