#pragma once
// The DECLAN-RJ, the annual declaration of Rio de Janeiro: for each selected company, the formulas of
// the screen's configuration evaluated month by month and summed per item (quadro 2 also month by
// month, with the values of the company's branches in Rio de Janeiro when it is the main
// establishment), the item accounting values of the base year by CFOP digit and the values by
// municipality of Rio de Janeiro; then one file "Declan_" + company in four digits + "_" + base
// year + ".dcl" of 360-character lines (header 0001, registers 0100 to 0500, trailer 9999). In
// report mode no file is written and the values fill the report datasets.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "export/uExportacao_padrao_Formulas_DBMGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TParserYK;
class TSQLMGR;
class TTextoSQL;

// The declarant's yes/no options of the screen.
enum TOpcaoDeclan {
  odDecRetificadora,
  odDecBaixaInsc,
  odEstabPrincOuUnico,
  odEstabUnicoNacional,
  odApMovOPMerc,
  odPraticOPNaoRegistradas,
  odIndComerProd,
  odGerDistEnergiaEletrica,
  odProdAgropecuarios,
  odContribAutEstabDispensado,
  odContribAutICMSDevido,
  odQtdOpcoes
};

class TExportacaoDECLANDBMGR : public TExportacao_padrao_Formulas_DBMGR {
  KVT_CLASS(TExportacaoDECLANDBMGR, TExportacao_padrao_Formulas_DBMGR)

public:
  using TExportacao_padrao_Formulas_DBMGR::TExportacao_padrao_Formulas_DBMGR;
  ~TExportacaoDECLANDBMGR() override;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "")
  static TExportacaoDECLANDBMGR* CreateMgr(TComponent* prOwner);
  // The base's, then no controls, datasets, queries nor engine.
  bool Inicializa() override;

  // The screen's controls (handed, forgotten when freed).
  void SetCODCONFDECLANRJ(TEdit_Codigo_Search_KVT* prEdit);
  void SetAnoBase(TEdit_Date_Padrao_KVT* prEdit);
  void SetCbRegimeEnq(TComboBox* prCombo);
  void SetDtDataEncerramento(TEdit_Date_Padrao_KVT* prEdit);
  void SetOpcao(TOpcaoDeclan prOpcao, TCheckBox* prCaixa);
  void SetIsRelatorio(bool prValor) { FIsRelatorio = prValor; }
  bool GetIsRelatorio() const { return FIsRelatorio; }
  // The report flag into the base (no closing message).
  void SetaRelatorio() { SetRelatorio(FIsRelatorio); }

  // The report datasets (0200 by CFOP digit of entries and exits, their totals), from the queries
  // SetDadosIniciais filled.
  void CriaCdsRelatorio();
  void PreencheDataSetRel();

  TClientDataSet* GetDataSetDados() const { return FDataSetDados; }
  TClientDataSet* GetDataSetVlrRecBruta() const { return FDataSetVlrRecBruta; }
  TClientDataSet* GetDataSet0200() const { return FDataSet0200; }
  TClientDataSet* GetDataSet0200SAI() const { return FDataSet0200SAI; }
  TClientDataSet* GetDataSet0200TotalEnt() const { return FDataSet0200TotalEnt; }
  TClientDataSet* GetDataSet0200TotalSai() const { return FDataSet0200TotalSai; }
  TSQLMGR* GetVLRCFOPENTSAIDAO() const { return FVLRCFOPENTSAIDAO; }
  TSQLMGR* GetVLR0400ENTSAIDAO() const { return FVLR0400ENTSAIDAO; }
  // The year's value of branch prFilial of main establishment prMatriz (0 when not listed).
  Currency GetValorFilial(int prMatriz, int prFilial) const;

  void OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere);

  // The lines of company prCodEmp's file (the company must be the base's current selection row).
  std::vector<std::string> LinhasArquivo(int prCodEmp);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  bool GetMessage() override { return !FIsRelatorio; }
  void SetDadosIniciais() override;
  void SetExportaEmpresaReferenciaAtual() override;
  void ExecutaDepois() override;

private:
  bool Opcao(TOpcaoDeclan prOpcao) const;
  int Regime() const;
  int AnoBase() const;
  Currency Avalia(const std::string& prFormula, int prEmp, const std::string& prCondicao);
  std::string ExportaHeader();
  std::string ExportaReg0100(int prCodEmp);
  // The register 0100 data of the companies of prCondicao (over E.BDCODEMP): the company with its
  // city's code and its accountant, the first responsible partner.
  void Carrega0100(const TTextoSQL& prCondicao);
  std::string ExportaReg0200(int prCodEmp);
  void ExportaReg0300(int prCodEmp, std::vector<std::string>& prLinhas);
  void ExportaReg0400(int prCodEmp, std::vector<std::string>& prLinhas);
  void ExportaReg0500(int prCodEmp, std::vector<std::string>& prLinhas);
  std::string ExportaReg9999(int prQtdLinhas);
  // An amount of the file: its centavos in prTamanho digits; a negative one is written without its
  // sign and reported.
  std::string Valor(Currency prValor, size_t prTamanho, int prCodEmp, const std::string& prOnde);
  std::string Linha(int prNumero);

  TEdit_Codigo_Search_KVT* FCODCONFDECLANRJ = nullptr;  // handed
  TEdit_Date_Padrao_KVT* FAnoBase = nullptr;            // handed
  TComboBox* FCbRegimeEnq = nullptr;                    // handed
  TEdit_Date_Padrao_KVT* FDtDataEncerramento = nullptr; // handed
  TCheckBox* FOpcoes[odQtdOpcoes] = {};                 // handed
  bool FIsRelatorio = false;
  TParserYK* FParser = nullptr;                         // owned
  TClientDataSet* FDataSetDados = nullptr;              // owned
  TClientDataSet* FDataSetVlrRecBruta = nullptr;        // owned
  TClientDataSet* FDataSet0200 = nullptr;               // owned
  TClientDataSet* FDataSet0200SAI = nullptr;            // owned
  TClientDataSet* FDataSet0200TotalEnt = nullptr;       // owned
  TClientDataSet* FDataSet0200TotalSai = nullptr;       // owned
  TSQLMGR* FVLRCFOPENTSAIDAO = nullptr;                 // owned
  TSQLMGR* FTTLVLRCFOPENTSAIDAO = nullptr;              // owned
  TSQLMGR* FVLR0400ENTSAIDAO = nullptr;                 // owned
  std::string FWhereEmp;
  int FAno = 0;
  // Branch list: per main establishment its branches in Rio de Janeiro and their year's values.
  std::map<int, std::vector<std::pair<int, Currency>>> FMatrizFilial;
  // The register 0100 data of each company read (column name -> text), loaded once per run.
  std::map<int, std::map<std::string, std::string>> FDados0100;
  bool FDados0100Lidos = false;
  Currency FTTLVlrTrailler;
  int FNumeroLinha = 0;
};

}  // namespace escrita
