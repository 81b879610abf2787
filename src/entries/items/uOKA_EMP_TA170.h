#pragma once
// A170 items of a service item line (OKA_EMP_TA170): product or service, value, discount, credit
// base and origin, and the PIS and COFINS of each item, keyed by company, entry key, item order and
// item number. The service item manager owns the manager while editing and during imports.

#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TEdit_Numerico_Padrao_KVT;
class TOKA_BASE_TAB_BC_CREDMGR;
class TOKA_BASE_TAB_IND_ORIG_CREDMGR;
class TOKA_BASE_TTABCSTCOFMGR;
class TOKA_BASE_TTABCSTPISMGR;
class TSQLMGR;

class TOKA_EMP_TA170 : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TA170, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)

  KVT_COLUNA_INTEGER(NUM_ITEM)
  KVT_COLUNA_INTEGER(CODPROD)  // 0: not informed
  KVT_COLUNA_STRING(DESCR_COMPL)
  KVT_COLUNA_FLOAT(VL_ITEM)
  KVT_COLUNA_FLOAT(VL_DESC)
  KVT_COLUNA_INTEGER(NAT_BC_CRED)
  // Null when not informed.
  int GetIND_ORIG_CRED() { return FieldByName("BDIND_ORIG_CRED").AsInteger(); }
  // A value of 0 or less stores null.
  void SetIND_ORIG_CRED(int prValor);
  // The CSTs and the revenue nature keep the value given (null allowed); read as integers, 0 when empty.
  KVT_GET_INTEGER(GetCODCSTPIS, "BDCODCSTPIS")
  KVT_SET_VARIANT(SetCODCSTPIS, "BDCODCSTPIS")
  KVT_COLUNA_FLOAT(VL_BC_PIS)
  KVT_COLUNA_FLOAT(ALIQ_PIS)
  KVT_COLUNA_FLOAT(VL_PIS)
  KVT_GET_INTEGER(GetCODCSTCOF, "BDCODCSTCOF")
  KVT_SET_VARIANT(SetCODCSTCOF, "BDCODCSTCOF")
  KVT_COLUNA_FLOAT(VL_BC_COFINS)
  KVT_COLUNA_FLOAT(ALIQ_COFINS)
  KVT_COLUNA_FLOAT(VL_COFINS)
  KVT_GET_INTEGER(GetCODNATREC, "BDCODNATREC")
  KVT_SET_VARIANT(SetCODNATREC, "BDCODNATREC")

  bool Inicializa() override;
};

