#pragma once
// Cargo transported by an outgoing transport entry (OKA_EMP_TD160CARGATRANS, numbered by
// BDORDEMCARTRANS) and the fiscal documents of each cargo (OKA_EMP_TD162DOCFIS, numbered by
// BDORDEMDOCFIS within the cargo), the key rung of the tables that hang on a cargo, and the shared
// registry of transport types (OKA_BASE_TTABTIPOTRAN).

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TBloqueioLancamento_KVT;
class TObjListaDAOConsulta;
class TOKA_BASE_TTABDOCFISMGR;
class TOKA_EMP_TD162DOCFISMGR;

// ---- Transport types ---------------------------------------------------------------------------
class TOKA_BASE_TTABTIPOTRAN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPOTRAN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTRAN)
  KVT_COLUNA_INTEGER(CODEXPTRAN)
  KVT_COLUNA_STRING(DESCTRAN)
};

class TOKA_BASE_TTABTIPOTRANMGR : public TOKA_BASE_TTABTIPOTRAN {
  KVT_CLASS(TOKA_BASE_TTABTIPOTRANMGR, TOKA_BASE_TTABTIPOTRAN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPOTRAN)
  ~TOKA_BASE_TTABTIPOTRANMGR() override;
  // Dataset "TBOKA_BASE_TTABTIPOTRAN" on "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTIPOTRANMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // "select * from OKA_BASE_TTABTIPOTRAN"
  void GetConsulta();
  // The one transport-type manager of the list (a new one added to it when it holds none); nullptr
  // without a list. prWhere is not used.
  static TOKA_BASE_TTABTIPOTRANMGR* GetDAOTTABTIPOTRAN(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                       const std::string& prWhere = "");
  // Registers this manager in its own list and creates its lookup child once (owned).
  void SetDAOTTABTIPOTRANExistentes();
  TOKA_BASE_TTABTIPOTRANMGR* GetDAOTTABTIPOTRANExistentes() const { return FDAOTTABTIPOTRANExistentes; }

private:
  TOKA_BASE_TTABTIPOTRANMGR* FDAOTTABTIPOTRANExistentes = nullptr;
};

// ---- Cargo ---------------------------------------------------------------------------------------
class TOKA_EMP_TD160CARGATRANS : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TD160CARGATRANS, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMCARTRANS)
  KVT_COLUNA_INTEGER(CODTERREMETENTE)
  KVT_COLUNA_INTEGER(CODTERDESTINATARIO)
  KVT_COLUNA_INTEGER(CODTERCOLETA)
  KVT_COLUNA_INTEGER(CODTERENTREGA)
  KVT_COLUNA_INTEGER(CODTRAN)
  KVT_COLUNA_STRING(NRDESPACHO)
  KVT_COLUNA_INTEGER(CODCIDREMETENTE)
  KVT_COLUNA_INTEGER(CODCIDDESTINATARIO)
  KVT_COLUNA_INTEGER(CODCIDCOLETA)
  KVT_COLUNA_INTEGER(CODCIDENTREGA)
};

class TOKA_EMP_TD160CARGATRANSMGR : public TOKA_EMP_TD160CARGATRANS {
  KVT_CLASS(TOKA_EMP_TD160CARGATRANSMGR, TOKA_EMP_TD160CARGATRANS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD160CARGATRANS)
  ~TOKA_EMP_TD160CARGATRANSMGR() override;

  // OKA_EMP_TD160CARGATRANS (its session table in a bulk import), dataset
  // "tbOKA_EMP_TD160CARGATRANS"; tpIntegracao with prIntegracao, else tpMemory numbering
  // "bdORDEMCARTRANS" with prMemory, else tpTable. Creates and aggregates its D162 manager with the
  // same flags.
  static TOKA_EMP_TD160CARGATRANSMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory = false,
                                               bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);

  // Row check of the import review: lock of the exit's period, the exit, the cargo order, then the
  // sender (ends the check), recipient, pickup and delivery participants.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true: the exits commit copies the staged rows
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""
  std::string GetSQLInconsistencias() override;  // the session's findings of type 14

  // Loads the transport-type lookup from the consultation list.
  void SetDaosExistentes();
  TOKA_BASE_TTABTIPOTRANMGR* GetDAOTTABTIPOTRANExistentes() const { return FDAOTTABTIPOTRANExistentes; }
  TOKA_EMP_TD162DOCFISMGR* GetDAOD162() const { return FDAOD162; }
  // The participants registry (shared, not owned), kept for the screens.
  void SetDAOTerceirosExistentes(TDAOFactory* prDao) { FDAOTerceirosExistentes = prDao; }
  TDAOFactory* GetDAOTerceirosExistentes() const { return FDAOTerceirosExistentes; }
  void SetModelo(int prModelo) { FModelo = prModelo; }
  int GetModelo() const { return FModelo; }

  // Asks the application server to link the session's cargo participants.
  void VincularParticipantes();
  void Show(TComponent* prSender);  // "TfrLancamentoD160CargaTrans"
  // "Não há dados a serem importados!" without rows, else "TfrImportacaoGrid_D160" (manager, prCDS).
  void ShowGridImportacao(TComponent* prSender, TComponent* prCDS);
  TBloqueioLancamento_KVT* GetBloqueio();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TD162DOCFISMGR* FDAOD162 = nullptr;  // owned
  TOKA_BASE_TTABTIPOTRANMGR* FDAOTTABTIPOTRANExistentes = nullptr;
  TDAOFactory* FDAOTerceirosExistentes = nullptr;
  TBloqueioLancamento_KVT* FBloqueio = nullptr;  // owned, made on first use
  int FModelo = 0;
};

