#pragma once
// DIME quadro 48 values of entry items (OKA_EMP_TMOVENTQ48, OKA_EMP_TMOVSAIQ48): one row per item
// with its municipality and ten values; the screen binding whose edits follow the nature's quadro 48
// export code; the review-tree action and the import writer of an exit item's row.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;

class TOKA_EMP_TMOVQ48PADRAO : public TDadosComplementaresPadraoItemSpedMGR {
  KVT_CLASS(TOKA_EMP_TMOVQ48PADRAO, TDadosComplementaresPadraoItemSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoItemSpedMGR)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_CURRENCY(VLRSAIDA)
  KVT_COLUNA_CURRENCY(VLRESTORNOS)
  KVT_COLUNA_CURRENCY(VLRREMESSA)
  KVT_COLUNA_CURRENCY(VLRRETORNO)
  KVT_COLUNA_CURRENCY(VLRANULACOES)
  KVT_COLUNA_CURRENCY(VLRCANCELAMENTOS)
  KVT_COLUNA_CURRENCY(VLRDEVOLUCOES)
  KVT_COLUNA_CURRENCY(VLRREGDUPLICI)
  KVT_COLUNA_CURRENCY(VLROUTRENTRADAS)
  KVT_COLUNA_CURRENCY(VLRTOTALLIQUIDO)
};

class TOKA_EMP_TMOVQ48PADRAOMGR : public TOKA_EMP_TMOVQ48PADRAO {
  KVT_CLASS(TOKA_EMP_TMOVQ48PADRAOMGR, TOKA_EMP_TMOVQ48PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVQ48PADRAO)
  ~TOKA_EMP_TMOVQ48PADRAOMGR() override;

  bool Inicializa() override;
  // Row <- screen: appends when idle; company; key and order from their edits or the kept ones;
  // city (0 when empty); the ten values. No post.
  void SetDados() override;
  // Screen <- row, with the company edit set: edits enabled by the nature and export code; a new
  // row takes the city (participant's for 501, else the company's) and the accounting value as exits.
  void CarregarDados() override;
  // "TfrLancamentoQ48Padrao", then the screen is loaded.
  void Show(TComponent* prSender) override;

  void SetEditCODCID(TCustomEdit* p) { FEditCODCID = p; }
  void SetEditCODTER(TCustomEdit* p) { FEditCODTER = p; }
  void SetEditVLRCONTAB(TCustomEdit* p) { FEditVLRCONTAB = p; }
  void SetEditVLRSAIDA(TCustomEdit* p) { FEditVLRSAIDA = p; }
  void SetEditVLRESTORNOS(TCustomEdit* p) { FEditVLRESTORNOS = p; }
  void SetEditVLRREMESSA(TCustomEdit* p) { FEditVLRREMESSA = p; }
  void SetEditVLRRETORNO(TCustomEdit* p) { FEditVLRRETORNO = p; }
  void SetEditVLRANULACOES(TCustomEdit* p) { FEditVLRANULACOES = p; }
  void SetEditVLRCANCELAMENTOS(TCustomEdit* p) { FEditVLRCANCELAMENTOS = p; }
  void SetEditVLRDEVOLUCOES(TCustomEdit* p) { FEditVLRDEVOLUCOES = p; }
  void SetEditVLRREGDUPLICI(TCustomEdit* p) { FEditVLRREGDUPLICI = p; }
  void SetEditVLROUTRENTRADAS(TCustomEdit* p) { FEditVLROUTRENTRADAS = p; }
  void SetEditVLRTOTALLIQUIDO(TCustomEdit* p) { FEditVLRTOTALLIQUIDO = p; }
  void SetCodChave(int v) { FCodChave = v; }
  void SetCodOrdem(int v) { FCodOrdem = v; }
  void SetCodNat(int v) { FCodNat = v; }
  int GetCodNat() const { return FCodNat; }
  void SetCodExp(const std::string& v) { FCodExp = v; }
  const std::string& GetCodExp() const { return FCodExp; }

protected:
  // Keeps the nature of the item object's line and its quadro 48 export code, when registered.
  void GuardaNaturezaItem(TDAOFactory* prItem);
  static void ClickQ48Padrao(TComponent* prSender, TDAOFactory* prItem, TCustomEdit* prEditEmpresa, bool prSaida);

