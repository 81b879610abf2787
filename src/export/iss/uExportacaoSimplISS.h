#pragma once
// The SimplISS declaration: one pipe-separated text file per company and month, a "1" header for
// the company's issued entries and one for its received ones, each followed by a "2" line per
// service item (the document, the values, the participant and the place of service).

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoSimplISSMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoSimplISSMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the layout's query is opened in the manager.
  static TExportacaoSimplISSMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;
  void SetNaoExpParticipantesBlumenau(bool prValor) { FNaoExpParticipantesBlumenau = prValor; }

  // The items of the month of FEmpAtu, by kind, date, entry and item.
  std::string MontaSql();
  void PreencheArquivo();

  // The value's own text with "," made "."; empty "0"; ".00" appended when it has no decimals
  // (10 -> 10.00, 10.5 -> 10.5).
  static std::string FormataValor(const std::string& prTexto);
  // "1" a valid CPF, "2" a valid CNPJ, "3" anything else.
  static std::string GetTipoCNPJ_CPF(const std::string& prDocumento);

private:
  std::string Campo(const char* prColuna, bool prRemoveSinais = true);
  std::string Valor(const char* prColuna);
  bool FNaoExpParticipantesBlumenau = false;
};

}  // namespace escrita
