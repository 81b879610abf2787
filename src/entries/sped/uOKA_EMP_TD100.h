#pragma once
// D100 complement of transport entries: one row per incoming entry (OKA_EMP_TD100ENT) or exit
// (OKA_EMP_TD100SAI, staged in its session table during a bulk import) with the CT-e type and keys,
// freight indicator, cities, account, PIS/COFINS data, natures and the D101 values.
//   TOKA_EMP_TD100PADRAO     the record: one accessor pair per column (variants read Null when empty)
//   TOKA_EMP_TD100PADRAOMGR  screen binding, lookups, the document list and the import row checks
//   TOKA_EMP_TD100ENTMGR     incoming binding (freight nature, credit-base natures)
//   TOKA_EMP_TD100SAIMGR     outgoing binding; owns the D130, D160 and D110 managers of the exit

#include <memory>
#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TACOESINCONSMGR;
class TComboBox;
class TComboBox_Loockup_Padrao_KVT;
class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;
class TOKA_BASE_TAB_BC_CREDMGR;
class TOKA_BASE_TCADINFCOMMGR;
class TOKA_BASE_TTABCSTCOFMGR;
class TOKA_BASE_TTABCSTPISMGR;
class TOKA_BASE_TTABCTAMGR;
class TOKA_BASE_TTABNATFRETEMGR;
class TOKA_BASE_TTAB_NATRECMGR;
class TOKA_EMP_TD110SAIMGR;
class TOKA_EMP_TD130COMPLCONMGR;
class TOKA_EMP_TD160CARGATRANSMGR;
class TOKA_EMP_TD195PADRAOMGR;
class TStringList;

class TOKA_EMP_TD100PADRAO : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TD100PADRAO, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  KVT_COLUNA_STRING(CHAVECTE)
  KVT_COLUNA_INTEGER(TIPOCTE)
  KVT_COLUNA_STRING(CHAVECTEREF)
  KVT_COLUNA_VARIANT(INDFRETE)
  KVT_COLUNA_VARIANT(CIDORIGEM)
  KVT_COLUNA_VARIANT(CIDDEST)
  KVT_COLUNA_VARIANT(ORDEMINFCOM)
  KVT_COLUNA_VARIANT(CODCTA)
  KVT_COLUNA_VARIANT(CODPLAPADRAO)
  KVT_COLUNA_VARIANT(CODTPLA)
  KVT_COLUNA_FLOAT(VLRPIS)
  KVT_COLUNA_FLOAT(VLRCOFINS)
  KVT_COLUNA_FLOAT(VLR_FCP_UF_DEST)
  KVT_COLUNA_FLOAT(VLRICMS_UF_DEST)
  KVT_COLUNA_FLOAT(VLRICMS_UF_REM)
  KVT_COLUNA_VARIANT(CODNATF)
  KVT_COLUNA_VARIANT(CODCSTPIS)
  KVT_COLUNA_FLOAT(VL_BC_PIS)
  KVT_COLUNA_FLOAT(ALIQ_PIS)
  KVT_COLUNA_FLOAT(VL_PIS)
  KVT_COLUNA_VARIANT(CODCSTCOF)
  KVT_COLUNA_FLOAT(VL_BC_COF)
  KVT_COLUNA_FLOAT(ALIQ_COF)
  KVT_COLUNA_FLOAT(VL_COF)
  KVT_COLUNA_VARIANT(CODNATBC)
  KVT_COLUNA_VARIANT(CODNATRec)

  bool Inicializa() override;
};

class TOKA_EMP_TD100PADRAOMGR : public TOKA_EMP_TD100PADRAO {
  KVT_CLASS(TOKA_EMP_TD100PADRAOMGR, TOKA_EMP_TD100PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD100PADRAO)
  ~TOKA_EMP_TD100PADRAOMGR() override;

  // Import review of a row: a missing origin or destination city (when the option BDCTESEMCIDENT
  // is set) and a complementary information of 0.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true: the exits commit copies the staged rows
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""
  // Screen -> row: company, key (0 when empty), account pair (both null without an account other
  // than 0), then every bound control.
  void SetDados() override;
  // Row -> screen, only with a current row.
  void CarregarDados() override;
  // The screen named by SetNomeFormDadosComp (manager, issue-date text) while the owning entry is
  // being edited or inserted, then CarregarDados.
  void Show(TComponent* prSender) override;
  // "Não há dados a serem importados!" without rows, else "TfrImportacaoGrid_D100" (manager, prCDS).
  void ShowGridImportacao(TComponent* prSender, TComponent* prCDS);
  // Loads the lookups from the consultation list: accounts, PIS and COFINS CSTs, freight natures.
  virtual void SetDaosExistentes();
  // The document of the current row: the text after the comma of the first line of the document
  // list whose key (before the comma) is the row's BDCHAVE; "" when there is none.
  std::string GetDocumento();

