#pragma once
// State adjustment-code plans (CAT-SP, SEF-SC, C177 of Pernambuco and the C197/C597/D197
// adjustments): the plan headers, the link rows of the actions and the action rows, whose class is
// at the same time the engine that loads a plan, matches its actions against a fiscal line and
// writes the SQL conditions of the statements a run generates.
//
// A run holds three objects of one kind: the engine (the manager the caller creates), the action
// dataset DAOAcoesExistentes (a manager of the same kind, created by the first load and reused)
// and that dataset's link manager (DAOVinc). Flags of the plan tables are "TRUE"/"FALSE" texts,
// read without regard to case.

#include <memory>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TField;
class TSQLMGR;
class TfrStatusProcesso;
class TNaturezaOperacaoMGR;
class TObservacaoMGR;
class TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR;

// True for a flag text "TRUE" in any case.
bool FlagPlanoCAT(const std::string& prTexto);
inline const char* TextoFlagPlanoCAT(bool prValor) { return prValor ? "TRUE" : "FALSE"; }

// A "TRUE"/"FALSE" column: text accessors Get/Set<Col>, boolean ones Get/Set<Col>_Bool.
#define KVT_COLUNA_FLAG(Col)                                                                          \
  std::string Get##Col() { return FieldByName("BD" #Col).AsString(); }                               \
  void Set##Col(const std::string& prValor) { FieldByName("BD" #Col).SetAsString(prValor); }          \
  bool Get##Col##_Bool() { return FlagPlanoCAT(FieldByName("BD" #Col).AsString()); }                 \
  void Set##Col##_Bool(bool prValor) { FieldByName("BD" #Col).SetAsString(TextoFlagPlanoCAT(prValor)); }

// A manager of the plan tables bound to prTabela ("dmYKCadastro" with prCad, else "dmYKConsulta";
// dataset "tb" + table), with normal posting or, with prFirst0, in structure-only mode.
template <class T>
T* CriaMgrPlanoCAT(TComponent* prOwner, const char* prTabela, bool prCad, bool prFirst0) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad);
  if (prFirst0) w.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, w);
}

// ---- the line matched ---------------------------------------------------------------------------

// The values of one fiscal line that the actions of a plan are matched against.
class TParametroFiltroTrocaCAT {
public:
  int iTIPOLAN = 0;  // 1 entry, 2 exit
  int iCODNAT = 0;
  std::string sCLASSNAT;  // classification (CFOP) of the nature
  int iCODCSTICMSFIL = 0;
  int iMODELO = 0;
  Currency cALIQICMS;
  int iCODPROD = 0;  // 0: not known (a product being imported)
  int iNCMPROD = 0;
  int iNCM = 0;
  int iCodTipi = 0;
  std::string sCodSaida, sCodEntrada;  // the company's and the supplier's product code
  int iOrigemProd = 0;
  std::string sDescProd, sCodEan;
  int iCodTer = 0;  // 0: not known
  std::string sNomeTer, sCGCTer;
  int iCODUFEMP = 0;
  std::string sESPECIE, sSERIE;
  int iCODUFMOV = 0;
  int iCODMOTDES = 0;
  int iTipoPart = 0;  // 1 company, 2 person, 0 not known

  void Clear() { *this = TParametroFiltroTrocaCAT(); }
};

// ---- plan headers -------------------------------------------------------------------------------

class TOKA_BASE_TPLANOCATPadrao : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOCATPadrao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // The plan code, in the column FieldCodPlaCat.
  int GetCODPLACAT();
  void SetCODPLACAT(int prValor);
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_FLAG(PLANODEFAULT)
  KVT_COLUNA_FLAG(READONLY)

  const std::string& TabelaPlano() const { return FTabelaPlano; }
  const std::string& TabelaAcoes() const { return FTabelaAcoes; }
  const std::string& TabelaAcoesVinc() const { return FTabelaAcoesVinc; }
  const std::string& FieldCodPlaCat() const { return FFieldCodPlaCat; }

  bool Inicializa() override;
  // "SELECT BDCODPLACATSP, BDDESCRICAO, BDPLANODEFAULT, BDREADONLY FROM " + the plan table.
  void Select_Consulta();
  // Whether a plan of the kind other than prPlano (0: none excluded) is marked default.
  virtual bool GetTemPlanoPadrao(int prPlano);
  // The code of a new plan (highest of the block the server reserved).
  virtual int GetChaveServidor(int prChave, int prQtdChave) = 0;

