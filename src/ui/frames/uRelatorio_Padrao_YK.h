#pragma once
// Report screens of the module.
// - TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK: one or several companies; the templates come from the
//   module's report library; a click on a report line opens the entry behind it.
// - TfrRelatorio_Empresa_Padrao_DataIniFim_YK: with a date range; exported files are named after
//   the company and the period and split by company; nothing is printed before the company and the
//   dates pass the company-and-period check.

#include <string>
#include <vector>

#include "core/uUtil_YK.h"
#include "platform/kvt/controles/Relatorio_Multi_Empresa_Padrao_KVT.h"

namespace escrita {

class TEdit_Date_Padrao_KVT;
class TLabel;
class TPanel;

class TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK : public TfrRelatorio_Multi_Empresa_Padrao_KVT {
  KVT_CLASS(TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK, TfrRelatorio_Multi_Empresa_Padrao_KVT)
  using TfrRelatorio_Multi_Empresa_Padrao_KVT::TfrRelatorio_Multi_Empresa_Padrao_KVT;

  // The base's, then the tool buttons return to their initial state.
  void edCODEMPEnter() override;
  // The caption with every "/" and "\" replaced by "_".
  std::string GetNomeRelatorio() override;
  // "_" + the report's name.
  std::string GetQuebraSufixo() override;
  // Opens the entry of the clicked report line (GetTelaLancamento).
  virtual void RelatorioClick(const std::vector<TParNomeValor>& prDados);

protected:
  // The base's, then the report library becomes the module's.
  void FormCreate(TComponent* prSender) override;
};

class TfrRelatorio_Empresa_Padrao_DataIniFim_YK : public TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK {
  KVT_CLASS(TfrRelatorio_Empresa_Padrao_DataIniFim_YK, TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK)

public:
  explicit TfrRelatorio_Empresa_Padrao_DataIniFim_YK(TComponent* prOwner);

  // "_" + the date of the edit in compact form (ddmmyyyy, or mmyyyy for a reference edit); empty
  // when the edit is disabled, hidden or holds no date.
  std::string getData(const TEdit_Date_Padrao_KVT* prEdit) const;
  // Exports of these reports are split by company.
  virtual bool GetDivideArquivo() { return true; }
  // "_" + the report's name + the two date parts.
  std::string GetQuebraSufixo() override;
  // The company selection and the dates pass the company-and-period check (ValidaEmpRef).
  virtual bool PodeImprimir();
  // When printing may go on: the export file is "E" + the company code in six digits + "_" (or
  // "EMPRESAS_" without a company) + the report's name + the two date parts, split as
  // GetDivideArquivo says; then the base's preview.
  void spPreviaImpressaoClick() override;

  TLabel* lbDataIni = nullptr;
  TEdit_Date_Padrao_KVT* edDataIni = nullptr;
  TLabel* lbDataFim = nullptr;
  TEdit_Date_Padrao_KVT* edDataFim = nullptr;
  // "Parâmetros de impressão": the options of the subclasses.
  TPanel* gbParametros = nullptr;
};

}  // namespace escrita
