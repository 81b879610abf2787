#pragma once
// TDaoAgregadoSped: the options of one company's EFD ICMS/IPI run and the data sets its block
// writers read. The block container creates it; the driver loads the company row, the cities and the
// entries and exits of the period; the block writers load the rest through its loading operations.
// Also the holders of the document data sets (TDaoLan, TDaoPar, TDaoPro).

#include <string>
#include <vector>

#include "export/sped_fiscal/uContextoExportacaoSped.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOBlocoK;
class TCidadeMGR;
class TEmpresasMGR;
class TOKA_INT_TSPEDICMSMGR;
class TStringList;
class TStringListSQL;
class TTextoSQL;
class TUnidadeMedidaMGR;

// The documents' product lines.
class TDaoPro : public TDAOFactory {
  KVT_CLASS(TDaoPro, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;
  TDAOFactory* FSource = nullptr;  // owned (component child) when set
};

class TDaoPar : public TDAOFactory {
  KVT_CLASS(TDaoPar, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;
  TDAOFactory* FSource = nullptr;  // owned (component child) when set
};

// The entries or the exits of the period, one row per item line, the rows of one document together;
// with the detail datasets the blocks load beside it (owned: each is a component child).
class TDaoLan : public TDAOFactory {
  KVT_CLASS(TDaoLan, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;

  TDaoPro* DAOPro() const { return FDAOPro; }
  void SetDAOPro(TDaoPro* prDao) { FDAOPro = prDao; }
  TDaoPar* DaoPar() const { return FDaoPar; }
  void SetDaoPar(TDaoPar* prDao) { FDaoPar = prDao; }
  TDAOFactory* DaoVlTran() const { return FDaoVlTran; }
  void SetDaoVlTran(TDAOFactory* prDao) { FDaoVlTran = prDao; }
  TDAOFactory* DaoC590() const { return FDaoC590; }
  void SetDaoC590(TDAOFactory* prDao) { FDaoC590 = prDao; }
  TDAOFactory* DaoD590Ent() const { return FDaoD590Ent; }
  void SetDaoD590Ent(TDAOFactory* prDao) { FDaoD590Ent = prDao; }
  TDAOFactory* DaoD530Sai() const { return FDaoD530Sai; }
  void SetDaoD530Sai(TDAOFactory* prDao) { FDaoD530Sai = prDao; }
  TDAOFactory* DaoD600() const { return FDAOD600; }
  void SetDaoD600(TDAOFactory* prDao) { FDAOD600 = prDao; }
  TDAOFactory* DaoD610() const { return FDAOD610; }
  void SetDaoD610(TDAOFactory* prDao) { FDAOD610 = prDao; }

private:
  TDaoPro* FDAOPro = nullptr;
  TDaoPar* FDaoPar = nullptr;
  TDAOFactory* FDaoVlTran = nullptr;
  TDAOFactory* FDaoC590 = nullptr;
  TDAOFactory* FDaoD530Sai = nullptr;
  TDAOFactory* FDaoD590Ent = nullptr;
  TDAOFactory* FDAOD600 = nullptr;
  TDAOFactory* FDAOD610 = nullptr;
  TDAOFactory* FSource = nullptr;
};

// The cash-register readings of a block run (C400 or D350 family), one row per reading and item
// summary group (or per ECF document item under profile A), with the readings' totals by rate.
class TDaoC400MRC : public TDAOFactory {
  KVT_CLASS(TDaoC400MRC, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  bool Inicializa() override;
  int CountReg() const { return FCountReg; }
  void SetCountReg(int prCount) { FCountReg = prCount; }
  TDAOFactory* FDaoAliq = nullptr;  // the totals by rate (ICMS and ISS parts); owned (component child)

private:
  int FCountReg = 0;
};

class TDaoAgregadoSped : public TComponent {
  KVT_CLASS(TDaoAgregadoSped, TComponent)

public:
  // The run's options (item indexes of the purpose, assessment-period and inventory-reason combos),
  // the period, the inventory date (0 when none), the company being exported and the run's context.
  TDaoAgregadoSped(TComponent* AOwner, int prFinalidade, int prPeriodoApuracao, int prMotivoInventario,
                   TDateTime prDataIni, TDateTime prDataFim, TDateTime prDataInv, int prCodEmp,
                   TContextoExportacaoSped prContexto = ceNormal);
  ~TDaoAgregadoSped() override;