protected:
  void DefineTabelas(const char* prPlano, const char* prAcoes, const char* prVinc, const char* prCampo);

private:
  std::string FTabelaPlano, FTabelaAcoes, FTabelaAcoesVinc, FFieldCodPlaCat;
};

class TOKA_BASE_TPLANOCATSPMGR : public TOKA_BASE_TPLANOCATPadrao {
  KVT_CLASS(TOKA_BASE_TPLANOCATSPMGR, TOKA_BASE_TPLANOCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCATPadrao)
  static TOKA_BASE_TPLANOCATSPMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prChave, int prQtdChave) override;
};

class TOKA_BASE_TPLANOSEFSCMGR : public TOKA_BASE_TPLANOCATPadrao {
  KVT_CLASS(TOKA_BASE_TPLANOSEFSCMGR, TOKA_BASE_TPLANOCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCATPadrao)
  static TOKA_BASE_TPLANOSEFSCMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prChave, int prQtdChave) override;
  void SelectConsulta();
  bool GetAJUSTEPRODUTO() { return FlagPlanoCAT(FieldByName("BDAJUSTEPRODUTO").AsString()); }
  void SetAJUSTEPRODUTO(bool prValor) { FieldByName("BDAJUSTEPRODUTO").SetAsString(TextoFlagPlanoCAT(prValor)); }
};

class TOKA_BASE_TPLANOC177MGR : public TOKA_BASE_TPLANOCATPadrao {
  KVT_CLASS(TOKA_BASE_TPLANOC177MGR, TOKA_BASE_TPLANOCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCATPadrao)
  static TOKA_BASE_TPLANOC177MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prChave, int prQtdChave) override;
  void SelectConsulta();
};

class TOKA_BASE_TPLANOAJUSTEMGR : public TOKA_BASE_TPLANOCATPadrao {
  KVT_CLASS(TOKA_BASE_TPLANOAJUSTEMGR, TOKA_BASE_TPLANOCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCATPadrao)
  static TOKA_BASE_TPLANOAJUSTEMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TPLANOAJUSTEMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // From the generic key service of the connection (the key held is not passed).
  int GetChaveServidor(int prChave, int prQtdChave) override;
  // Every header, the two flags as texts of up to 5 characters.
  void Select_Consulta();
};

// Plain row classes of the SEF-SC and C177 headers.
class TOKA_BASE_TPLANOSEFSC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOSEFSC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLASEFSC)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_FLAG(READONLY)
  KVT_COLUNA_FLAG(PLANODEFAULT)
};

class TOKA_BASE_TPLANOC177 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOC177, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLAC177)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_FLAG(READONLY)
};

// ---- link rows ----------------------------------------------------------------------------------

class TOKA_BASE_TVINCPLANOCATPadrao : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TVINCPLANOCATPadrao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  int GetCODPLACAT();
  void SetCODPLACAT(int prValor);
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODCST)

  const std::string& FieldCodPlaCat() const { return FFieldCodPlaCat; }
  void SetFieldCodPlaCat(const std::string& prCampo) { FFieldCodPlaCat = prCampo; }
  std::vector<std::string>* SLInsert() const { return FSLInsert; }
  void SetSLInsert(std::vector<std::string>* prLista) { FSLInsert = prLista; }

  bool Inicializa() override;
  // Opens the links of action prChave of plan prCodPla for display: the nature masked 9.999-999
  // (BDCODNAT) with its name, the CST's three-digit code (BDCODCST) with its description.
  virtual void GetConsulta(int prCodPla, int prChave);
  // Link rows are not keyed by the server.
  virtual int GetChaveServidor(int /*prChave*/, int /*prQtdChave*/) { return 0; }

private:
  std::string FFieldCodPlaCat;
  std::vector<std::string>* FSLInsert = nullptr;  // not owned
};

