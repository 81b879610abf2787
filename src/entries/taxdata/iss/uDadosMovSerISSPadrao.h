#pragma once
// Municipal ISS data of service entries: the bases shared by every city layout (entry-level and
// item-level tables and their importers), the importer factory driven by the ISS system linked to
// a city, and the GISS Online layout (place of service, works code, civil-construction flag).

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;
class TCheckBox;
class TDAOFactory;
class TWinControl;
class TCollectionItem;
class TColumnKVT;
class TCanvas;
struct TRect;

// ---- entry-level tables (company + entry key) -------------------------------------------------

// Company and entry key (BDCODEMP, BDCHAVE) with their kept copies come from the SPED level of
// the complementary-data ladder.
class TDadosMovSerISSPadrao : public TDadosComplementaresPadraoSpedDB {
  KVT_CLASS(TDadosMovSerISSPadrao, TDadosComplementaresPadraoSpedDB)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedDB)
};

class TDadosMovSerISSPadraoDBMgr : public TDadosMovSerISSPadrao {
  KVT_CLASS(TDadosMovSerISSPadraoDBMgr, TDadosMovSerISSPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadrao)
  ~TDadosMovSerISSPadraoDBMgr() override;

  bool Inicializa() override;
  // BDCODEMP <- company edit; BDCHAVE <- key edit, 0 when it holds no value.
  void SetDados() override;
  // Opens the named screen only under a master that is not browsing, then loads it.
  void Show(TComponent* prSender) override;

  // Screen references (handed, not owned) and flags of the host screen.
  void SetEditCODEMP(TCustomEdit* prEdit) { FEditCODEMP = prEdit; }
  void SetEditCHAVE(TCustomEdit* prEdit) { FEditCHAVE = prEdit; }
  void SetEditDATE(TCustomEdit* prEdit) { FEditDATE = prEdit; }
  TCustomEdit* GetEditCODEMP() const { return FEditCODEMP; }
  TCustomEdit* GetEditCHAVE() const { return FEditCHAVE; }
  TCustomEdit* GetEditDATE() const { return FEditDATE; }
  void SetCODTIPOISS(int prValor) { FCODTIPOISS = prValor; }
  int GetCODTIPOISS() const { return FCODTIPOISS; }
  // 0: a service the company issued; otherwise one it received.
  void SetTipLan(int prValor) { FTipLan = prValor; }
  int GetTipLan() const { return FTipLan; }
  void SetNameFieldsContainerDadosISS(const std::string& prNome) { FNameFieldsContainerDadosISS = prNome; }
  const std::string& GetNameFieldsContainerDadosISS() const { return FNameFieldsContainerDadosISS; }
  void SetEditandoLan(bool prValor) { FEditandoLan = prValor; }
  bool GetEditandoLan() const { return FEditandoLan; }
  // Rows posted with the master only when they are kept in memory.
  void SetPostAggregateISS();
  // Review grid: prepares the editor of one column (prDadosAlteracaoGrid names it, a
  // TDadosAlteracaoGrid); the default keeps the grid's editor and its permission.
  virtual void OnBeforeEditField(TWinControl* /*Sender*/, TObject* /*prDadosAlteracaoGrid*/, TWinControl*& /*prEdit*/,
                                 TCollectionItem* /*prItem*/, bool& /*prPodeEditar*/) {}
  // Review grid: turns the stored value of a column into its display text (default: as stored).
  virtual void OnGridItensMostraDado(const std::string& /*prNomeCampo*/, bool /*prEmFoco*/,
                                     std::string& /*prConteudo*/) {}
  // The grid's call, with the cell's column, canvas and rectangle: the text as above.
  virtual void OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco, std::string& prConteudo,
                                     TColumnKVT*& /*prColuna*/, TCanvas*& /*prCanvas*/, TRect& /*prRect*/) {
    OnGridItensMostraDado(prNomeCampo, prEmFoco, prConteudo);
  }

protected:
  TCustomEdit* FEditCODEMP = nullptr;
  TCustomEdit* FEditCHAVE = nullptr;
  TCustomEdit* FEditDATE = nullptr;
  int FCODTIPOISS = 0;
  int FTipLan = 0;
  std::string FNameFieldsContainerDadosISS;
  bool FEditandoLan = false;
};

// ---- item-level tables (company + entry key + item order) -------------------------------------

class TDadosMovSerItensISSPadraoDB : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TDadosMovSerItensISSPadraoDB, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  void SetORDEM(int prValor);
  int GetORDEM();
  bool Inicializa() override;

protected:
  int FORDEM = 0;
};

