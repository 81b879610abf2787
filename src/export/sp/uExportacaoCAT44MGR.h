#pragma once
// The CAT 44 statement of São Paulo: the lines of a company's statement (OKA_EMP_TCAT44, typed on a
// host screen) and their export through the framework's export generator, whose record layout is the
// generator's own configuration. This manager builds the generator's three datasets of the selected
// companies and the period: the header of each company (registration, number of lines, purpose,
// stock date), the detail lines and the footer of each company with lines (balance, ICMS due and to
// pay, instalments); the header and the footer follow the company of the current detail line.

#include <functional>
#include <memory>
#include <string>

#include "export/uIntegracao_Padrao_ICMS_MGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDataSource;
class TSQLMGR;

class TOKA_EMP_TCAT44 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCAT44, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(PERIODO)
  KVT_COLUNA_INTEGER(CODTIPMERC)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_FLOAT(QTD)
  KVT_COLUNA_FLOAT(VALOR)
  KVT_COLUNA_FLOAT(TOTAL)
  KVT_COLUNA_FLOAT(ALQICMS)
  KVT_COLUNA_FLOAT(IVAST)
  KVT_COLUNA_FLOAT(PRECO)
  KVT_COLUNA_FLOAT(IMPDEV)
};

class TOKA_EMP_TCAT44MGR : public TOKA_EMP_TCAT44 {
  KVT_CLASS(TOKA_EMP_TCAT44MGR, TOKA_EMP_TCAT44)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCAT44)
  // "tbOKA_EMP_TCAT44" on the editing (prCad) or query module; line numbers are the screen's.
  static TOKA_EMP_TCAT44MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The company's lines with the product's description and unit and the merchandise type's
  // description, by company and period.
  void getConsulta(int prCodEmp);
  // Whether the company is of São Paulo (its city's state in its current registration). The dataset
  // afterwards holds that one column: reload the lines with getConsulta.
  bool getPodeGerarCAT44(int prCodEmp);
};

// The framework's export generator as this export drives it: components that take a dataset, and
// the generator, which walks the detail dataset (calling the link after each move so that the
// header and the footer follow the detail's company) and writes the file.
class TComponenteGeradorCAT44 : public TComponent {
  KVT_CLASS(TComponenteGeradorCAT44, TComponent)

public:
  using TComponent::TComponent;
  virtual void SetDataSet(TSQLMGR* prDataSet) = 0;
};

class TGeradorExportacaoCAT44 : public TComponent {
  KVT_CLASS(TGeradorExportacaoCAT44, TComponent)

public:
  using TComponent::TComponent;
  virtual void SetDados(TSQLMGR* prDetalhe, TDataSource* prFonteDetalhe, TComponenteGeradorCAT44* prHeader,
                        TComponenteGeradorCAT44* prFooter, const std::string& prNomeArquivo,
                        std::function<void()> prAoMoverDetalhe) = 0;
  // Writes the file; true when it was written.
  virtual bool Exportar() = 0;
  // The generator found its destination directory invalid (and said so itself).
  virtual bool DiretorioInvalido() const = 0;
};

class TExportacaoCAT44MGR : public TIntegracao_Padrao_ICMS_MGR {
  KVT_CLASS(TExportacaoCAT44MGR, TIntegracao_Padrao_ICMS_MGR)

public:
  using TIntegracao_Padrao_ICMS_MGR::TIntegracao_Padrao_ICMS_MGR;
  ~TExportacaoCAT44MGR() override;
  // ("dmKVTConsulta", "tbTExporta", "TSQL").
  static TExportacaoCAT44MGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // The host screen's generator components (handed).
  void SetGroupHeader(TComponenteGeradorCAT44* p) { FGroupHeader = p; }
  void SetHeader(TComponenteGeradorCAT44* p) { FHeader = p; }
  void SetFooter(TComponenteGeradorCAT44* p) { FFooter = p; }
  void SetMasterDetail(TGeradorExportacaoCAT44* p) { FMasterDetail = p; }
  void setPeriodo(int prPeriodo) { FPeriodo = prPeriodo; }
  void setDataEstoque(TDateTime prData) { FDataEstoque = prData; }
  void setFinalidade(int prFinalidade) { FFinalidade = prFinalidade; }
  void setParcelasICMS(int prParcelas) { FParcelasICMS = prParcelas; }
  // Amounts typed on the screen ("1.234,56"); an empty text counts as 0, another that is not an
  // amount raises EConvertError.
  void setSALTOT(const std::string& prValor) { FSALTOT = Valor(prValor); }
  void setICMSDevido(const std::string& prValor) { FICMSDevido = Valor(prValor); }
  void setICMSRecolher(const std::string& prValor) { FICMSRecolher = Valor(prValor); }

  // Opens the host form "TfrExportacaoCAT44" with this manager.
  void show(TComponent* prSender);
  // The whole export: the datasets, their links, the generator; the closing message.
  void Execute() override;

  const std::string& GetMensagem() const { return FMensagem; }

private:
  static Currency Valor(const std::string& prTexto);
  // Positions the header and the footer on the company of the current detail line.
  void SincronizaVinculados();

  TComponenteGeradorCAT44* FGroupHeader = nullptr;  // handed
  TComponenteGeradorCAT44* FHeader = nullptr;       // handed
  TComponenteGeradorCAT44* FFooter = nullptr;       // handed
  TGeradorExportacaoCAT44* FMasterDetail = nullptr;  // handed
  // The run's datasets and the data source over the detail (freed at the end of every run).
  TSQLMGR* FDSHeader = nullptr;
  TSQLMGR* FDSDetail = nullptr;
  TSQLMGR* FDSFooter = nullptr;
  TDataSource* FDSDetailDataSource = nullptr;
  int FPeriodo = 0;
  TDateTime FDataEstoque;
  int FFinalidade = 0;
  int FParcelasICMS = 0;
  Currency FSALTOT, FICMSDevido, FICMSRecolher;
  std::string FMensagem;
};

}  // namespace escrita