#define KVT_VINC_PLANO_CAT(Classe, Base, Campo)   \
  class Classe : public Base {                    \
    KVT_CLASS(Classe, Base)                       \
                                                  \
  public:                                         \
    KVT_CONSTRUTOR_TABELA(Base)                   \
    static Classe* CreateMgr(TComponent* prOwner, bool prCad);      \
    static Classe* CreateMgrFirst0(TComponent* prOwner, bool prCad); \
    bool Inicializa() override;

// Row classes with their plan-code column.
class TOKA_BASE_TVINCPLANOCATSP : public TOKA_BASE_TVINCPLANOCATPadrao {
  KVT_CLASS(TOKA_BASE_TVINCPLANOCATSP, TOKA_BASE_TVINCPLANOCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCPLANOCATPadrao)
  KVT_COLUNA_INTEGER(CODPLACATSP)
};
class TOKA_BASE_TVINCPLANOSEFSC : public TOKA_BASE_TVINCPLANOCATPadrao {
  KVT_CLASS(TOKA_BASE_TVINCPLANOSEFSC, TOKA_BASE_TVINCPLANOCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCPLANOCATPadrao)
  KVT_COLUNA_INTEGER(CODPLASEFSC)
};
class TOKA_BASE_TVINCPLANOC177 : public TOKA_BASE_TVINCPLANOCATPadrao {
  KVT_CLASS(TOKA_BASE_TVINCPLANOC177, TOKA_BASE_TVINCPLANOCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCPLANOCATPadrao)
  KVT_COLUNA_INTEGER(CODPLAC177)
};

KVT_VINC_PLANO_CAT(TOKA_BASE_TVINCPLANOCATSPMGR, TOKA_BASE_TVINCPLANOCATPadrao, "BDCODPLACATSP")
};
KVT_VINC_PLANO_CAT(TOKA_BASE_TVINCPLANOSEFSCMGR, TOKA_BASE_TVINCPLANOSEFSC, "BDCODPLASEFSC")
  // Link rows take their order from the database.
  int GetChaveServidor(int, int) override { return 1; }
  // The base's columns plus the product (BDDESCRICAOUNICA, BDCODPROD) and NCM (BDNCMPROD, BDNOMENCM).
  void GetConsulta(int prCodPla, int prChave) override;
};
KVT_VINC_PLANO_CAT(TOKA_BASE_TVINCPLANOC177MGR, TOKA_BASE_TVINCPLANOC177, "BDCODPLAC177")
  int GetChaveServidor(int, int) override { return 1; }
};
KVT_VINC_PLANO_CAT(TOKA_BASE_TVINCACAOAJUSTEMGR, TOKA_BASE_TVINCPLANOCATPadrao, "BDCODPLAAJUSTE")
  // SEF-SC's columns plus the participant (BDCODTER, BDCGCTER, BDNOMETER) at prReferencia
  // (YYYYMM; 0: the participant's latest registry data).
  void GetConsulta(int prCodPla, int prChave) override;
  void SetReferencia(int prReferencia) { FReferencia = prReferencia; }
  std::vector<std::string>* SLInsertAjuste() const { return FSLInsertAjuste; }
  void SetSLInsertAjuste(std::vector<std::string>* prLista) { FSLInsertAjuste = prLista; }

private:
  int FReferencia = 0;
  std::vector<std::string>* FSLInsertAjuste = nullptr;  // not owned
};

// ---- action rows and engine ---------------------------------------------------------------------

class TOKA_BASE_TPLANOACOESCATPadrao : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCATPadrao, TDAOFactory)

