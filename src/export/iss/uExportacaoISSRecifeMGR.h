#pragma once
// The fixed-width declarations of services taken of Recife (DSR-e) and of Rio de Janeiro (NFTS-V):
// one text file per company and month with a header (10), a detail (40) per item of each received
// service and a trailer (90) with the number of details and the totals of the services and the
// deductions. Both layouts share the header, the trailer, the query and most of the detail; they
// differ in the document type, the provider's document kind, its municipal registration and phone,
// the activity fields and the city their option leaves out. One detail per item line: the first
// payment of the entry gives the payment date of a withheld ISS, and the entry's deduction is on
// its first item line only, so that the trailer's totals are the entries'.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoISSRecifeMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoISSRecifeMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the layout's query is opened in the manager.
  static TExportacaoISSRecifeMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;

  std::string MontaSQL();
  void PreencheCabecalho();
  void PreencheArquivo();
  void PreencheRodape();

protected:
  // The layout's name (messages), the file's name prefix and the city its option leaves out.
  virtual std::string GetNomeLeiaute() const { return "DSR-e"; }
  virtual std::string GetPrefixoArquivo() const { return "DSR-e"; }
  virtual std::string GetCondicaoCidade() const;
  // Positions 3-4 (document type), 34-63 (document kind, document, municipal registration),
  // 524-534 (phone) and 676-695 (activity) of the detail.
  virtual std::string GetTipoDocumento();
  virtual std::string GetPrestador();
  virtual std::string GetTelefone();
  virtual std::string GetAtividade();
  bool FNaoExpParticipantes = false;

private:
  Currency FVLRTTLSERVICOS, FVLRTTLDEDUCOES;
};

class TExportacaoISSNFTSV_RJMGR : public TExportacaoISSRecifeMGR {
  KVT_CLASS(TExportacaoISSNFTSV_RJMGR, TExportacaoISSRecifeMGR)

public:
  using TExportacaoISSRecifeMGR::TExportacaoISSRecifeMGR;
  static TExportacaoISSNFTSV_RJMGR* CreateMgr(TComponent* prOwner);

protected:
  std::string GetNomeLeiaute() const override { return "NFTSV - RJ"; }
  std::string GetPrefixoArquivo() const override { return "NFTSV-RJ"; }
  std::string GetCondicaoCidade() const override;
  std::string GetTipoDocumento() override;
  std::string GetPrestador() override;
  std::string GetTelefone() override;
  std::string GetAtividade() override;
};

}  // namespace escrita
