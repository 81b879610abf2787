#pragma once
// TSQLRelImpostos: the taxes report. Per company and reference month, the postings the assessment
// worksheets generated on-line (ICMS from the worksheet of the company's state declaration, IPI,
// IR/CSLL, PIS/COFINS) beside the postings of the federal payment slips' provisions and payments;
// the selected companies with their states are the master of both.

#include <string>

#include "reports/conference/uSQLRelConfValores.h"

namespace escrita {

class TSQLMGR;

class TSQLRelImpostos : public TSQLRelConfValores {
public:
  explicit TSQLRelImpostos(TComponent* prOwner);
  ~TSQLRelImpostos() override;

  // Fills the company list, the guides and the assessments. Refused (Exception, before any
  // statement) without a company selected.
  void Execute() override;
  std::string GetSQLGuias() const;
  std::string GetSQLApuracoes();
  // The ICMS blocks, one per selected company, each over its own company and the worksheet of its
  // state (walks the company list).
  std::string GetICMSApuracoes();
  // The selected companies with their state.
  std::string GetSQLEmpresas() const;
  // The worksheet table suffix of a state: "DIMESC", "GIA" + the state where it has its GIA, else
  // "ICMSSPED".
  static std::string TabelaICMS(const std::string& prUF);

  void SetEmpresa(TEdit_Codigo_Search_KVT* p) { FEmpresa = p; SetEditCodEmp(p); }
  void SetOwner(TComponent* p) { FOwnerImp = p; }
  // A manager handed in replaces the builder's one (which its owner frees) and is freed by the builder.
  void SetDaoDados(TSQLMGR* p) { FDaoDados = p; }
  void SetDaoGuias(TSQLMGR* p) { FDaoGuias = p; }
  void SetDaoApuracoes(TSQLMGR* p) { FDaoApuracoes = p; }
  TSQLMGR* GetDaoDados() const { return FDaoDados; }
  TSQLMGR* GetDaoGuias() const { return FDaoGuias; }
  TSQLMGR* GetDaoApuracoes() const { return FDaoApuracoes; }
  // A data source over prDataSet (the company list), the master of the guides and assessments.
  void SetDataSource(TComponent* prDataSet);

private:
  std::string Bloco(const std::string& prImposto, const std::string& prTabela, const std::string& prVinculo,
                    const std::string& prCondEmpresa, bool prPisCofins) const;
  std::string Referencias() const;

  TComponent* FOwnerImp = nullptr;
  TSQLMGR* FDaoDados = nullptr;
  TSQLMGR* FDaoGuias = nullptr;
  TSQLMGR* FDaoApuracoes = nullptr;
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
};

}  // namespace escrita