class TDadosMovSerItensISSPadraoDBMgr : public TDadosMovSerItensISSPadraoDB {
  KVT_CLASS(TDadosMovSerItensISSPadraoDBMgr, TDadosMovSerItensISSPadraoDB)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDB)
  ~TDadosMovSerItensISSPadraoDBMgr() override;
  bool Inicializa() override;
  // The entry-level step, then BDORDEM <- order edit, 0 when it holds no value.
  void SetDados() override;
  void SetEditORDEM(TCustomEdit* prEdit) { FEditORDEM = prEdit; }
  // Item tables with a review grid of their own open it here.
  virtual void ShowGridImportacao(TComponent* /*prSender*/) {}
  // The import review's action on a service item: the item-level ISS table aggregated under
  // prDaoMaster (of this class or a descendant) shows its grid for the master's current row;
  // without one, or without rows, "Não há dados a serem importados!".
  static void ClickDadosItensISS(TComponent* prSender, TDAOFactory* prDaoMaster);

protected:
  TCustomEdit* FEditORDEM = nullptr;
};

// ---- places of service --------------------------------------------------------------------------

class TOKA_BASE_TTABLOCPRESER : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABLOCPRESER, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODLOCPRESER)
  KVT_COLUNA_STRING(CODLOCEXP)
  KVT_COLUNA_STRING(DESLOCPRESER)
};

class TOKA_BASE_TTABLOCPRESERMGR : public TOKA_BASE_TTABLOCPRESER {
  KVT_CLASS(TOKA_BASE_TTABLOCPRESERMGR, TOKA_BASE_TTABLOCPRESER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABLOCPRESER)
  // Dataset "TBOKA_BASE_TTABLOCPRESER"; created without opening a query (key searches reach the table).
  static TOKA_BASE_TTABLOCPRESERMGR* CreateMGR(TComponent* prOwner, bool prCad);
  void GetConsulta();
  // The description of a place of service, "" when the registry lacks it.
  std::string GetDescricao(int prCodigo);
};

// ---- GISS Online ---------------------------------------------------------------------------------

class TOKA_EMP_TMOVSERGISSONLINE : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERGISSONLINE, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_INTEGER(CODLOCPRESER)
  KVT_COLUNA_STRING(CODOBRA)
  KVT_COLUNA_STRING(CONSTCIVIL)
};

class TOKA_EMP_TMOVSERGISSONLINEMGR : public TOKA_EMP_TMOVSERGISSONLINE {
  KVT_CLASS(TOKA_EMP_TMOVSERGISSONLINEMGR, TOKA_EMP_TMOVSERGISSONLINE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERGISSONLINE)
  ~TOKA_EMP_TMOVSERGISSONLINEMGR() override;
  // "tbOKA_EMP_TMOVSERGISSONLINE"; in an import, the empty structure with the place description
  // and a place-of-service manager of its own.
  static TOKA_EMP_TMOVSERGISSONLINEMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerGissonline"
  // Attention when an imported row names a place of service the registry lacks.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  void SetCODOBRA_MGR(TCustomEdit* prEdit) { FCODOBRA_MGR = prEdit; }
  void SetCODLOCPRESER_MGR(TCustomEdit* prEdit) { FCODLOCPRESER_MGR = prEdit; }
  void SetCONSTCIVIL_MGR(TCheckBox* prCheck) { FCONSTCIVIL_MGR = prCheck; }
  void SetDAOLocalidade(TOKA_BASE_TTABLOCPRESERMGR* prDao) { FDAOLocalidade = prDao; }
  TOKA_BASE_TTABLOCPRESERMGR* GetDAOLocalidade() const { return FDAOLocalidade; }
  // The place of service a screen shows when the row has none.
  void SetLocalidade(int prCodLocalidade) { FCodLocalidade = prCodLocalidade; }
  int GetLocalidade() const { return FCodLocalidade; }
  TOKA_BASE_TTABLOCPRESERMGR* GetDAOLocalidadeImportacao() const { return FDAOLocalidadeImportacao; }

private:
  TCustomEdit* FCODOBRA_MGR = nullptr;
  TCustomEdit* FCODLOCPRESER_MGR = nullptr;
  TCheckBox* FCONSTCIVIL_MGR = nullptr;
  TOKA_BASE_TTABLOCPRESERMGR* FDAOLocalidade = nullptr;
  int FCodLocalidade = 0;
  // Created in import mode, owned by the manager's owner.
  TOKA_BASE_TTABLOCPRESERMGR* FDAOLocalidadeImportacao = nullptr;
};

// ---- importers ------------------------------------------------------------------------------------

class TImportacaoLancamentoISSPadrao {
public:
  explicit TImportacaoLancamentoISSPadrao(TComponent* AOwner);
  virtual ~TImportacaoLancamentoISSPadrao() = default;
  TImportacaoLancamentoISSPadrao(const TImportacaoLancamentoISSPadrao&) = delete;
  TImportacaoLancamentoISSPadrao& operator=(const TImportacaoLancamentoISSPadrao&) = delete;

