#pragma once
// Frames of the screens that configure the declarations:
// - TfrCadConfiguracaoQuadroPadrao: one quadro of a declaration's quadro table, its classification
//   checked by the classification edit;
// - TfrConsultaConfiguracaoQuadroPadrao / …UF: the listing of a federal or state quadro table,
//   analytic quadros in blue and indented, the quadro kind by its caption;
// and of the state declarations (GIA of each state, DIME), created by class name:
// - TfrCadastro_Configuracao_GIA_Padrao: the header of a configuration plan; a new plan posted
//   without code takes one from the application server, and once written it may copy the formulas
//   of another plan;
// - TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao: the formula fields of a plan's quadros; a
//   new field posted without number takes one from the server; the master user may export the whole
//   configuration as an SQL script.

#include <string>

#include "core/uYKTypes.h"
#include "ui/frames/uApuracao_Empresa_Padrao_YK.h"

namespace escrita {

class TComboBox_YK;
class TConfiguracaoQuadrosPadraoMGR;
class TDAOFactory;
class TEdit_Classificacao_YK;
class TEdit_Codigo_Search_YK;
class TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR;
class TOKA_ESTADOS_TCONFGIAQPADRAOMGR;

class TfrCadConfiguracaoQuadroPadrao : public TfrCadastro_Padrao_KVT {
  KVT_CLASS(TfrCadConfiguracaoQuadroPadrao, TfrCadastro_Padrao_KVT)

public:
  explicit TfrCadConfiguracaoQuadroPadrao(TComponent* prOwner);
  ~TfrCadConfiguracaoQuadroPadrao() override;

  // The quadro manager the screen edits (owned by the frame from then on).
  void SetDAOQuadros(TConfiguracaoQuadrosPadraoMGR* prDao);
  TConfiguracaoQuadrosPadraoMGR* GetDAOQuadros() const { return FDAOQuadros; }
  // The declaration's code types of the quadro-code edit and of the specific-type edit.
  void SetTiposCodigo(TTypeCodeYK prCodigo, TTypeCodeYK prTipo);

  // Checks the classification again (the check of its edit) and answers in prInconsistencia
  // whether it was refused; screens call it before they accept a quadro.
  virtual void SetInconsistenciaClassificacao(bool& prInconsistencia);

  TLabel* lbCODCONFQ = nullptr;
  TEdit_Codigo_Search_YK* edCODCONFQ = nullptr;
  TLabel* lbCLASSIFICACAO = nullptr;
  TEdit_Classificacao_YK* edCLASSIFICACAO = nullptr;
  TLabel* lbTIPO = nullptr;
  TComboBox_YK* cbTIPO = nullptr;
  TLabel* lbCODTIPO = nullptr;
  TEdit_Codigo_Search_YK* edCODTIPO = nullptr;
  TPanel* pnCODTIPO = nullptr;
  TBotaoBarra_KVT* spCODTIPO = nullptr;
  TLabel* lbDESCCONFQ = nullptr;
  TEdit* edDESCCONFQ = nullptr;

protected:
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;

private:
  TConfiguracaoQuadrosPadraoMGR* FDAOQuadros = nullptr;  // owned
};

class TfrConsultaConfiguracaoQuadroPadrao : public TfrConsulta_Padrao_KVT {
  KVT_CLASS(TfrConsultaConfiguracaoQuadroPadrao, TfrConsulta_Padrao_KVT)

public:
  using TfrConsulta_Padrao_KVT::TfrConsulta_Padrao_KVT;
  ~TfrConsultaConfiguracaoQuadroPadrao() override;

  // The federal quadro manager the screen lists (owned by the frame from then on).
  void SetConfiguracaoQuadrosPadraoDBMGR(TConfiguracaoQuadrosPadraoMGR* prDao);
  TConfiguracaoQuadrosPadraoMGR* GetConfiguracaoQuadrosPadraoDBMGR() const { return FConfiguracaoQuadrosPadraoDBMGR; }

  // BDTIPO by its caption; the description indented by as many blanks as BDTIPO.
  std::string GetTextoCelula(TDAOFactory& prDao, const std::string& prCampo) override;
  // Analytic quadros in blue, unless selected.
  TColor GetCorFonteLinha(TDAOFactory& prDao, bool prSelecionada) override;

protected:
  // The framework's creation, then the listing opens.
  void FormCreate(TComponent* prSender) override;
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;
  // Whether prCampo is the description column of the listed table.
  virtual bool ColunaDescricao(const std::string& prCampo);

private:
  TConfiguracaoQuadrosPadraoMGR* FConfiguracaoQuadrosPadraoDBMGR = nullptr;  // owned
};

class TfrConsultaConfiguracaoQuadroPadraoUF : public TfrConsultaConfiguracaoQuadroPadrao {
  KVT_CLASS(TfrConsultaConfiguracaoQuadroPadraoUF, TfrConsultaConfiguracaoQuadroPadrao)

public:
  using TfrConsultaConfiguracaoQuadroPadrao::TfrConsultaConfiguracaoQuadroPadrao;
  ~TfrConsultaConfiguracaoQuadroPadraoUF() override;