class TOKA_EMP_TA170MGR : public TOKA_EMP_TA170 {
  KVT_CLASS(TOKA_EMP_TA170MGR, TOKA_EMP_TA170)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TA170)
  ~TOKA_EMP_TA170MGR() override;

  // Table OKA_EMP_TA170, dataset "tbOKA_EMP_TA170"; rows kept in memory (numbered by BDNUM_ITEM)
  // outside imports, post mode 1 with an empty dataset carrying the review columns during imports.
  static TOKA_EMP_TA170MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;

  // Lookups (shared: never freed here).
  void SetDaoExistentes(int prEmpresa);
  void SetDaoProdutosExistentes(int prEmpresa);
  void SetDaoTABCSTPISExistentes();
  void SetDaoTABCSTCOFExistentes();
  void SetDaoTAB_BC_CREDExistentes();
  void SetDaoTAB_IND_ORIGExistentes();
  void SetDAOTTABCSTPIS(TOKA_BASE_TTABCSTPISMGR* p) { FDAOTTABCSTPIS = p; }
  void SetDAOTTABCSTCOF(TOKA_BASE_TTABCSTCOFMGR* p) { FDAOTTABCSTCOF = p; }
  void SetDAOTAB_BC_CRED(TOKA_BASE_TAB_BC_CREDMGR* p) { FDAOTAB_BC_CRED = p; }
  void SetDAOTAB_IND_ORIG_CRED(TOKA_BASE_TAB_IND_ORIG_CREDMGR* p) { FDAOTAB_IND_ORIG_CRED = p; }
  TOKA_BASE_TTABCSTPISMGR* GetDAOTTABCSTPIS() const { return FDAOTTABCSTPIS; }
  TOKA_BASE_TTABCSTCOFMGR* GetDAOTTABCSTCOF() const { return FDAOTTABCSTCOF; }
  TOKA_BASE_TAB_BC_CREDMGR* GetDAOTAB_BC_CRED() const { return FDAOTAB_BC_CRED; }
  TOKA_BASE_TAB_IND_ORIG_CREDMGR* GetDAOTAB_IND_ORIG_CRED() const { return FDAOTAB_IND_ORIG_CRED; }
  TSQLMGR* GetDAOCadProdutos() const { return FDAOCadProdutos; }

  void SetMgrProdutoUmAUm(TSQLMGR* p) { FMgrProdutoUmAUm = p; }
  TSQLMGR* GetMgrProdutoUmAUm() const { return FMgrProdutoUmAUm; }
  void SetTipoLancamento(int p) { FTipoLancamento = p; }
  int GetTipoLancamento() const { return FTipoLancamento; }
  void SetEditCodATVM(TEdit_Codigo_Search_KVT* p) { FEditCodATVM = p; }
  void SetEditDATAEMISSAO(TEdit_Date_Padrao_KVT* p) { FEditDATAEMISSAO = p; }
  void setEditVLRCONTABIL(TEdit_Numerico_Padrao_KVT* p) { FEditVLRCONTABIL = p; }
  TEdit_Numerico_Padrao_KVT* getEditVLRCONTABIL() const { return FEditVLRCONTABIL; }

  // Sum of BDVL_ITEM over every row, rounded to 2 decimals (0 without rows); the current row ends
  // after the last one.
  double fTotalVlrProduto();
  // The accounting value of the item line's edit less fTotalVlrProduto.
  double fDifTotProdutos();
  // The registry product whose service code is that of the municipal activity of the edit (only
  // prProduto when above 0), and linked to the company when prEmpresa is not 0; 0 when none or
  // when the edit holds no activity.
  int GetCodProATVM(int prProduto, int prEmpresa);
  // The first product of the company whose service code is the edit's activity; null when none
  // or when the edit holds no activity.
  Variant GetSugestaoCODPROD(int prEmpresa);
  // Whether the product has previdenciary activities.
  bool isCADPRO_ATVCONPREV(int prProduto);

  // The item screen, only under a parent that is not being browsed.
  void Show(TComponent* prSender);
  // "Não há dados a serem importados!" without rows, else the review grid.
  void ShowGridImportacao(TComponent* prSender);
  // Review-tree button of the rows under a service item line.
  static void ClickA170(TComponent* prSender, TDAOFactory* prMaster);

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

private:
  // The municipal activity of the edit, 0 when none.
  int CodigoAtividade() const;

  TOKA_BASE_TTABCSTPISMGR* FDAOTTABCSTPIS = nullptr;
  TOKA_BASE_TTABCSTCOFMGR* FDAOTTABCSTCOF = nullptr;
  TOKA_BASE_TAB_BC_CREDMGR* FDAOTAB_BC_CRED = nullptr;
  TOKA_BASE_TAB_IND_ORIG_CREDMGR* FDAOTAB_IND_ORIG_CRED = nullptr;
  TSQLMGR* FDAOCadProdutos = nullptr;
  TSQLMGR* FMgrProdutoUmAUm = nullptr;
  int FTipoLancamento = 0;
  TEdit_Numerico_Padrao_KVT* FEditVLRCONTABIL = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodATVM = nullptr;
  TEdit_Date_Padrao_KVT* FEditDATAEMISSAO = nullptr;
};

}  // namespace escrita
