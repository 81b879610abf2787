#pragma once
// The XML declarations written by the ISS file object: the DIR lot of services taken
// (EnviarLoteDirEnvio, one Dir per item line), the DMS-Te lot (declaracoes/lote, one servicoTomado
// per entry, or the no-movement marker), the RPS lot a caller fills, and the SpeedGov declaration
// (Declaracao/Notas).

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

// The lot of provisional service receipts (EnviarLoteRpsEnvio, one Rps per row of a caller's
// dataset): the receipt, its values, the service, the provider's identification and the taker with
// address and contact. The lot's elements lie in no namespace (LoteRps undeclares the root's).
class TExportacaoRPS : public TExportacaoISS {
  KVT_CLASS(TExportacaoRPS, TExportacaoISS)

public:
  using TExportacaoISS::TExportacaoISS;

  int NumeroLote = 0;
  std::string InscMunicipal;
  // The namespace declared on the root: ESCRITA_ISS_RPS_NAMESPACE when set and not empty.
  static std::string NamespaceRPS();
  // Builds and saves the lot; 0 when saved or when there is no row (status "ERRO" then, and the
  // company's CNPJ in the problems, no file).
  int Exportar() override;

protected:
  // yyyymmdd of today, the company CNPJ, the lot in ten digits, "rps.xml".
  std::string fRetornaNomeArquivo() override;
  void pCarregaEstrutura(TClientDataSet& prDados) override;

private:
  void addInconsistencia(const std::string& prMsg);
  std::string FVersaoRps;
};

// The SpeedGov declaration: Declaracao/Notas, one Nota per item line (document, provider, place,
// activity, values).
class TExportacaoSpeedGov : public TExportacaoISS {
  KVT_CLASS(TExportacaoSpeedGov, TExportacaoISS)

public:
  using TExportacaoISS::TExportacaoISS;

  std::string Competencia;  // YYYYMM
  int CodEmp = 0;
  int Exportar() override;
  // "4" abroad (a country other than BRASIL, or none), "5" a person (11 digits), else by the
  // federal regime: "1" normal (2), "3" MEI (3), "2" the others.
  static std::string TipoPrestador(const std::string& prPais, const std::string& prDocumento, const std::string& prRegime);

protected:
  // SpeedGov_<company>_<YYYYMM>.xml
  std::string fRetornaNomeArquivo() override;
  void pCarregaEstrutura(TClientDataSet& prDados) override;
};

}  // namespace escrita
