#pragma once
// TImportacao_Empresa_DataIniFim_MGR: base of the text-file importers of one company and a date
// range. It holds the company, the start and end dates and the file of the run; its Execute loads
// the file into the line reader (FSLArquivo), and PeriodoArquivado tells whether the range touches
// a period archived for the company. Descendants override Execute (calling the inherited one
// first), CriaDAONodos and ChamaProcessoTreeView.

#include <string>
#include <vector>

#include "platform/kvt/PeriodoImportacao.h"
#include "platform/kvt/dao/Importacao_Padrao_MGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

// The finding of an import asked for a period that ends before it starts (nothing is imported).
std::string MensagemPeriodoInvertido(TDateTime prDataIni, TDateTime prDataFim);

class TImportacao_Empresa_DataIniFim_MGR : public TImportacao_Padrao_MGR, public IPeriodoImportacao {
  KVT_CLASS(TImportacao_Empresa_DataIniFim_MGR, TImportacao_Padrao_MGR)

public:
  using TImportacao_Padrao_MGR::TImportacao_Padrao_MGR;
  // A process object without a table ("dmKVTConsulta", "TBSQL", "TSQL", post mode 0).
  explicit TImportacao_Empresa_DataIniFim_MGR(TComponent* prOwner)
      : TImportacao_Padrao_MGR(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "") {}

  // The company, the period (inclusive) and the file of the run.
  void SetCodEmp(int prCodEmp) { FCodEmp = prCodEmp; }
  int GetCodEmp() const { return FCodEmp; }
  void SetDataIni(TDateTime prData) { FDataIni = prData; }
  void SetDataFim(TDateTime prData) { FDataFim = prData; }
  TDateTime GetDataIni() const { return FDataIni; }
  TDateTime GetDataFim() const { return FDataFim; }
  void SetArquivo(const std::string& prArquivo) { FArquivo.FFileList = {prArquivo}; }
  std::string GetArquivo() const { return FArquivo.FFileList.empty() ? std::string() : FArquivo.FFileList[0]; }

  TDateTime GetDataIniPeriodo() const override { return FDataIni; }
  TDateTime GetDataFimPeriodo() const override { return FDataFim; }

  // The framework's start of a run, then the file's lines loaded into FSLArquivo. A file that
  // cannot be read raises with its name.
  void Execute() override;
  // True when the period is archived for the company; the run's findings then say so.
  bool PeriodoArquivado();
  // True when the period ends before it starts; the run's findings then say so.
  bool PeriodoInvertido();
  // Opens the review of the run (nothing in the base).
  virtual void ChamaProcessoTreeView() {}
  // The run's status frame answers that the user asked to stop.
  bool Cancelado();

protected:
  int FCodEmp = 0;
  TDateTime FDataIni, FDataFim;
};

}  // namespace escrita