  // The document list ("key,first number" lines the importers add); owned. SetDocumentoPadrao
  // replaces it and takes ownership of prLista.
  TStringList* GetDocumentoPadrao() const { return FDocumentos.get(); }
  void SetDocumentoPadrao(TStringList* prLista);

  // The company's import options (handed, not owned).
  void SetDAOACOESINCONS(TACOESINCONSMGR* prDao);
  TACOESINCONSMGR* GetDAOACOESINCONS() const { return FDAOACOESINCONS; }
  // Kept for the host, not used here.
  void SetDAOD195(TOKA_EMP_TD195PADRAOMGR* prDao) { FDAOD195 = prDao; }
  TOKA_EMP_TD195PADRAOMGR* GetDAOD195() const { return FDAOD195; }
  void SetDATCadInfComplementares(TOKA_BASE_TCADINFCOMMGR* prDao) { FDATCadInfComplementares = prDao; }
  TOKA_BASE_TCADINFCOMMGR* GetDATCadInfComplementares() const { return FDATCadInfComplementares; }
  void SetModelo(int prModelo) { FModelo = prModelo; }
  int GetModelo() const { return FModelo; }
  void SetNomeFormDadosComp(const std::string& prNome) { SetNomeForm(prNome); }
  void SetDataEmissao(const std::string& prData) { FDataEmissao = prData; }
  const std::string& GetDataEmissao() const { return FDataEmissao; }

  // Lookups loaded by SetDaosExistentes (shared, not owned).
  TOKA_BASE_TTABCTAMGR* GetDAOContasExistentes() const { return FDAOContas; }
  TOKA_BASE_TTABCSTPISMGR* GetDAOCSTPISExistentes() const { return FDAOCSTPIS; }
  TOKA_BASE_TTABCSTCOFMGR* GetDAOCSTCOFExistentes() const { return FDAOCSTCOF; }
  TOKA_BASE_TTABNATFRETEMGR* GetDAONatFreteExistentes() const { return FDAONatFrete; }

  // Screen controls (handed by the host screen, never freed here).
#define TD100_CONTROLE(Tipo, Nome)                \
 public:                                          \
  void Set##Nome(Tipo* prControle) { F##Nome = prControle; } \
  Tipo* Get##Nome() const { return F##Nome; }     \
                                                  \
 protected:                                       \
  Tipo* F##Nome = nullptr;

  TD100_CONTROLE(TEdit_Codigo_Search_KVT, CODCTA_MGR)
  TD100_CONTROLE(TEdit_Codigo_Search_KVT, ORDEMINFCOM_MGR)
  TD100_CONTROLE(TComboBox, TIPOCTE_MGR)
  TD100_CONTROLE(TCustomEdit, CHAVECTEREF_MGR)
  TD100_CONTROLE(TCustomEdit, CHAVECTE_MGR)
  TD100_CONTROLE(TComboBox_Loockup_Padrao_KVT, INDFRETE_MGR)
  TD100_CONTROLE(TEdit_Codigo_Search_KVT, CIDORIGEM_MGR)
  TD100_CONTROLE(TEdit_Codigo_Search_KVT, CIDDEST_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRPIS_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRCOFINS_MGR)
  TD100_CONTROLE(TEdit_Codigo_Search_KVT, CODCSTPIS_MGR)
  TD100_CONTROLE(TEdit_Codigo_Search_KVT, CODCSTCOF_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_BC_PIS_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, ALIQ_PIS_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_BC_COF_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, ALIQ_COF_MGR)
  TD100_CONTROLE(TEdit_Codigo_Search_KVT, CodNatBC_MGR)
  TD100_CONTROLE(TEdit_Codigo_Search_KVT, CodNatRec_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, VLR_FCP_UF_DEST_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRICMS_UF_DEST_MGR)
  TD100_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRICMS_UF_REM_MGR)