  // Opens the company row as of the end date (SP_CONSULTAEMPRESAS_SIS) in GetDAOEmpresa and reads
  // the profile, the activity, the IPI configuration, C490 generation and the account plans.
  void SetDAOEmpresa();
  TEmpresasMGR* GetDAOEmpresa() const { return FDAOEmpresa; }
  // The company code of the company row when it is loaded, else the run's.
  int CodEmpEmpresa() const;

  // Every city with its state, read whole once.
  void SetDAOCidade();
  // "9999999" abroad (prex, or a city of state "EX"), the city's IBGE code, or "" for a city that
  // is not in the city table.
  std::string GetCidadeIBGE(int prcodcid, bool prex);

  // The company's products with their unit (every product link of the company, its unit's
  // abbreviation and description; a link without unit has them empty) and the whole unit registry,
  // read once per company run.
  void SetDaoProRef();
  TDAOFactory* GetDAOPROREF() const { return FDAOPROREF; }
  TUnidadeMedidaMGR* GetDAOUNIMED() const { return FDAOUNIMED; }
  // The unit abbreviation (trimmed) of the company's product prCodProd (its code as text), empty when
  // the product has no link or its link no unit; loads the products on first use.
  std::string GetUnidadeProduto(const std::string& prCodProd);
  // Positions the unit registry on the unit of that abbreviation (the lowest code when several share
  // it; trailing blanks of the stored abbreviation do not count) and answers whether there is one;
  // loads the registry on first use.
  bool LocalizaUnidade(const std::string& prApelido);

  // The entries of the period, one row per item line (an entry without item lines is not read),
  // the rows of a document together; the models whose registers come from elsewhere left out.
  void SetDAOLancamentoEntrada();
  // The exits of the period (an exit without item lines gives one row); frees the entries and the
  // other per-pass data sets first.
  void SetDAOLancamentoSaida();
  TDaoLan* GetDAOLan() const { return FDAOLan; }
  // The entries (or exits) of the period of the given models only, as the loaders above read them
  // (the utility documents of the C500 walk); the documents held are replaced, nothing else is freed.
  void SetDAOLancamentoModelos(bool prSaida, const std::vector<int>& prModelos);
  // The stored C590 rows of the period's entries (exits), ordered by company, key, item line and
  // total, with the document's C500 FCP amounts, model, year and the item line's observation; kept
  // on the documents' data set (GetDAOLan()->DaoC590()).
  void SetDaoC590Entrada();
  void SetDaoC590Saida();
  // The product lines of the period's utility documents (models 06, 28, 29, 66) of the entries (or
  // exits), with the product's exit code, the conversion factor's unit, the CST text, the item
  // line's observation and, for exits, the item's class, revenue indicator and return mark; ordered
  // by company, key, item line and line; kept on the documents' data set (DAOPro()). The product's
  // own unit is GetUnidadeProduto's (as for the two loaders below and the readings' items).
  void SetDaoProdutosC500(bool prSaida);
  // The product lines of the period's exits of the given models, with the product's exit code and
  // the CST text, ordered by company, key, item line and line; owned by the documents' data
  // set (null without it).
  TDAOFactory* NovoDaoProdutosSaida(const std::vector<int>& prModelos);
  // The statement of the last document data set opened.
  const std::string& GetSQL() const { return FSQL; }

  // The company's cash-register readings of the period for the block C run (machines of any type
  // but passenger tickets) or, when GetBlocoD(), for the block D run (passenger tickets only): under
  // profile A in block C one row per ECF document item, else one row per item summary group with the
  // reading's analytic totals; readings without a machine row are read by neither run.
  void SetDaoC400MRC();
  TDaoC400MRC* GetDAOMRC() const { return FDAOMRC; }
  // The number of readings the run reads.
  int GetQtdChaveMRC();