  TCustomEdit* FEditCODCID = nullptr;
  TCustomEdit* FEditCODTER = nullptr;
  TCustomEdit* FEditVLRCONTAB = nullptr;
  TCustomEdit* FEditVLRSAIDA = nullptr;
  TCustomEdit* FEditVLRESTORNOS = nullptr;
  TCustomEdit* FEditVLRREMESSA = nullptr;
  TCustomEdit* FEditVLRRETORNO = nullptr;
  TCustomEdit* FEditVLRANULACOES = nullptr;
  TCustomEdit* FEditVLRCANCELAMENTOS = nullptr;
  TCustomEdit* FEditVLRDEVOLUCOES = nullptr;
  TCustomEdit* FEditVLRREGDUPLICI = nullptr;
  TCustomEdit* FEditVLROUTRENTRADAS = nullptr;
  TCustomEdit* FEditVLRTOTALLIQUIDO = nullptr;
  int FCodChave = 0;
  int FCodOrdem = 0;
  int FCodNat = 0;
  std::string FCodExp;
};

class TOKA_EMP_TMOVENTQ48MGR : public TOKA_EMP_TMOVQ48PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTQ48MGR, TOKA_EMP_TMOVQ48PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVQ48PADRAOMGR)
  // OKA_EMP_TMOVENTQ48, "tbOKA_EMP_TMOVENTQ48"; editing module when editing or importing.
  static TOKA_EMP_TMOVENTQ48MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static TOKA_EMP_TMOVENTQ48MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The item's row filtered in the aggregated object, then its screen.
  static void ClickQ48(TComponent* prSender, TDAOFactory* prItem, TCustomEdit* prEditEmpresa);
};

class TOKA_EMP_TMOVSAIQ48MGR : public TOKA_EMP_TMOVQ48PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIQ48MGR, TOKA_EMP_TMOVQ48PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVQ48PADRAOMGR)
  // OKA_EMP_TMOVSAIQ48 ("TMP_OKA_EMP_TMOVSAIQ48_TEMP" with the session-table flag in an import).
  static TOKA_EMP_TMOVSAIQ48MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVSAIQ48MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // Staged rows reach their table with their exits (the exits commit copies them).
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  std::string GetSQLInconsistencias() override { return std::string(); }
  // The item's staged (or filtered) row in edit, then its screen.
  static void ClickQ48(TComponent* prSender, TDAOFactory* prItem, TCustomEdit* prEditEmpresa);
};

// Import writer of an exit item's quadro 48 row.
class TImportacaoQ48Padrao : public TObject {
public:
  TImportacaoQ48Padrao() { InicializaVariaveis(); }
  virtual ~TImportacaoQ48Padrao() = default;
  virtual void InicializaVariaveis();
  // Edits the item's row or appends it; municipality by the export code; exits and net total
  // take the accounting value; posts.
  virtual void SetRegistro();

  void SetDaoQ48(TOKA_EMP_TMOVQ48PADRAOMGR* p) { FDao = p; }
  TOKA_EMP_TMOVQ48PADRAOMGR* GetDaoQ48() const { return FDao; }
  void SetCODEMP(int v) { FCodEmp = v; }
  void SetCHAVE(int v) { FChave = v; }
  void SetORDEM(int v) { FOrdem = v; }
  void SetCODCID(int v) { FCodCid = v; }
  void SetCODCIDTER(int v) { FCodCidTer = v; }
  void SetCODEXP(int v) { FCodExp = v; }
  void SetVLRCONTAB(Currency v) { FVlrContab = v; }
  // The line's nature (kept for the caller; the row is keyed by the line).
  void SetCODNAT(int v) { FCodNat = v; }
  int GetCODNAT() const { return FCodNat; }

protected:
  TOKA_EMP_TMOVQ48PADRAOMGR* FDao = nullptr;
  int FCodEmp = -1;
  int FChave = -1;
  int FOrdem = -1;
  int FCodCid = -1;
  int FCodCidTer = -1;
  int FCodExp = -1;
  int FCodNat = -1;
  Currency FVlrContab;
};

}  // namespace escrita