public:
  TOKA_BASE_TPLANOACOESCATPadrao(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                                 const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
                                 const std::string& prOrderField);
  ~TOKA_BASE_TPLANOACOESCATPadrao() override;

  // ---- columns of the current action row (of the object called on) ----
  // The plan code: the column FieldCodPlaCat when the dataset has it, else the value kept.
  int GetCODPLACAT();
  void SetCODPLACAT(int prValor);
  int GetCHAVE();
  void SetCHAVE(int prValor);
  int GetMODELO();
  void SetMODELO(int prValor);
  int GetMOVIMENTO();
  void SetMOVIMENTO(int prValor);
  int GetCODOBSC195();
  void SetCODOBSC195(int prValor);
  int GetCODAJUC197();
  void SetCODAJUC197(int prValor);
  // 0 for SEF-SC and AJUSTE plans and without the column.
  int GetLANCAREM();
  void SetLANCAREM(int prValor);
  int GetTIPCALC();
  void SetTIPCALC(int prValor);
  // The SUM / DEC flag of an amount ("PROD", "FRETE" ...); false without the column.
  bool GetSUM(const std::string& prValor);
  bool GetDEC(const std::string& prValor);
  void SetSUM(const std::string& prValor, bool prFlag);
  void SetDEC(const std::string& prValor, bool prFlag);
  // A column of the open dataset (nullptr when closed or without it): optional columns are read
  // only through it.
  TField* Coluna(const std::string& prCampo);

  // ---- kind ----
  const std::string& DescPlano() const { return FDescPlano; }
  const std::string& TabelaPlano() const { return FTabelaPlano; }
  const std::string& TabelaAcoes() const { return FTabelaAcoes; }
  const std::string& TabelaAcoesVinc() const { return FTabelaAcoesVinc; }
  const std::string& FieldCodPlaCat() const { return FFieldCodPlaCat; }
  int TipoLancamento() const { return FTipoLancamento; }
  int TipoLancamentoAutomatico() const { return FTipoLancamentoAutomatico; }
  bool EhSEFSC() const { return InheritsFrom("TOKA_BASE_TPLANOACOESSEFSC"); }
  bool EhAjuste() const { return InheritsFrom("TOKA_BASE_TPLANOACOESAJUSTEMGR"); }
  bool EhC177() const { return InheritsFrom("TOKA_BASE_TPLANOACOESC177"); }
  bool EhCATSP() const { return InheritsFrom("TOKA_BASE_TPLANOACOESCATSP"); }

  // ---- objects of a run ----
  TOKA_BASE_TVINCPLANOCATPadrao* DAOVinc() const { return FDAOVinc; }
  void SetDAOVinc(TOKA_BASE_TVINCPLANOCATPadrao* prDAO) { FDAOVinc = prDAO; }
  TOKA_BASE_TPLANOACOESCATPadrao* DAOAcoesExistentes() const { return FDAOAcoesExistentes; }
  void SetDAOAcoesExistentes(TOKA_BASE_TPLANOACOESCATPadrao* prDAO) { FDAOAcoesExistentes = prDAO; }
  TNaturezaOperacaoMGR* DAONatOpe() const { return FDAONatOpe; }
  TTipoLancTroca TipoTrocaLancTroca() const { return FTipoTrocaLancTroca; }
  void SetTipoTrocaLancTroca(TTipoLancTroca prTipo) { FTipoTrocaLancTroca = prTipo; }
  int ChaveMin() const { return FChaveMin; }
  int ChaveMax() const { return FChaveMax; }
  // The run's key range, where-text of its lines (entry alias lanfil) and current company.
  void SetFaixaChaves(int prMin, int prMax) { FChaveMin = prMin; FChaveMax = prMax; }
  void SetWhereSql(const TTextoSQL& prWhere) { FWhereSql = prWhere; }
  void SetCodEmp(int prCodEmp) { FCodEmp = prCodEmp; }
  int CodEmp() const { return FCodEmp; }
  bool CalculaSubAjuste() const { return FCalculaSubAjuste; }
  void SetCalculaSubAjuste(bool prFlag) { FCalculaSubAjuste = prFlag; }
  bool DeveImportarC197() const { return FDeveImportarC197; }
  void SetDeveImportarC197(bool prFlag) { FDeveImportarC197 = prFlag; }
  TSQLMGR* DaoProdutoFiltro() const { return FDaoProdutoFiltro; }
  TSQLMGR* DaoProdutoCalculo() const { return FDaoProdutoCalculo; }
  TSQLMGR* DaoParticipanteFiltro() const { return FDaoParticipanteFiltro; }

  bool Inicializa() override;
  // The default plan of the kind, looked up once per object (0 when none).
  int GetCodigoPlanoPadrao();

  // ---- virtual operations ----
  // The description complement of the C197 rows of the current action: the column expression
  // "itens.bdPREFIXONAT" here.
  virtual std::string GetDESCCOMPL197(TOKA_BASE_TPLANOACOESCATPadrao* prDAOAcoesExistentes, bool prConsulta);
  // A key of an action of plan prCodPla.
  virtual int GetChaveServidor(int prCodPla, int prChave, int prQtdChave) = 0;
  // Loads the actions of a plan and their links (the kinds create the action dataset first).
  virtual void CarregaDAOAcoesExistentes(int prCodPlaCAT, int prCodEmp, const std::string& prClassName,
                                         const TTextoSQL& prWhere);

  // ---- lists of the plan, once per engine ----
  void CarregaDaoParticipante();
  void CarregaDaoProdutos(bool prFiltro);

  // ---- matching ----
  int GetChaveAcoes(TParametroFiltroTrocaCAT& prParametro, bool prPrimeiraChave);
  bool BuscaParticipante(TParametroFiltroTrocaCAT& prParametro);
  bool BuscaProduto(TParametroFiltroTrocaCAT& prParametro, bool prFiltro);

  // ---- SQL fragments of the current action (of the action dataset) ----
  TTextoSQL GetSQLConsultaFiltrada();
  void GetWhereC195(std::vector<TTextoSQL>& prLista);
  void GetWhereC177(std::vector<TTextoSQL>& prLista);
  TTextoSQL GetWhereChaveBetween(const std::string& prApel, const std::string& prCampoChave);
  TTextoSQL GetSQLCFOPFiltroF11(const std::string& prApelido, const std::string& prAnd);
  TTextoSQL GetSQLCSTFiltroF11(const std::string& prApelido, const std::string& prAnd);
  TTextoSQL GetSQLNCMFiltroF11(const std::string& prApelido, const std::string& prAnd);
  TTextoSQL GetSQLPRODFiltroF11(const std::string& prApelido, const std::string& prAnd);
  TTextoSQL GetSQLTERFiltroF11(const std::string& prApelido, const std::string& prAnd);
  TTextoSQL GetObservacao195(const std::string& prApel);
  static TTextoSQL GetSQLObservacoesExistentes();

  // ---- adjustment base and values ----
  // The adjustment base of the current action for the current row of prDao (a product line, a C190
  // row or an item line; any other kind values at 0). prDaoDifAliq / prDaoAntecipacao: the entry's
  // rate-differential and anticipation rows (may be nullptr).
  virtual Currency GetValorProcesso(TDAOFactory* prDao, TParametroFiltroTrocaCAT& prParametro,
                                    TDAOFactory* prDaoDifAliq, TDAOFactory* prDaoAntecipacao);
  // The same base as an SQL expression over the summed product lines (alias movpro, with the
  // entry's anticipation and DIFAL under ANT_DIFALIQ), and over C190 rows (c190) or items (itens).
  virtual TTextoSQL GetValorProcessoProduto();
  virtual TTextoSQL GetValorProcessoItem(bool prC190);
  // Whether the company configured the Pernambuco incentive register of adjustment code prCodAju
  // (prefix PE01 1960, PE03 1970, PE04 1980) for reference prRefLan (YYYYMM); its percentage goes
  // to Percentual. prMovimento 0 entries, 1 exits. "PE058002" needs no register.
  bool GetValoresConfSped(const std::string& prCodAju, int prCodEmp, int prMovimento, int prRefLan);
  Currency Percentual() const { return FPercentual; }
  bool GetAJUSTEPRODUTOAssigned();
  // The plan writes the current action's C197 rows per product line.
  bool GetAJUSTEPRODUTOChecked();
  // The entry whose line was valued last at import, and its DIFAL already given to its lines.
  int UltimaChave() const { return FUltimaChave; }
  void SetUltimaChave(int prChave) { FUltimaChave = prChave; }

  // ---- consultation and observations per CFOP ----
  // Opens in this object the actions of plan prCodPla (every plan of the kind when <= 0) with
  // their descriptions.
  void GetConsulta(int prCodPla);
  // Registers one observation per CFOP of the run's entries that has none yet, when an action takes
  // its observation per CFOP. False after a failure, already shown ("Erro no cadastro de
  // observações!"); nothing is then written.
  bool GetCriaObservacaoesCFOPs();

  // ---- run over stored entries ----
  // Filter controls of the host screen (not owned).
  void SetEditCodPlanoTroca(TEdit_Codigo_Search_KVT* e) { FEditCodPlanoTroca = e; }
  void SetEditCodEmp(TEdit_Codigo_Search_KVT* e) { FEditCodEmp = e; }
  void SetEditChave(TEdit_Codigo_Search_KVT* e) { FEditChave = e; }
  void SetEditChaveInicial(TEdit* e) { FEditChaveInicial = e; }
  void SetEditChaveFinal(TEdit* e) { FEditChaveFinal = e; }
  void SetEditDataInicial(TEdit_Date_Padrao_KVT* e) { FEditDataInicial = e; }
  void SetEditDataFinal(TEdit_Date_Padrao_KVT* e) { FEditDataFinal = e; }
  void SetEditNumDocIni(TEdit* e) { FEditNumDocIni = e; }
  void SetEditNumDocFim(TEdit* e) { FEditNumDocFim = e; }
  // The host's entry query, with its markers "/*marcador_troca*/" and "/*where_mov*/" (program text).
  const std::string& SqlConsultaOriginal() const { return FSqlConsultaOriginal; }
  void SetSqlConsultaOriginal(const std::string& prSQL) { FSqlConsultaOriginal = prSQL; }
  // The line query of the run and the statements of the run, in order.
  const std::vector<std::string>& ListaSql() const { return FListaSql; }
  const std::vector<std::string>& ListaSqlTroca() const { return FListaSqlTroca; }
  // Fresh working objects of a run.
  void IniciaObjetos();
  // The run over the entries the filters select (tltEntradas or tltSaidas): every statement in one
  // transaction, the outcome told through the dialog responder; on success the process is logged
  // and the owner form closed. With prPegarSQL only the line query and the five first statements
  // are built, nothing is executed. Answers whether the statements were written.
  bool Execute(bool prPegarSQL);
  void SetSqlLancamentos(bool prPegarSQL);
  void AplicaAcoes(bool prPrimeiraChave);
  void AplicaAcoesC177(bool prPrimeiraChave);
  // Statements of the current action for the current line's model group.
  void SetInsertSpedAcaoMovC195();
  void SetInsertSpedAcaoMovC197();
  void SetInsertSpedAcaoMovC177();
  // The statements that move the run's pending rows into the physical tables.
  void GetInsertsTabelasFisicas();

  // ---- application during an import ----
  // The import's observation manager (handed, not owned), where the observations per CFOP go.
  TObservacaoMGR* DAOObservacao() const { return FDAOObservacao; }
  void SetDAOObservacao(TObservacaoMGR* prDAO) { FDAOObservacao = prDAO; }
  // Applies the loaded plan to the line just written in prDAOMov (a product line, an item or a C190
  // row): every matching action writes or adds to the entry's observation and adjustment rows in
  // prDAOSped (the entry's C195 or D195 manager with its adjustment manager), or, for a product
  // line's C177 manager, its C177 row. prChaveTroca receives the last action applied; prRefLan is
  // the reference (YYYYMM) of the C177 configuration. No statement is run (apart from the one-time
  // read of the registered observations per CFOP).
  void AplicaAcoesMovProd(TDAOFactory* prDAOMov, TDAOFactory* prDAOSped, TParametroFiltroTrocaCAT& prParametroCAT,
                          int& prChaveTroca, int prRefLan, TDAOFactory* prDaoDifAliq = nullptr,
                          TDAOFactory* prDaoAntecipacao = nullptr);
  void AplicaAcoesMovProdC177(TDAOFactory* prDAOMov, TDAOFactory* prDAOSped, TParametroFiltroTrocaCAT& prParametroCAT,
                              int& prChaveTroca, int prRefLan);