// ---- Cargo-key rung ------------------------------------------------------------------------------
class TDAOFactoryLancamentoItensD160CargaTrans_YK : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TDAOFactoryLancamentoItensD160CargaTrans_YK, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  int GetORDEMCARTRANS() { return FORDEMCARTRANS = FieldByName("BDORDEMCARTRANS").AsInteger(); }
  void SetORDEMCARTRANS(int prValor) {
    FORDEMCARTRANS = prValor;
    FieldByName("BDORDEMCARTRANS").SetAsInteger(prValor);
  }
  bool Inicializa() override;

protected:
  int FORDEMCARTRANS = 0;
};

class TDAOFactoryLancamentoItensD160CargaTrans_YKMGR : public TDAOFactoryLancamentoItensD160CargaTrans_YK {
  KVT_CLASS(TDAOFactoryLancamentoItensD160CargaTrans_YKMGR, TDAOFactoryLancamentoItensD160CargaTrans_YK)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensD160CargaTrans_YK)
  // The screen's cargo-order edit (handed, not owned).
  void SetORDEMCARTRANS_MGR(TCustomEdit* prEdit) { FORDEMCARTRANS_MGR = prEdit; }
  TCustomEdit* GetORDEMCARTRANS_MGR() const { return FORDEMCARTRANS_MGR; }
  bool Inicializa() override;

private:
  TCustomEdit* FORDEMCARTRANS_MGR = nullptr;
};

// ---- Documents of a cargo --------------------------------------------------------------------------
class TOKA_EMP_TD162DOCFIS : public TDAOFactoryLancamentoItensD160CargaTrans_YKMGR {
  KVT_CLASS(TOKA_EMP_TD162DOCFIS, TDAOFactoryLancamentoItensD160CargaTrans_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensD160CargaTrans_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMDOCFIS)
  KVT_COLUNA_STRING(CHAVENFE)
  KVT_COLUNA_INTEGER(CODDOCFIS)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_INTEGER(NRDOC)
  KVT_COLUNA_DATA(DTDOC)
  KVT_COLUNA_CURRENCY(VLRDOC)
  KVT_COLUNA_CURRENCY(VLRMER)
  KVT_COLUNA_CURRENCY(QTDVOL)
  KVT_COLUNA_CURRENCY(PESOBRUTO)
  KVT_COLUNA_CURRENCY(PESOLIQ)
};

class TOKA_EMP_TD162DOCFISMGR : public TOKA_EMP_TD162DOCFIS {
  KVT_CLASS(TOKA_EMP_TD162DOCFISMGR, TOKA_EMP_TD162DOCFIS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD162DOCFIS)
  ~TOKA_EMP_TD162DOCFISMGR() override;

  // OKA_EMP_TD162DOCFIS (its session table in a bulk import), dataset "tbOKA_EMP_TD162DOCFIS";
  // tpIntegracao with prIntegracao, else tpMemory numbering "BDORDEMDOCFIS" with prMemory, else
  // tpTable.
  static TOKA_EMP_TD162DOCFISMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory = false,
                                           bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);
  // The D162 manager of the list, or a new one on the query module in memory mode added to it;
  // nullptr without a list. The company is not used.
  static TOKA_EMP_TD162DOCFISMGR* GetDAOD162(TComponent* prOwner, int prCODEMP, TObjListaDAOConsulta* prObjListaDaoConsulta);

  // The exit and the cargo order, each reported on its own.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""

  // Adds itself to its consultation list and loads the lookup of document models.
  void SetDaosExistentes();
  TOKA_BASE_TTABDOCFISMGR* GetDAOTTABDOCFISExistentes() const { return FDAOTTABDOCFISExistentes; }

  void Show(TComponent* prSender);  // "TfrLancamentoD162DocFis"
  // "Não há dados a serem importados!" without rows, else "TfrImportacaoGrid_D162" (manager).
  void ShowGridImportacao(TComponent* prSender);
  // The review tree's action on a cargo row of prDAOMaster: its documents in the review grid.
  void ClickD162(TComponent* prSender, TDAOFactory* prDAOMaster);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_BASE_TTABDOCFISMGR* FDAOTTABDOCFISExistentes = nullptr;
};

// ---- Complementary data keyed by a cargo -----------------------------------------------------------
class TDadosComplementaresPadraoD160CargaTransSped : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TDadosComplementaresPadraoD160CargaTransSped, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)
  int GetORDEMCARTRANS() { return FORDEMCARTRANS = FieldByName("BDORDEMCARTRANS").AsInteger(); }
  void SetORDEMCARTRANS(int prValor) {
    FORDEMCARTRANS = prValor;
    FieldByName("BDORDEMCARTRANS").SetAsInteger(prValor);
  }
  bool Inicializa() override;

protected:
  int FORDEMCARTRANS = 0;
};

class TDadosComplementaresPadraoD160CargaTransSpedMGR : public TDadosComplementaresPadraoD160CargaTransSped {
  KVT_CLASS(TDadosComplementaresPadraoD160CargaTransSpedMGR, TDadosComplementaresPadraoD160CargaTransSped)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoD160CargaTransSped)
  void setEditORDEMCARTRANS(TCustomEdit* prEdit) { FEditORDEMCARTRANS = prEdit; }
  TCustomEdit* getEditORDEMCARTRANS() const { return FEditORDEMCARTRANS; }
  bool Inicializa() override;

private:
  TCustomEdit* FEditORDEMCARTRANS = nullptr;
};

}  // namespace escrita
