#pragma once
// The XML declarations written by the ISS file object: the DIR lot of services taken
// (EnviarLoteDirEnvio, one Dir per item line) and the DMS-Te lot (declaracoes/lote, one
// servicoTomado per entry, or the no-movement marker).

#include <string>

#include "export/iss/uExportacaoISS.h"

namespace escrita {

class TExportacaoDIR : public TExportacaoISS {
  KVT_CLASS(TExportacaoDIR, TExportacaoISS)

public:
  using TExportacaoISS::TExportacaoISS;

  int NumeroLote = 0;
  // The namespace of the lot's elements: ESCRITA_ISS_DIR_NAMESPACE when set and not empty.
  static std::string NamespaceDIR();
  // Builds and saves the lot; 0 when saved. Status "OK" or "ERRO"; an exception sets "ERRO" and
  // is raised again.
  int Exportar() override;
  // The digits of the row's service-list item, its last four read as a number ("7.02" -> "702").
  std::string ItemListaServico();
  static std::string ItemListaServico(const std::string& prCodigo);

protected:
  // yyyymmdd of today, the company CNPJ, the lot in ten digits, "dir.xml".
  std::string fRetornaNomeArquivo() override;
  void pCarregaEstrutura(TClientDataSet& prDados) override;

private:
  void addInconsistencia(const std::string& prMsg);
  std::string FVersaoDIR;
};

class TExportacaoDMSTe : public TExportacaoISS {
  KVT_CLASS(TExportacaoDMSTe, TExportacaoISS)

public:
  using TExportacaoISS::TExportacaoISS;

  int NumeroLote = 0;
  int CodEmp = 0;
  std::string NomeEmp;
  std::string InscMunicipal;
  std::string Competencia;  // YYYYMM
  int Exportar() override;
  // The company name as it goes into the file name: only characters a file name can hold (no path
  // separator, no control or reserved character; a name of dots only becomes "_").
  static std::string NomeParaArquivo(const std::string& prNome);

protected:
  // <company, six digits>_<name>_<YYYYMM>_<lot>.xml
  std::string fRetornaNomeArquivo() override;
  void pCarregaEstrutura(TClientDataSet& prDados) override;

private:
  std::string FVersaoDMSTe;
};

}  // namespace escrita
