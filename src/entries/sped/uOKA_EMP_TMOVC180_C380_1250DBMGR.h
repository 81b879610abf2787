#pragma once
// The ICMS-ST reimbursement records of product lines: C180 and C181 of incoming lines (never
// staged in a session table), C185, C186 and C380 of outgoing lines (staged by a bulk import and
// copied by the exits' commit). Each member adds its own columns and screen steps to the shared
// manager of uOKA_EMP_TSTRS1250_PADRAODB.

#include <string>

#include "entries/sped/uOKA_EMP_TSTRS1250_PADRAODB.h"

namespace escrita {

class TComboBox;
class TEdit_Date_Padrao_KVT;

// ---- C180 --------------------------------------------------------------------------------------

class TOKA_EMP_TMOVC180_1250 : public TOKA_EMP_TSTRS1250_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVC180_1250, TOKA_EMP_TSTRS1250_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTRS1250_PADRAOMGR)
  // Retention responsible as the index of the screen's combo: the register's 1, 2, 3 are 0, 1, 2.
  KVT_COLUNA_INTEGER(RESPRETENCAO)
  KVT_COLUNA_INTEGER(CODARRECADACO)
  KVT_COLUNA_STRING(NUMDOCARRECADACAO)
  KVT_COLUNA_FLOAT(BCUNITICMSST)
  KVT_COLUNA_FLOAT(VLRUNITICMSST)
  KVT_COLUNA_FLOAT(VLRUNITFCPST)
};

class TOKA_EMP_TMOVC180_1250MGR : public TOKA_EMP_TMOVC180_1250 {
  KVT_CLASS(TOKA_EMP_TMOVC180_1250MGR, TOKA_EMP_TMOVC180_1250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVC180_1250)
  static TOKA_EMP_TMOVC180_1250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  static TOKA_EMP_TMOVC180_1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;
  // The common load, then the combos, the collection document and the unit ST values above 0.
  void CarregarDados() override;
  // The common save, then the combos (retention -1 and collection model 0 when none is chosen) and
  // the collection document's number; the unit ST values are not written from the screen.
  void SetDados() override;
  void Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) override;

  void SetRESPRETENCAO_MGR(TComboBox* p) { FRESPRETENCAO_MGR = p; }
  TComboBox* GetRESPRETENCAO_MGR() const { return FRESPRETENCAO_MGR; }
  void SetCODARRECADACO_MGR(TComboBox* p) { FCODARRECADACO_MGR = p; }
  TComboBox* GetCODARRECADACO_MGR() const { return FCODARRECADACO_MGR; }
  void SetNUMDOCARRECADACAO_MGR(TCustomEdit* p) { FNUMDOCARRECADACAO_MGR = p; }
  TCustomEdit* GetNUMDOCARRECADACAO_MGR() const { return FNUMDOCARRECADACAO_MGR; }
  void SetVLRUNITICMSST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRUNITICMSST_MGR = p; }
  TEdit_Numerico_Padrao_KVT* GetVLRUNITICMSST_MGR() const { return FVLRUNITICMSST_MGR; }
  void SetBCUNITICMSST_MGR(TEdit_Numerico_Padrao_KVT* p) { FBCUNITICMSST_MGR = p; }
  TEdit_Numerico_Padrao_KVT* GetBCUNITICMSST_MGR() const { return FBCUNITICMSST_MGR; }
  void SetVLRUNITFCPST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRUNITFCPST_MGR = p; }
  TEdit_Numerico_Padrao_KVT* GetVLRUNITFCPST_MGR() const { return FVLRUNITFCPST_MGR; }

protected:
  bool MostraValoresEstoque() const override { return false; }
  bool TemMotivo() const override { return false; }

private:
  TComboBox* FRESPRETENCAO_MGR = nullptr;
  TComboBox* FCODARRECADACO_MGR = nullptr;
  TCustomEdit* FNUMDOCARRECADACAO_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FVLRUNITICMSST_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FBCUNITICMSST_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FVLRUNITFCPST_MGR = nullptr;
};

// ---- C181 and C186: the reference to the original document ----------------------------------------

// Screen controls of the original document of a return (C181, C186).
struct TControlesDocOrig1250 {
  TComboBox* MODELO_MGR = nullptr;  // items are model texts ("55")
  TCustomEdit* SERIE_MGR = nullptr;
  TCustomEdit* SERIEMAQ_MGR = nullptr;  // C181 only
  TCustomEdit* CHAVENFE_MGR = nullptr;
  TEdit_Date_Padrao_KVT* DTEMISSAO_MGR = nullptr;
  TCustomEdit* NUMDOC_MGR = nullptr;
  TCustomEdit* ORDEMPRODORIG_MGR = nullptr;
};

class TOKA_EMP_TMOVC181_1250 : public TOKA_EMP_TSTRS1250_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVC181_1250, TOKA_EMP_TSTRS1250_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTRS1250_PADRAOMGR)
  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(SERIEMAQ)
  KVT_COLUNA_INTEGER(NUMDOC)
  KVT_COLUNA_STRING(CHAVENFE)
  KVT_COLUNA_DATA(DTEMISSAO)
  KVT_COLUNA_INTEGER(ORDEMPRODORIG)
};