#undef TD100_CONTROLE

 public:
  // Helpers over a code edit: its code (Null when empty); shows a code and looks it up, or clears
  // the edit for Null.
  static Variant CodigoEdit(const TEdit_Codigo_Search_KVT* prEdit);
  static void MostraCodigo(TEdit_Codigo_Search_KVT* prEdit, const Variant& prCodigo);

 protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  // The incoming option BDCTESEMCIDENT or the outgoing BDCTESEMCIDSAI: false without options.
  bool OpcaoAcoesInconsistencia(const char* prCampo);

  std::unique_ptr<TStringList> FDocumentos;
  TACOESINCONSMGR* FDAOACOESINCONS = nullptr;
  TOKA_EMP_TD195PADRAOMGR* FDAOD195 = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FDATCadInfComplementares = nullptr;
  TOKA_BASE_TTABCTAMGR* FDAOContas = nullptr;
  TOKA_BASE_TTABCSTPISMGR* FDAOCSTPIS = nullptr;
  TOKA_BASE_TTABCSTCOFMGR* FDAOCSTCOF = nullptr;
  TOKA_BASE_TTABNATFRETEMGR* FDAONatFrete = nullptr;
  std::unique_ptr<TStringList> FParametroDataEmissao;  // the issue-date text handed to the screen
  int FModelo = 0;
  std::string FDataEmissao;
};

class TOKA_EMP_TD100ENTMGR : public TOKA_EMP_TD100PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TD100ENTMGR, TOKA_EMP_TD100PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD100PADRAOMGR)
  ~TOKA_EMP_TD100ENTMGR() override;

  // OKA_EMP_TD100ENT, dataset "tbOKA_EMP_TD100ENT"; tpIntegracao with prIntegracao (the empty
  // structure with the review columns), else tpTable.
  static TOKA_EMP_TD100ENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  void SetDados() override;       // the base's, then BDCODNATF from its combo
  void CarregarDados() override;  // the base's, then the freight nature when not null
  void SetDaosExistentes() override;  // the base's lookups and the credit-base natures

  void SetCODNATF_MGR(TComboBox_Loockup_Padrao_KVT* prCombo) { FCODNATF_MGR = prCombo; }
  TComboBox_Loockup_Padrao_KVT* GetCODNATF_MGR() const { return FCODNATF_MGR; }
  TOKA_BASE_TAB_BC_CREDMGR* GetDAONatBCExistentes() const { return FDAONatBC; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TComboBox_Loockup_Padrao_KVT* FCODNATF_MGR = nullptr;
  TOKA_BASE_TAB_BC_CREDMGR* FDAONatBC = nullptr;
};

class TOKA_EMP_TD100SAIMGR : public TOKA_EMP_TD100PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TD100SAIMGR, TOKA_EMP_TD100PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD100PADRAOMGR)
  ~TOKA_EMP_TD100SAIMGR() override;

  // OKA_EMP_TD100SAI ("TMP_OKA_EMP_TD100SAI_TEMP" in a bulk import), dataset "tbOKA_EMP_TD100SAI";
  // tpIntegracao with prIntegracao, else tpTable. Children, owned:
  //   prCad and prIntegracao: D130, D160 and D110 in import mode with the same session flag;
  //   prCad only: D130 and D160 in memory mode, D110 outside import mode;
  //   prIntegracao only: the three on the query module in import mode;
  //   neither: none.
  static TOKA_EMP_TD100SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  // The framework's check; then, unless the option BDCTESEMCIDSAI is set, the session's server
  // notices of a CT-e without cities (type 20, code 196) are deleted. A failed delete is reported
  // in prLista as an error.
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // With the option BDCTESEMCIDSAI: the session's notices of type 20; without it "".
  std::string GetSQLInconsistencias() override;
  void SetDaosExistentes() override;  // the base's lookups and the natures of revenue

  TOKA_EMP_TD130COMPLCONMGR* GetDAOComplConhecRodCargas() const { return FDAOComplConhecRodCargas; }
  void SetDAOComplConhecRodCargas(TOKA_EMP_TD130COMPLCONMGR* prDao) { FDAOComplConhecRodCargas = prDao; }
  TOKA_EMP_TD160CARGATRANSMGR* GetDAOD160CargaTrans() const { return FDAOD160CargaTrans; }
  void SetDAOD160CargaTrans(TOKA_EMP_TD160CARGATRANSMGR* prDao) { FDAOD160CargaTrans = prDao; }
  TOKA_EMP_TD110SAIMGR* GetDAOItensServicoTranporte() const { return FDAOItensServicoTranporte; }
  void SetDAOItensServicoTranporte(TOKA_EMP_TD110SAIMGR* prDao) { FDAOItensServicoTranporte = prDao; }
  TOKA_BASE_TTAB_NATRECMGR* GetDAONatRecExistentes() const { return FDAONatRec; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TD130COMPLCONMGR* FDAOComplConhecRodCargas = nullptr;
  TOKA_EMP_TD160CARGATRANSMGR* FDAOD160CargaTrans = nullptr;
  TOKA_EMP_TD110SAIMGR* FDAOItensServicoTranporte = nullptr;
  TOKA_BASE_TTAB_NATRECMGR* FDAONatRec = nullptr;
};

}  // namespace escrita