protected:
  void DefineKind(const char* prDesc, const char* prPlano, const char* prAcoes, const char* prVinc,
                  const char* prCampo, int prTipo, int prTipoAuto);
  // The action dataset to read (itself when it has none).
  TOKA_BASE_TPLANOACOESCATPadrao* Acoes() { return FDAOAcoesExistentes ? FDAOAcoesExistentes : this; }
  // The current company of the run, for the fragments.
  int FCodEmp = 0;

private:
  struct TReferencias;
  int LeInteiro(const char* prCampo, int& prCache);
  void EscreveInteiro(const char* prCampo, int& prCache, int prValor);
  TTextoSQL ModeloDoWhere();
  TTextoSQL FiltroF11(const char* prColuna, const std::string& prApelido, const std::string& prAnd,
                      TTextoSQL::TTrecho prSelect, TTextoSQL::TTrecho prJuncao);
  void EsqueceReferencias();
  // Run over stored entries.
  void SetSqlLancamentoEntSai(bool prSaida);
  void SetSqlFiltros(const std::string& prTabela);
  void FechaStatus();
  void Status(const std::string& prTexto);
  int EmpresaDaLinha();
  void AdicionaUnico(const std::string& prSQL);
  TTextoSQL SelecaoEntradas(bool prObservacao, const char* prModelos, int& prMovimento);
  void InsertObservacao(bool prPassoProduto);
  void InsertAjuste(bool prPassoProduto);
  void MoveGrupo(int prGrupo);
  struct TLinhaImportacao;
  void PreencheDAOC197(TLinhaImportacao& prLinha, int prCodigo);
  bool VerificaParametros1970(const std::string& prCodigo, bool prSaida, const std::string& prCFOP,
                              TDAOFactory* prDAOMov);
  // C190 / item / product amount of the in-memory valuation.
  Currency ValorDifAliq(TDAOFactory* prDaoDifAliq, TDAOFactory* prDao);

  int FCODPLACAT = 0, FCHAVE = 0, FMODELO = 0, FMOVIMENTO = 0, FCODOBSC195 = 0, FCODAJUC197 = 0, FLANCAREM = 0,
      FTIPCALC = 0;
  TOKA_BASE_TVINCPLANOCATPadrao* FDAOVinc = nullptr;
  TOKA_BASE_TPLANOACOESCATPadrao* FDAOAcoesExistentes = nullptr;  // component of this object when created here
  TNaturezaOperacaoMGR* FDAONatOpe = nullptr;                      // owned
  TTipoLancTroca FTipoTrocaLancTroca = tltAmbos;
  int FChaveMin = 0, FChaveMax = 0, FUltimaChave = 0;
  TTextoSQL FWhereSql;
  std::string FDescPlano, FTabelaPlano, FTabelaAcoes, FTabelaAcoesVinc, FFieldCodPlaCat;
  int FTipoLancamento = 0, FTipoLancamentoAutomatico = 0;
  bool FCalculaSubAjuste = false;
  Currency FAliqICMSProd;
  int FChaveMovimento = 0;
  bool FForcaPorProdutos = false;
  int FCodigoPlanoPadrao = -1;
  Currency FPercentual;
  TSQLMGR* FDaoProdutoFiltro = nullptr;      // owned
  TSQLMGR* FDaoProdutoCalculo = nullptr;     // owned
  TSQLMGR* FDaoParticipanteFiltro = nullptr;  // owned
  bool FDeveImportarC197 = true;
  Currency FUltimoValorDifAliq;
  std::unique_ptr<TReferencias> FRef;  // column references, resolved once per load
  // Run over stored entries: filter controls (handed, not owned) and working objects (owned).
  TEdit_Codigo_Search_KVT *FEditCodPlanoTroca = nullptr, *FEditCodEmp = nullptr, *FEditChave = nullptr;
  TEdit *FEditChaveInicial = nullptr, *FEditChaveFinal = nullptr, *FEditNumDocIni = nullptr, *FEditNumDocFim = nullptr;
  TEdit_Date_Padrao_KVT *FEditDataInicial = nullptr, *FEditDataFinal = nullptr;
  std::string FSqlConsultaOriginal, FSqlConsulta, FSqlLinhas, FEmpAtual;
  std::vector<std::string> FListaSql, FListaSqlTroca, FListaChavesTroca;
  TSQLMGR* FDAOEmpresaSQL = nullptr;       // owned
  TSQLMGR* FDAOSqlLancamentos = nullptr;   // owned
  TfrStatusProcesso* FBarraProgressao = nullptr;  // owned
  TParametroFiltroTrocaCAT FParametroFiltro;
  int FTotLanc = 0;
  std::vector<int> FInfAd56Ordem;          // the additional-information code table (C177 plans)
  std::vector<std::string> FInfAd56Codigo, FInfAd56Descricao;
  // Import-time application.
  TObservacaoMGR* FDAOObservacao = nullptr;          // handed by the import writer
  TSQLMGR* FDAOObservacoesExistentes = nullptr;      // owned
  int FORDEMOBS = 0, FORDEMOUTOBR = 0;
  void CarregaInfAd56();
};