  // The general-purpose query of block 0: frees the one held and places a new empty SQL manager
  // there (owned by the aggregate), for the step that asks.
  TDAOFactory* NovoDAOGER();
  TDAOFactory* GetDAOGER() const { return FDAOGER; }

  // Frees the per-pass data sets (the documents and the blocks' own) and, with prFreeTotal, also the
  // company, the cities and the registry data sets.
  void SetDestroyDaoLan(bool prFreeTotal);

  // "Empresa " + code + " - " when more than one company is exported, else empty: every message
  // heading of the export begins with it.
  std::string fInconsistenciaEmpresa() const;

  TContextoExportacaoSped GetContexto() const { return FContexto; }
  int GetCodEmp() const { return FCodEmp; }
  int GetCodPlanoPadrao() const { return FCodPlanoPadrao; }
  int GetCodPlanoCC() const { return FCodPlanoCC; }
  int GetFinalidade() const { return FFinalidade; }
  // SPED profile: 0 A, 1 B, 2 C.
  int GetPerfil() const { return FPerfil; }
  int GetPeriodoApuracao() const { return FPeriodoApuracao; }
  int GetAtividade() const { return FAtividade; }
  int GetconfIpi() const { return FconfIpi; }
  int GetMotivoInventario() const { return FMotivoInventario; }
  TDateTime GetDataInventario() const { return FDataInventario; }
  TDateTime GetDataIni() const { return FDataIni; }
  TDateTime GetDataFim() const { return FDataFim; }
  bool GetGerarC490aPartirDoC425() const { return FGerarC490aPartirDoC425; }

  int GetQuantEmp() const { return FQuantEmp; }
  void SetQuantEmp(int prQuantEmp) { FQuantEmp = prQuantEmp; }
  // The export configuration of the company (handed, not owned).
  TOKA_INT_TSPEDICMSMGR* GetConfExpSped() const { return FConfExpSped; }
  void SetConfExpSped(TOKA_INT_TSPEDICMSMGR* prConf) { FConfExpSped = prConf; }
  // The parameters ask for the D695 form of the telecom exits (models 21 and 22).
  bool GetRegD695() const;
  // The cash-register loader works for block D (set by the driver around the D350 family).
  bool GetBlocoD() const { return FBlocoD; }
  void SetBlocoD(bool prBlocoD) { FBlocoD = prBlocoD; }

