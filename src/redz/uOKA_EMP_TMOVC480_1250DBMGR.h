#pragma once
// ICMS-ST reimbursement data (C480) of the items of ECF documents: the member of the reimbursement
// records that hangs off an ECF item (the reading's key in BDCHAVE, the document and item orders)
// instead of a product line; the child manager the item manager keeps in every mode.

#include "entries/sped/uOKA_EMP_TSTRS1250_PADRAODB.h"

namespace escrita {

class TEdit_Date_Padrao_KVT;

class TOKA_EMP_TMOVC480_1250 : public TOKA_EMP_TSTRS1250_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVC480_1250, TOKA_EMP_TSTRS1250_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSTRS1250_PADRAOMGR)

  KVT_COLUNA_INTEGER(ORDEMDOCECF)
  KVT_COLUNA_INTEGER(ORDEMITEM)
  KVT_COLUNA_INTEGER(NUMDOCCOO)
  KVT_COLUNA_DATA(DATAREDZ)
};

class TOKA_EMP_TMOVC480_1250MGR : public TOKA_EMP_TMOVC480_1250 {
  KVT_CLASS(TOKA_EMP_TMOVC480_1250MGR, TOKA_EMP_TMOVC480_1250)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVC480_1250)

  // OKA_EMP_TMOVC480_1250 on the editing module with prCad, else the read-only one, every row
  // loaded. Without import: in memory numbering BDORDEMITEM. Import: the session table
  // TMP_OKA_EMP_TMOVC480_1250_TEMP in packets of 2000 with prHugeFileForTpIntegracao, else the
  // empty import structure.
  static TOKA_EMP_TMOVC480_1250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                              bool prHugeFileForTpIntegracao);
  static TOKA_EMP_TMOVC480_1250MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  void Show(TComponent* prOwner) override;
  // The common load (company and reading only), then the master ECF item's document order, reading
  // date, COO and item order above 0, whether or not a row exists. Saving writes the common keys.
  void CarregarDados() override;
  // The C480 rows of the ECF item prDAOMaster, reloaded by its BDORDEMDOCECF and BDORDEMITEM in a
  // bulk session.
  void Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) override;
  // Staged rows are moved by the commit of the readings.
  bool GravaTemporarioNaBase() override { return true; }

  // Master (ECF item) screen links.
  void setEditORDEMDOCECF(TCustomEdit* p) { FEditORDEMDOCECF = p; }
  TCustomEdit* getEditORDEMDOCECF() const { return FEditORDEMDOCECF; }
  void setEditORDEMITEM(TCustomEdit* p) { FEditORDEMITEM = p; }
  TCustomEdit* getEditORDEMITEM() const { return FEditORDEMITEM; }
  void setEditORDEMMAQ(TCustomEdit* p) { FEditORDEMMAQ = p; }
  TCustomEdit* getEditORDEMMAQ() const { return FEditORDEMMAQ; }
  void setEditDATAREDZ(TEdit_Date_Padrao_KVT* p) { FEditDATAREDZ = p; }
  TEdit_Date_Padrao_KVT* getEditDATAREDZ() const { return FEditDATAREDZ; }
  void setEditNUMDOCCOO(TCustomEdit* p) { FEditNUMDOCCOO = p; }
  TCustomEdit* getEditNUMDOCCOO() const { return FEditNUMDOCCOO; }
  // Complement screen links.
  void SetORDEMDOCECF_MGR(TCustomEdit* p) { FORDEMDOCECF_MGR = p; }
  TCustomEdit* GetORDEMDOCECF_MGR() const { return FORDEMDOCECF_MGR; }
  void SetORDEMITEM_MGR(TCustomEdit* p) { FORDEMITEM_MGR = p; }
  TCustomEdit* GetORDEMITEM_MGR() const { return FORDEMITEM_MGR; }
  void SetORDEMMAQ_MGR(TCustomEdit* p) { FORDEMMAQ_MGR = p; }
  TCustomEdit* GetORDEMMAQ_MGR() const { return FORDEMMAQ_MGR; }
  void SetDATAREDZ_MGR(TEdit_Date_Padrao_KVT* p) { FDATAREDZ_MGR = p; }
  TEdit_Date_Padrao_KVT* GetDATAREDZ_MGR() const { return FDATAREDZ_MGR; }
  void SetNUMDOCCOO_MGR(TCustomEdit* p) { FNUMDOCCOO_MGR = p; }
  TCustomEdit* GetNUMDOCCOO_MGR() const { return FNUMDOCCOO_MGR; }

protected:
  bool ChavesDeProduto() const override { return false; }

private:
  TCustomEdit* FEditORDEMDOCECF = nullptr;
  TCustomEdit* FEditORDEMITEM = nullptr;
  TCustomEdit* FEditORDEMMAQ = nullptr;
  TEdit_Date_Padrao_KVT* FEditDATAREDZ = nullptr;
  TCustomEdit* FEditNUMDOCCOO = nullptr;
  TCustomEdit* FORDEMDOCECF_MGR = nullptr;
  TCustomEdit* FORDEMITEM_MGR = nullptr;
  TCustomEdit* FORDEMMAQ_MGR = nullptr;
  TEdit_Date_Padrao_KVT* FDATAREDZ_MGR = nullptr;
  TCustomEdit* FNUMDOCCOO_MGR = nullptr;
};

}  // namespace escrita