  // The state quadro manager and the state number (owned by the frame from then on).
  void SetOKA_ESTADOS_TCONFGIAQPADRAODBMGR(TOKA_ESTADOS_TCONFGIAQPADRAOMGR* prDao, int prUFGia);

protected:
  void FormCreate(TComponent* prSender) override;
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;
  bool ColunaDescricao(const std::string& prCampo) override;

private:
  TOKA_ESTADOS_TCONFGIAQPADRAOMGR* FOKA_ESTADOS_TCONFGIAQPADRAODBMGR = nullptr;  // owned
  int FUFGia = 0;
};

class TfrCadastro_Configuracao_GIA_Padrao : public TfrCadConfiguracaoPadrao {
  KVT_CLASS(TfrCadastro_Configuracao_GIA_Padrao, TfrCadConfiguracaoPadrao)

public:
  explicit TfrCadastro_Configuracao_GIA_Padrao(TComponent* prOwner);
  ~TfrCadastro_Configuracao_GIA_Padrao() override;

  // The configuration table's object the screen edits (owned by the frame from then on).
  void SetGIADAO(TDAOFactory* prDao);
  TDAOFactory* GetGIADAO() const { return FGIADAO; }

  // Before the row is posted: a new plan without code (0) takes its code from the server, written
  // into the key column and shown in edCODCONF.
  virtual void BeforePostPadraoGIA(TDAOFactory& prDataSet);
  // After the row was written: a new plan copies the formulas of the plan to copy (when given).
  virtual void AfterApplyUpdates();
  bool Inserindo() const { return FINSERINDO; }

  TLabel* lbCODIMP = nullptr;
  TEdit_Codigo_Search_KVT* edCODIMP = nullptr;
  TPanel* pnImposto = nullptr;
  TBotaoBarra_KVT* spConsultaImposto = nullptr;

protected:
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;

  std::string FNomeCampo;
  bool FINSERINDO = false;

private:
  TDAOFactory* FGIADAO = nullptr;  // owned
};

class TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao : public TfrCadastro_Padrao_KVT {
  KVT_CLASS(TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao, TfrCadastro_Padrao_KVT)

public:
  explicit TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao(TComponent* prOwner);
  ~TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao() override;

  // The formula manager the screen edits (owned by the frame from then on).
  void SetGIAQFDAO(TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR* prDao);
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR* GetGIAQFDAO() const { return FGIAQFDAO; }
  // The tables behind the configuration and quadro edits, as the program names them (the script
  // exports their rows).
  void SetTabelaConfiguracao(const std::string& prTabela) { FTabelaConfiguracao = prTabela; }
  void SetTabelaQuadros(const std::string& prTabela) { FTabelaQuadros = prTabela; }

  // Before the row is posted: a new field without number (0) takes its number from the server.
  virtual void BeforePostPadraoFormulaGIA(TDAOFactory& prDataSet);
  // " where BDCODCONF = " and the configuration code.
  virtual std::string GetWhereConfiguracao();
  // The configuration script under the data folder's "Temp": "ConfiguracaoGIA.sql"; the first one
  // also as "ConfiguracaoGIA_Antes.sql", later ones compared with it in
  // "ConfiguracaoGIA_Comparacao.sql" (the earlier script's lines the new one no longer has).
  void ExportaScriptConfiguracoes();
  // The folder the script is written to.
  static std::string PastaExportacao();

  // The full consultation is enabled with a configuration code above 0.
  void edCODCONFExit();
  // The export buttons are shown to the master user with a configuration code above 0.
  void edCODQUADROExit();
  void spConsultaConfCompletaClick();
  void spExportacaoClick();

  TLabel* lbCODCONF = nullptr;
  TEdit_Codigo_Search_KVT* edCODCONF = nullptr;
  TPanel* pncodigo = nullptr;
  TLabel* lbCODQUADRO = nullptr;
  TEdit_Codigo_Search_YK* edCODQUADRO = nullptr;
  TPanel* pnClassificacao = nullptr;
  TPanel* pnQuadros = nullptr;
  TLabel* lbNUMCAMPO = nullptr;
  TEdit_Codigo_Search_YK* edNUMCAMPO = nullptr;
  TBotaoBarra_KVT* spConsultaConfCompleta = nullptr;
  TBotaoBarra_KVT* spExportacao = nullptr;
  TPanel* spSeparaExportacao = nullptr;

protected:
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;

  std::string FNomeCampo;

private:
  TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR* FGIAQFDAO = nullptr;  // owned
  std::string FTabelaConfiguracao;
  std::string FTabelaQuadros;
};

}  // namespace escrita