  // ---- assessments of block E, CIAP of block G, inventory of block H -----------------------------
  // The own ICMS assessment of the period: the generated worksheet's E110 values in item order
  // (GetDAOICMS) and, only when there are values, the adjustments (E111, with their process data
  // E112 and documents E113 by company and adjustment order), the declaratory values E115 and the
  // obligations E116. Without worksheet the E111 and E116 rows of the reference are only counted
  // (GetQtdE111SemApuracao, GetQtdE116SemApuracao), for the block's message.
  void SetDaoICMS();
  TDAOFactory* GetDAOICMS() const { return FDAOICMS; }
  TDAOFactory* GetDaoE111() const { return FDaoE111; }
  TDAOFactory* GetDaoE112() const { return FDaoE112; }
  TDAOFactory* GetDaoE113() const { return FDaoE113; }
  TDAOFactory* GetDaoE115() const { return FDaoE115; }
  TDAOFactory* GetDaoE116() const { return FDaoE116; }
  int GetQtdE111SemApuracao() const { return FQtdE111SemApuracao; }
  int GetQtdE116SemApuracao() const { return FQtdE116SemApuracao; }
  // The ICMS-ST assessment per state: the states (worksheet values of the ST quadro, or a substitute
  // registration) by reference and abbreviation, their values, adjustments (E220, with E230 and E240)
  // and obligations (E250).
  void SetDaoICMSST();
  TDAOFactory* GetDAOICMSST() const { return FDAOICMSST; }
  TDAOFactory* GetDaoE210() const { return FDaoE210; }
  TDAOFactory* GetDaoE220() const { return FDaoE220; }
  TDAOFactory* GetDaoE230() const { return FDaoE230; }
  TDAOFactory* GetDaoE240() const { return FDaoE240; }
  TDAOFactory* GetDaoE250() const { return FDaoE250; }
  // The rate-differential and poverty-fund assessment per state: states by state code, values,
  // adjustments (E311, with E312 and E313) and obligations (E316).
  void SetDaoICMSDifAliq();
  TDAOFactory* GetDaoE300() const { return FDaoICMSDifAliq; }
  TDAOFactory* GetDaoE310() const { return FDaoE310; }
  TDAOFactory* GetDaoE311() const { return FDaoE311; }
  TDAOFactory* GetDaoE312() const { return FDaoE312; }
  TDAOFactory* GetDaoE313() const { return FDaoE313; }
  TDAOFactory* GetDaoE316() const { return FDaoE316; }
  // The CIAP of the period: the worksheet values by field, the assets' movements, their other
  // credits, the documents linked to the assets and those documents' items.
  void SetDaoCIAP();
  TDAOFactory* GetDAOBlocoG() const { return FDAOBlocoG; }
  TDAOFactory* GetDAOG125() const { return FDAOG125; }
  TDAOFactory* GetDAOG126() const { return FDAOG126; }
  TDAOFactory* GetDAOG130() const { return FDAOG130; }
  TDAOFactory* GetDAOG140() const { return FDAOG140; }
  // The inventory rows of the options' date and of the listed inventories (entries of the export's
  // inventory list, see TListaDadosInventario), by reference and key, with each row's date and motive.
  void SetDaoMovInv(TStringList* prListaInventario);
  TDAOFactory* GetDAOMovInv() const { return FDAOMovInv; }
  // The telecom documents (D500 family, uDaoAgregadoSpedD500.cpp), kept on the documents' data set:
  // the billed terminals of the period's exits with the service type's export code, by company, key
  // and order (DaoD530Sai); the stored D590 rows of the period's entries with their CST text, by
  // company, key, item line and total (DaoD590Ent).
  void SetDaoD530Sai();
  void SetDaoD590Entrada();
  // The product lines of the period's telecom exits (models 21 and 22) with the product's exit code,
  // the item classification (the line's, else the document's D500 row) and revenue type,
  // and the CST text (the line's, else the item line's), ordered by company, key, item line and line;
  // owned by the documents' data set (null without it).
  TDAOFactory* NovoDaoProdutosD510();
  // The rows by rate of the period's telecom exits (models 21 and 22), ordered by company, key, item
  // line and rate from the highest; owned by the documents' data set (null without it).
  TDAOFactory* NovoDaoAliquotasD590Sai();
  // The consolidated telecom exits (models 21 and 22) of the period. Consolidated (D695 form): one
  // row per model and series with the smallest and largest number and the first and last emission
  // date (GetDAOD600), and the analytic rows of OKA_SP_SPED_D696 in model and series order
  // (GetDAOD610). Per group (D600 form): the rows of OKA_SP_SPED_D600 and OKA_SP_SPED_D610.
  void SetDaoD600(bool prConsolidado);
  // The exports of the period (1100: the export rows by export date, with the country's federal
  // code), the exit documents of one export (1105; linked to an exit entry or typed on the row) and
  // the documents of goods bought for export under one of them (1110; likewise, with the
  // participant's data for the file's participant-code mode). Each loader frees its previous set.
  void SetDaoMovEXP();
  void SetDaoMovEXPNFSAI(int prChave);
  void SetDaoMovEXPINDIRETA(int prChave, int prOrdem);
  // Block 1's card operations and documents used (uDaoAgregadoSpedBloco1.cpp). 1600: the card totals
  // of the period's references summed by reference and participant, with the participant's data for
  // the file's participant-code mode; 1601 (references from 202201): the rows as stored. Each takes
  // the general-purpose slot (GetDAOGER), freeing what it held, and returns it opened.
  TDAOFactory* GetDao1600();
  TDAOFactory* GetDao1601();
  // The exits of the period with a talon, by talon key, with the talon's authorisation and the device
  // type's export code (GetDAODocUtiliz); FreeDaoDocUtiliz frees it.
  void SetDaoDocUtiliz();
  TDAOFactory* GetDAODocUtiliz() const { return FDAODocUtiliz; }
  void FreeDaoDocUtiliz();
  // Block 1's credit control, ST reimbursement and added value (uDaoAgregadoSpedBloco1.cpp): the
  // transferable-credit rows of the period's references summed by key and adjustment code (GetDao1200)
  // with every use of the company by key and order (GetDao1210); the 1250 sums of the period by field
  // (one row or none); the 1255 sums by motive; the 1400 values added of the period (a December
  // period under the configuration's accumulate option: the year's sums by municipality and item),
  // with the product's exit code, the state item code and the municipality's IBGE code (a city not in
  // the city table drops the row).
  void SetDao1200();
  void SetDao1250();
  void SetDao1255();
  void SetDao1400();
  TDAOFactory* GetDao1200() const { return FDAO1200; }
  TDAOFactory* GetDao1210() const { return FDAO1210; }
  TDAOFactory* GetDao1250() const { return FDAO1250; }
  TDAOFactory* GetDao1255() const { return FDAO1255; }
  TDAOFactory* GetDao1400() const { return FDAO1400; }
  // The fuel movement of the period (uDaoAgregadoSpedBloco1.cpp): 1300 per product and day
  // (GetDao1300), 1310 per product, day and tank, 1320 per nozzle's sales row, each in the order of
  // its link to the one above; the pumps with sales in the period (1350) with their seals (1360) and
  // their nozzles in use in the period (1370).
  void SetDaoCombustiveis();
  TDAOFactory* GetDao1300() const { return FDAOCombustivel; }
  TDAOFactory* GetDao1310() const { return FDao1310; }
  TDAOFactory* GetDao1320() const { return FDao1320; }
  TDAOFactory* GetDao1350() const { return FDao1350; }
  TDAOFactory* GetDao1360() const { return FDao1360; }
  TDAOFactory* GetDao1370() const { return FDao1370; }
  // The fiscal-incentive sub-assessments (1960, 1970 with 1975, 1980) of the reference of the period's
  // start only: per sub-assessment (1975 also per import rate) the stored values pivoted into one
  // column per field (G1_01.., G3_01.., G4_01..), in sub-assessment (and rate) order.
  void SetDaoIncentFiscais();
  TDAOFactory* GetDao1960() const { return FDao1960; }
  TDAOFactory* GetDao1970() const { return FDao1970; }
  TDAOFactory* GetDao1975() const { return FDao1975; }
  TDAOFactory* GetDao1980() const { return FDao1980; }
  TDAOFactory* GetDAOMovEXP() const { return FDAOMovEXP; }
  TDAOFactory* GetDAOMovEXPNFSAI() const { return FDAOMovEXPNFSAI; }
  TDAOFactory* GetDAOMovEXPINDIRETA() const { return FDAOMovEXPINDIRETA; }
  TDAOFactory* GetDAOD600() const { return FDAOD600; }
  // Block K: the holder of its data sets, created on first use and loaded for the company and
  // period of the aggregate.
  void SetDaoBlocoK();
  TDAOBlocoK* GetDAOBlocoK() const { return FDAOBlocoK; }
  TDAOFactory* GetDAOD610() const { return FDAOD610; }

protected:
  TContextoExportacaoSped FContexto = ceNormal;
  int FCodEmp = 0;
  int FCodPlanoPadrao = 0;
  int FCodPlanoCC = 0;
  int FFinalidade = 0;
  int FPerfil = 0;
  int FPeriodoApuracao = 0;
  int FAtividade = 0;
  int FconfIpi = 0;
  int FMotivoInventario = 0;
  TDateTime FDataInventario;
  TDateTime FDataIni;
  TDateTime FDataFim;
  bool FGerarC490aPartirDoC425 = false;
  int FQuantEmp = 0;
  bool FBlocoD = false;
  TEmpresasMGR* FDAOEmpresa = nullptr;            // owned
  TOKA_INT_TSPEDICMSMGR* FConfExpSped = nullptr;  // handed
  std::string FSQL;
  TStringListSQL* FListaSQL = nullptr;  // owned
  // The data sets below are owned (component children) when set; each is loaded by the operation of
  // its block.
  TCidadeMGR* FDAOCidade = nullptr;
  TDAOFactory* FDAOPROREF = nullptr;
  TUnidadeMedidaMGR* FDAOUNIMED = nullptr;
  TDaoLan* FDAOLan = nullptr;
  TDaoC400MRC* FDAOMRC = nullptr;
  TDAOFactory* FDAOICMS = nullptr;
  TDAOFactory* FDAOICMSST = nullptr;
  TDAOFactory* FDaoICMSDifAliq = nullptr;
  TDAOFactory* FDAOGER = nullptr;
  TDAOFactory* FDAOMovInv = nullptr;
  TDAOFactory* FDaoInfComPesqLan = nullptr;
  TDAOFactory* FDAODocUtiliz = nullptr;
  TDAOFactory* FDAOCombustivel = nullptr;
  TDAOFactory* FDAOMovEXP = nullptr;
  TDAOFactory* FDAOMovEXPNFSAI = nullptr;
  TDAOFactory* FDAOMovEXPINDIRETA = nullptr;
  TDAOFactory* FDAO1400 = nullptr;
  TDAOFactory* FDAO1250 = nullptr;
  TDAOFactory* FDAO1255 = nullptr;
  TDAOFactory* FDAO1200 = nullptr;
  TDAOFactory* FDAO1210 = nullptr;
  TDAOFactory* FDAOINCENTFISCAIS = nullptr;
  TDAOFactory* FDao1310 = nullptr;
  TDAOFactory* FDao1320 = nullptr;
  TDAOFactory* FDao1350 = nullptr;
  TDAOFactory* FDao1360 = nullptr;
  TDAOFactory* FDao1370 = nullptr;
  TDAOFactory* FDao1960 = nullptr;
  TDAOFactory* FDao1970 = nullptr;
  TDAOFactory* FDao1975 = nullptr;
  TDAOFactory* FDao1980 = nullptr;
  TDAOFactory* FDAOBlocoG = nullptr;
  TDAOBlocoK* FDAOBlocoK = nullptr;  // created on first use
  TDAOFactory* FDAOD600 = nullptr;
  TDAOFactory* FDAOD610 = nullptr;
  // Children of the assessments, the CIAP and the inventory (owned, component children).
  TDAOFactory* FDaoE111 = nullptr;
  TDAOFactory* FDaoE112 = nullptr;
  TDAOFactory* FDaoE113 = nullptr;
  TDAOFactory* FDaoE115 = nullptr;
  TDAOFactory* FDaoE116 = nullptr;
  int FQtdE111SemApuracao = 0;
  int FQtdE116SemApuracao = 0;
  TDAOFactory* FDaoE210 = nullptr;
  TDAOFactory* FDaoE220 = nullptr;
  TDAOFactory* FDaoE230 = nullptr;
  TDAOFactory* FDaoE240 = nullptr;
  TDAOFactory* FDaoE250 = nullptr;
  TDAOFactory* FDaoE310 = nullptr;
  TDAOFactory* FDaoE311 = nullptr;
  TDAOFactory* FDaoE312 = nullptr;
  TDAOFactory* FDaoE313 = nullptr;
  TDAOFactory* FDaoE316 = nullptr;
  TDAOFactory* FDAOG125 = nullptr;
  TDAOFactory* FDAOG126 = nullptr;
  TDAOFactory* FDAOG130 = nullptr;
  TDAOFactory* FDAOG140 = nullptr;

private:
  // The main query of the entries (prSaida false) or of the exits.
  void AbreLancamentos(bool prSaida, const std::vector<int>* prModelos = nullptr);
  void AbreC590(bool prSaida);
  // The common filter of the readings of the run (alias MRC, machine MAQ).
  void FiltroLeiturasMRC(TTextoSQL& prSQL, bool prComMaquina) const;
};

}  // namespace escrita