class TOKA_EMP_TMOVC181_1250MGR : public TOKA_EMP_TMOVC181_1250 {
  KVT_CLASS(TOKA_EMP_TMOVC181_1250MGR, TOKA_EMP_TMOVC181_1250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVC181_1250)
  static TOKA_EMP_TMOVC181_1250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  static TOKA_EMP_TMOVC181_1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;
  // The common load, then (when the table has rows) the original document's model (the first combo
  // item equal to its text, the first item for an unknown model), series, ECF serial, key, date,
  // number and item.
  void CarregarDados() override;
  // The common save, then the original document: model by the chosen text (0 when none is chosen or
  // no model has it), texts as typed, the date when given, number and item (0 when not above 0).
  void SetDados() override;
  void Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) override;

  TControlesDocOrig1250& Controles() { return FControles; }
  void SetMODELO_MGR(TComboBox* p) { FControles.MODELO_MGR = p; }
  void SetSERIE_MGR(TCustomEdit* p) { FControles.SERIE_MGR = p; }
  void SetSERIEMAQ_MGR(TCustomEdit* p) { FControles.SERIEMAQ_MGR = p; }
  void SetCHAVENFE_MGR(TCustomEdit* p) { FControles.CHAVENFE_MGR = p; }
  void SetDTEMISSAO_MGR(TEdit_Date_Padrao_KVT* p) { FControles.DTEMISSAO_MGR = p; }
  void SetNUMDOC_MGR(TCustomEdit* p) { FControles.NUMDOC_MGR = p; }
  void SetORDEMPRODORIG_MGR(TCustomEdit* p) { FControles.ORDEMPRODORIG_MGR = p; }

private:
  TControlesDocOrig1250 FControles;
};

// ---- C185 and C380 ----------------------------------------------------------------------------

class TOKA_EMP_TMOVC185_1250 : public TOKA_EMP_TSTRS1250_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVC185_1250, TOKA_EMP_TSTRS1250_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTRS1250_PADRAOMGR)
};

class TOKA_EMP_TMOVC185_1250MGR : public TOKA_EMP_TMOVC185_1250 {
  KVT_CLASS(TOKA_EMP_TMOVC185_1250MGR, TOKA_EMP_TMOVC185_1250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVC185_1250)
  // The import structure adds the product columns of an imported line.
  static TOKA_EMP_TMOVC185_1250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                              bool prHugeFileForTpIntegracao);
  static TOKA_EMP_TMOVC185_1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;
  void Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) override;
  // Staged rows are copied by the commit of the exits session.
  bool GravaTemporarioNaBase() override { return true; }
};

class TOKA_EMP_TMOVC380_1250 : public TOKA_EMP_TSTRS1250_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVC380_1250, TOKA_EMP_TSTRS1250_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTRS1250_PADRAOMGR)
};

class TOKA_EMP_TMOVC380_1250MGR : public TOKA_EMP_TMOVC380_1250 {
  KVT_CLASS(TOKA_EMP_TMOVC380_1250MGR, TOKA_EMP_TMOVC380_1250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVC380_1250)
  static TOKA_EMP_TMOVC380_1250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                              bool prHugeFileForTpIntegracao);
  static TOKA_EMP_TMOVC380_1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;
  void Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) override;
  bool GravaTemporarioNaBase() override { return true; }
};

// ---- C186 ---------------------------------------------------------------------------------------

class TOKA_EMP_TMOVC186_1250 : public TOKA_EMP_TSTRS1250_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVC186_1250, TOKA_EMP_TSTRS1250_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTRS1250_PADRAOMGR)
  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_INTEGER(NUMDOC)
  KVT_COLUNA_STRING(CHAVENFE)
  KVT_COLUNA_DATA(DTEMISSAO)
  KVT_COLUNA_INTEGER(ORDEMPRODORIG)
  KVT_COLUNA_FLOAT(BCUNITICMSST)
  KVT_COLUNA_FLOAT(VLRUNITICMSST)
  KVT_COLUNA_FLOAT(VLRUNITFCPST)
};

class TOKA_EMP_TMOVC186_1250MGR : public TOKA_EMP_TMOVC186_1250 {
  KVT_CLASS(TOKA_EMP_TMOVC186_1250MGR, TOKA_EMP_TMOVC186_1250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVC186_1250)
  static TOKA_EMP_TMOVC186_1250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                              bool prHugeFileForTpIntegracao);
  static TOKA_EMP_TMOVC186_1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;
  // The common load, then for a current row not being inserted the original document (as C181,
  // without the ECF serial) and the unit ST values above 0. Saving writes only the common keys.
  void CarregarDados() override;
  void Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) override;
  bool GravaTemporarioNaBase() override { return true; }

  TControlesDocOrig1250& Controles() { return FControles; }
  void SetVLRUNITICMSST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRUNITICMSST_MGR = p; }
  void SetBCUNITICMSST_MGR(TEdit_Numerico_Padrao_KVT* p) { FBCUNITICMSST_MGR = p; }
  void SetVLRUNITFCPST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRUNITFCPST_MGR = p; }

protected:
  bool MostraValoresEstoque() const override { return false; }

private:
  TControlesDocOrig1250 FControles;
  TEdit_Numerico_Padrao_KVT* FVLRUNITICMSST_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FBCUNITICMSST_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FVLRUNITFCPST_MGR = nullptr;
};

}  // namespace escrita