// ---- kinds --------------------------------------------------------------------------------------

class TOKA_BASE_TPLANOACOESCATSP : public TOKA_BASE_TPLANOACOESCATPadrao {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCATSP, TOKA_BASE_TPLANOACOESCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCATPadrao)
  KVT_COLUNA_FLAG(GERAROBSERVACAO)
};

class TOKA_BASE_TPLANOACOESSEFSC : public TOKA_BASE_TPLANOACOESCATPadrao {
  KVT_CLASS(TOKA_BASE_TPLANOACOESSEFSC, TOKA_BASE_TPLANOACOESCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCATPadrao)
  KVT_COLUNA_INTEGER(CODPLASEFSC)
  KVT_COLUNA_FLAG(DECICMS)
  KVT_COLUNA_FLAG(SUMICMS)
  KVT_COLUNA_FLAG(GERAROBSERVACAO)
  KVT_COLUNA_INTEGER(ORDEMITEM1400)
  KVT_COLUNA_INTEGER(CODCOMPAJU)
  KVT_COLUNA_INTEGER(ALIQ)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(PERCENTUAL)
  KVT_COLUNA_INTEGER(SUBCODAJUC197)
  KVT_COLUNA_INTEGER(VALOR)
};

class TOKA_BASE_TPLANOACOESC177 : public TOKA_BASE_TPLANOACOESCATPadrao {
  KVT_CLASS(TOKA_BASE_TPLANOACOESC177, TOKA_BASE_TPLANOACOESCATPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCATPadrao)
  KVT_COLUNA_INTEGER(CODPLAC177)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODNCM)
  KVT_COLUNA_INTEGER(CODTIPI)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_FLAG(READONLY)
  KVT_COLUNA_INTEGER(CODITEMGIAF)
  KVT_COLUNA_FLAG(OPEDIFIMPORTACAO)
  KVT_COLUNA_FLAG(INCENTIVOTRANSP)
  KVT_COLUNA_FLAG(SAIINCENTIVADAPORIMP)
};

