#pragma once
// C100 complement of a goods entry (tables OKA_EMP_TC100ENT and OKA_EMP_TC100SAI, one row per
// entry): the C100 values the header has no column for (freight indicator, freight, insurance,
// other expenses, untaxed abatement, PIS/COFINS totals) and the three C101 totals of the rate
// differential of sales to final consumers in another state.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TComboBox_Loockup_Padrao_KVT;
class TEdit_Numerico_Padrao_KVT;
class TOKA_EMP_TMOVSAIVLTRANMGR;
class TOKA_EMP_TMOVENTOPIMPMGR;
class TOKA_EMP_TC195PADRAOMGR;

class TOKA_EMP_TC100 : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TC100, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  KVT_COLUNA_VARIANT(INDFRETE)  // freight indicator, empty when not informed
  KVT_COLUNA_FLOAT(VLRFRETE)
  KVT_COLUNA_FLOAT(VLRSEGURO)
  KVT_COLUNA_FLOAT(VLROUTDESP)
  KVT_COLUNA_CURRENCY(VLRABATNT)  // untaxed abatement, four decimals
  KVT_COLUNA_FLOAT(VLRTOTPIS)
  KVT_COLUNA_FLOAT(VLRTOTCOFINS)
  KVT_COLUNA_FLOAT(VLRTOTPISST)
  KVT_COLUNA_FLOAT(VLRTOTCOFINSST)
  KVT_COLUNA_FLOAT(VLR_FCP_UF_DEST)
  KVT_COLUNA_FLOAT(VLRICMS_UF_DEST)
  KVT_COLUNA_FLOAT(VLRICMS_UF_REM)
};

class TOKA_EMP_TC100MGR : public TOKA_EMP_TC100 {
  KVT_CLASS(TOKA_EMP_TC100MGR, TOKA_EMP_TC100)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC100)
  ~TOKA_EMP_TC100MGR() override;

  bool Inicializa() override;
  // Row <- screen: company, key (0 when the key edit is empty), the freight indicator's selected
  // value (empty when nothing is selected), each value of an assigned edit (the abatement rounded
  // to four decimals). A control not assigned leaves its column as it was.
  void SetDados() override;
  // Screen <- row (nothing for an empty dataset): the freight indicator (when empty, item 1 for a
  // complement being inserted and item 0 otherwise; the combo's text is kept as the initial one),
  // then each value into its edit, formatted, its text kept as the edit's initial value.
  void CarregarDados() override;
  // Opens the form named by SetNomeFormDadosComp, only under an entry that is not being browsed.
  void Show(TComponent* prSender) override;

  // Screen controls and links (handed by the host before Show, never freed here).
  TComboBox_Loockup_Padrao_KVT* getINDFRETE_MGR() const { return FINDFRETE_MGR; }
  void SetINDFRETE_MGR(TComboBox_Loockup_Padrao_KVT* p) { FINDFRETE_MGR = p; }
  void SetVLRFRETE_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRFRETE_MGR = p; }
  void SetVLRSEGURO_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRSEGURO_MGR = p; }
  void SetVLROUTDESP_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLROUTDESP_MGR = p; }
  void SetVLRABATNT_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRABATNT_MGR = p; }
  void SetVLRTOTPIS_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRTOTPIS_MGR = p; }
  void SetVLRTOTCOFINS_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRTOTCOFINS_MGR = p; }
  void SetVLRTOTPISST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRTOTPISST_MGR = p; }
  void SetVLRTOTCOFINSST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRTOTCOFINSST_MGR = p; }
  void SetVLR_FCP_UF_DEST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLR_FCP_UF_DEST_MGR = p; }
  void SetVLRICMS_UF_DEST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRICMS_UF_DEST_MGR = p; }
  void SetVLRICMS_UF_REM_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRICMS_UF_REM_MGR = p; }
  void SetDAOModelo_1_4(TOKA_EMP_TMOVSAIVLTRANMGR* p) { FDAOModelo_1_4 = p; }
  TOKA_EMP_TMOVSAIVLTRANMGR* GetDAOModelo_1_4() const { return FDAOModelo_1_4; }
  void SetDAOLancInfcom_complemento(TDAOFactory* p) { FDAOLancInfcom_complemento = p; }
  TDAOFactory* GetDAOLancInfcom_complemento() const { return FDAOLancInfcom_complemento; }
  void SetDAOC195(TOKA_EMP_TC195PADRAOMGR* p) { FDAOC195 = p; }
  TOKA_EMP_TC195PADRAOMGR* GetDAOC195() const { return FDAOC195; }
  void SetDAOC120(TOKA_EMP_TMOVENTOPIMPMGR* p) { FDAOC120 = p; }
  TOKA_EMP_TMOVENTOPIMPMGR* GetDAOC120() const { return FDAOC120; }
  void SetUF(const std::string& p) { FUF = p; }
  const std::string& GetUF() const { return FUF; }
  void SetModelo(int p) { FModelo = p; }
  int GetModelo() const { return FModelo; }
  void SetEmitente(int p) { FEmitente = p; }
  int GetEmitente() const { return FEmitente; }
  void SetDataEmissao(const std::string& p) { FDataEmissao = p; }
  const std::string& GetDataEmissao() const { return FDataEmissao; }
  void SetNomeFormDadosComp(const std::string& p) { FNomeFormDadosComp = p; }
  const std::string& GetNomeFormDadosComp() const { return FNomeFormDadosComp; }
  const std::string& GetValorInicialCombobox() const { return FValorInicialCombobox; }

