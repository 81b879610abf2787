#pragma once
// Frames of the screens that configure a state declaration (GIA of each state, DIME), created by
// class name:
// - TfrCadastro_Configuracao_GIA_Padrao: the header of a configuration plan; a new plan posted
//   without code takes one from the application server, and once written it may copy the formulas
//   of another plan;
// - TfrCadastro_Configuracao_Quadro_Formula_GIA_Padrao: the formula fields of a plan's quadros; a
//   new field posted without number takes one from the server; the master user may export the whole
//   configuration as an SQL script.

#include <string>

#include "ui/frames/uApuracao_Empresa_Padrao_YK.h"

namespace escrita {

class TDAOFactory;
class TEdit_Codigo_Search_YK;
class TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR;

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