#define KVT_ACOES_PLANO_CAT(Classe, Base)                                                            \
  class Classe : public Base {                                                                       \
    KVT_CLASS(Classe, Base)                                                                          \
                                                                                                     \
  public:                                                                                            \
    KVT_CONSTRUTOR_TABELA(Base)                                                                      \
    static Classe* CreateMgr(TComponent* prOwner, bool prCad);                                       \
    static Classe* CreateMgrFirst0(TComponent* prOwner, bool prCad);                                 \
    bool Inicializa() override;                                                                      \
    int GetChaveServidor(int prCodPla, int prChave, int prQtdChave) override;                        \
    void CarregaDAOAcoesExistentes(int prCodPlaCAT, int prCodEmp, const std::string& prClassName,    \
                                   const TTextoSQL& prWhere) override;

KVT_ACOES_PLANO_CAT(TOKA_BASE_TPLANOACOESCATSPMGR, TOKA_BASE_TPLANOACOESCATSP)
};
KVT_ACOES_PLANO_CAT(TOKA_BASE_TPLANOACOESSEFSCMGR, TOKA_BASE_TPLANOACOESSEFSC)
  std::string GetDESCCOMPL197(TOKA_BASE_TPLANOACOESCATPadrao* prDAOAcoesExistentes, bool prConsulta) override;
  TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* DAOCOMPLEMENTOAJUSTESC() const { return FDAOCOMPLEMENTOAJUSTESC; }

private:
  TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* FDAOCOMPLEMENTOAJUSTESC = nullptr;  // component of this object
};
KVT_ACOES_PLANO_CAT(TOKA_BASE_TPLANOACOESC177MGR, TOKA_BASE_TPLANOACOESC177)
};
KVT_ACOES_PLANO_CAT(TOKA_BASE_TPLANOACOESAJUSTEMGR, TOKA_BASE_TPLANOACOESCATPadrao)
  std::string GetDESCCOMPL197(TOKA_BASE_TPLANOACOESCATPadrao* prDAOAcoesExistentes, bool prConsulta) override;
  TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* DAOCOMPLEMENTOAJUSTE() const { return FDAOCOMPLEMENTOAJUSTE; }

private:
  TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* FDAOCOMPLEMENTOAJUSTE = nullptr;  // component of this object
};

#undef KVT_ACOES_PLANO_CAT
#undef KVT_VINC_PLANO_CAT

}  // namespace escrita