protected:
  void LimpaLigacoes();

  TComboBox_Loockup_Padrao_KVT* FINDFRETE_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT *FVLRFRETE_MGR = nullptr, *FVLRSEGURO_MGR = nullptr, *FVLROUTDESP_MGR = nullptr,
                            *FVLRABATNT_MGR = nullptr, *FVLRTOTPIS_MGR = nullptr, *FVLRTOTCOFINS_MGR = nullptr,
                            *FVLRTOTPISST_MGR = nullptr, *FVLRTOTCOFINSST_MGR = nullptr,
                            *FVLR_FCP_UF_DEST_MGR = nullptr, *FVLRICMS_UF_DEST_MGR = nullptr,
                            *FVLRICMS_UF_REM_MGR = nullptr;
  TOKA_EMP_TMOVSAIVLTRANMGR* FDAOModelo_1_4 = nullptr;
  TDAOFactory* FDAOLancInfcom_complemento = nullptr;
  TOKA_EMP_TC195PADRAOMGR* FDAOC195 = nullptr;
  TOKA_EMP_TMOVENTOPIMPMGR* FDAOC120 = nullptr;
  std::string FUF, FDataEmissao, FNomeFormDadosComp, FValorInicialCombobox;
  int FModelo = 0, FEmitente = 0;
};

class TOKA_EMP_TC100SAIMGR : public TOKA_EMP_TC100MGR {
  KVT_CLASS(TOKA_EMP_TC100SAIMGR, TOKA_EMP_TC100MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC100MGR)
  // OKA_EMP_TC100SAI ("TMP_OKA_EMP_TC100SAI_TEMP" in a bulk import session), dataset
  // "tbOKA_EMP_TC100SAI", data module by prCad; tpIntegracao with prIntegracao, else tpTable; tree
  // aggregation 2, fields container "FCC100". In import mode: packets of 2000 in a bulk session,
  // else the empty structure with bdTROCAINDFRETE and bdCHAVESPED. Outside import mode no query is
  // opened and no session configured.
  static TOKA_EMP_TC100SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  // The session's rows are copied by the commit of the exits session.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
};

class TOKA_EMP_TC100ENTMGR : public TOKA_EMP_TC100MGR {
  KVT_CLASS(TOKA_EMP_TC100ENTMGR, TOKA_EMP_TC100MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC100MGR)
  // OKA_EMP_TC100ENT, dataset "tbOKA_EMP_TC100ENT", data module by prCad; tpIntegracao with
  // prIntegracao (then the empty structure with bdTROCAINDFRETE and bdCHAVESPED), else tpTable;
  // tree aggregation 2, fields container "FCC100". No bulk session.
  static TOKA_EMP_TC100ENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