  // The importer of the ISS system linked to the city at the reference; a city without link
  // gives a base importer without data-access object (nothing written).
  static TImportacaoLancamentoISSPadrao* GetImportacaoLancamentoISS(TComponent* AOwner, int prCodCid, int prRef);

  virtual void SetDadosComplementares(TComponent* /*prOwner*/) {}
  virtual void InicializaVariaveis();
  virtual void SetRegistro();
  virtual void SetDados(int prCodEmp, int prChaveLancamento, int prCodCid);

  void SetCodEmpLay(int prValor) { FCodEmpLay = prValor; }
  int GetCodEmpLay() const { return FCodEmpLay; }
  void SetChaveLay(int prValor) { FChaveLay = prValor; }
  int GetChaveLay() const { return FChaveLay; }
  void SetTipoISS(int prValor) { FTipoISS = prValor; }
  int GetTipoISS() const { return FTipoISS; }
  void SetTipoISSCreate(int prValor) { FTipoISSCreate = prValor; }
  int GetTipoISSCreate() const { return FTipoISSCreate; }
  // The data-access object written (not owned); its change log is switched off.
  void SetDAOMovSerISS(TDadosMovSerISSPadraoDBMgr* prDao);
  TDadosMovSerISSPadraoDBMgr* GetDAOMovSerISS() const { return FDAOMovSerISS; }
  // The import's in-memory rows of complementary columns (not owned).
  void SetClientDataSetISS(TDAOFactory* prDados) { FClientDataSetISS = prDados; }
  TDAOFactory* GetClientDataSetISS() const { return FClientDataSetISS; }

protected:
  TComponent* FOwner = nullptr;
  int FCodEmpLay = 0;
  int FChaveLay = 0;
  int FTipoISS = 0;
  int FTipoISSCreate = 0;
  TDadosMovSerISSPadraoDBMgr* FDAOMovSerISS = nullptr;
  TDAOFactory* FClientDataSetISS = nullptr;
};

class TImportacaoLancamentoItensISSPadrao : public TImportacaoLancamentoISSPadrao {
public:
  explicit TImportacaoLancamentoItensISSPadrao(TComponent* AOwner) : TImportacaoLancamentoISSPadrao(AOwner) {}

  // An item importer without data-access object for every city, carrying the city's link type.
  static TImportacaoLancamentoItensISSPadrao* GetImportacaoLancamentoItensISS(TComponent* AOwner, int prCodCid, int prRef);

  void InicializaVariaveis() override;
  void SetRegistro() override;
  virtual void SetDadosItens(int prCodEmp, int prChaveLancamento, int prOrdem);
  void SetOrdemLay(int prValor) { FOrdemLay = prValor; }
  int GetOrdemLay() const { return FOrdemLay; }

protected:
  int FOrdemLay = 0;
};

class TImportacaoLancamentoGissOnline : public TImportacaoLancamentoISSPadrao {
public:
  explicit TImportacaoLancamentoGissOnline(TComponent* AOwner);

  // CIDEMP <- city (BDCODCID) of the company selected in the import manager's company edit.
  void SetDadosComplementares(TComponent* prOwner) override;
  void InicializaVariaveis() override;
  void SetRegistro() override;
  // Place 1 when the entry's city is the company's, else 2; writes the row at once.
  void SetDados(int prCodEmp, int prChaveLancamento, int prCodCid) override;
  std::string GetDESLOCPRESER(int prCODLOCPRESER);

  void SetCODLOCPRESERLay(int prValor) { FCODLOCPRESERLay = prValor; }
  int GetCODLOCPRESERLay() const { return FCODLOCPRESERLay; }
  void SetCODOBRALay(const std::string& prValor) { FCODOBRALay = prValor; }
  const std::string& GetCODOBRALay() const { return FCODOBRALay; }
  void SetCONSTCIVILLay(const std::string& prValor) { FCONSTCIVILLay = prValor; }
  const std::string& GetCONSTCIVILLay() const { return FCONSTCIVILLay; }
  void SetCIDEMP(int prValor) { FCIDEMP = prValor; }
  int GetCIDEMP() const { return FCIDEMP; }
  const std::string& GetDESLOCPRESERLay() const { return FDESLOCPRESERLay; }

private:
  int FCODLOCPRESERLay = -1;
  std::string FCODOBRALay = "#";
  std::string FCONSTCIVILLay = "#";
  std::string FDESLOCPRESERLay = "#";
  int FCIDEMP = 0;
  TOKA_BASE_TTABLOCPRESERMGR* FDAOLocalidade = nullptr;  // owned by the importer's owner
};

}  // namespace escrita
