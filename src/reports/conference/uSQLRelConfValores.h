#pragma once
// TSQLRelConfValores: what every value-conference report builder shares. The host hands it its
// filter controls (companies, period, which movement kinds), calls Execute and reads the datasets
// the builder filled: the companies that have movement in the result (the master of the report)
// and, in each builder, its detail and totals datasets.

#include <string>

namespace escrita {

class TCheckBox_Padrao_KVT;
class TClientDataSet;
class TComboBox;
class TComponent;
class TDAOFactory;
class TDataSource;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TEmpresasMGR;
class TfrStatusProcesso;
class TStringListSQL;

class TSQLRelConfValores {
public:
  explicit TSQLRelConfValores(TComponent* prOwner);
  virtual ~TSQLRelConfValores();
  TSQLRelConfValores(const TSQLRelConfValores&) = delete;
  TSQLRelConfValores& operator=(const TSQLRelConfValores&) = delete;

  // Empty here; every builder runs it first.
  virtual void Execute();

  // The period condition that follows a date column: between 'mm/dd/yyyy' and 'mm/dd/yyyy'.
  std::string GetDataStr() const;
  // The company condition on prAlias + "BDCODEMP" (prAlias with its dot, "AUX."); empty when no
  // company is selected (no restriction).
  std::string GetWhereEmpresa(const std::string& prAlias) const;
  // The company condition of the master company list.
  virtual std::string GetWhereEmpresaCabecalho(const std::string& prAlias);
  // A new empty master list and the company query opened in DaoEmpresa (its first row).
  virtual void GravaCodigosEmpresa();
  // Adds the current company of DaoEmpresa to the master list when prDao holds a row of it.
  bool GravaEmpresa(TDAOFactory* prDao);
  // Each finished statement; nothing is kept.
  void GravaArquivoMicro(const std::string& /*prStr*/) {}

  TClientDataSet* GetClientDataSetEmpresa() const { return FClientDataSetEmpresa; }
  TEmpresasMGR* GetDaoEmpresa() const { return FDaoEmpresa; }
  TDataSource* GetDataSourceEmpRef() const { return FDataSourceEmpRef; }
  TEdit_Codigo_Search_KVT* GetEditCodEmp() const { return FEditCodEmp; }
  TEdit_Date_Padrao_KVT* GetDataIni() const { return FDataIni; }
  TEdit_Date_Padrao_KVT* GetDataFim() const { return FDataFim; }
  TCheckBox_Padrao_KVT* GetEntrada() const { return FEntrada; }
  TCheckBox_Padrao_KVT* GetSaida() const { return FSaida; }
  TCheckBox_Padrao_KVT* GetServico() const { return FServico; }
  TCheckBox_Padrao_KVT* GetReducaoZ() const { return FReducaoZ; }
  TCheckBox_Padrao_KVT* GetDemaisDoc() const { return FDemaisDoc; }
  TComboBox* GetTipLan() const { return FTipLan; }
  TCheckBox_Padrao_KVT* GetOperacoesImobiliarias() const { return FOperacoesImobiliarias; }

  // The three below become the builder's (freed with it); the controls stay the host's.
  void SetClientDataSetEmpresa(TClientDataSet* prValor) { FClientDataSetEmpresa = prValor; }
  void SetDaoEmpresa(TEmpresasMGR* prValor) { FDaoEmpresa = prValor; }
  void SetDataSourceEmpRef(TDataSource* prValor) { FDataSourceEmpRef = prValor; }
  void SetEditCodEmp(TEdit_Codigo_Search_KVT* prValor) { FEditCodEmp = prValor; }
  void SetDataIni(TEdit_Date_Padrao_KVT* prValor) { FDataIni = prValor; }
  void SetDataFim(TEdit_Date_Padrao_KVT* prValor) { FDataFim = prValor; }
  void SetEntrada(TCheckBox_Padrao_KVT* prValor) { FEntrada = prValor; }
  void SetSaida(TCheckBox_Padrao_KVT* prValor) { FSaida = prValor; }
  void SetServico(TCheckBox_Padrao_KVT* prValor) { FServico = prValor; }
  void SetReducaoZ(TCheckBox_Padrao_KVT* prValor) { FReducaoZ = prValor; }
  void SetDemaisDoc(TCheckBox_Padrao_KVT* prValor) { FDemaisDoc = prValor; }
  void SetTipLan(TComboBox* prValor) { FTipLan = prValor; }
  void SetOperacoesImobiliarias(TCheckBox_Padrao_KVT* prValor) { FOperacoesImobiliarias = prValor; }

protected:
  // A check box of the host: checked (an absent box counts as unchecked).
  static bool Marcado(const TCheckBox_Padrao_KVT* prCaixa);
  // The item index of TipLan: 0 every service, 1 issued, 2 received (absent: 0).
  int IndiceTipLan() const;

  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TCheckBox_Padrao_KVT* FServico = nullptr;
  TCheckBox_Padrao_KVT* FEntrada = nullptr;
  TComboBox* FTipLan = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  TCheckBox_Padrao_KVT* FReducaoZ = nullptr;
  TCheckBox_Padrao_KVT* FSaida = nullptr;
  TCheckBox_Padrao_KVT* FDemaisDoc = nullptr;
  TClientDataSet* FClientDataSetEmpresa = nullptr;
  TEmpresasMGR* FDaoEmpresa = nullptr;
  TDataSource* FDataSourceEmpRef = nullptr;
  TCheckBox_Padrao_KVT* FOperacoesImobiliarias = nullptr;
  TStringListSQL* FLista = nullptr;
  TfrStatusProcesso* FStatusProgresso = nullptr;
  TComponent* FOwner = nullptr;
};

}  // namespace escrita
