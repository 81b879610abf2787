#pragma once
// The C500 screen manager: moves the C500 data of an entry between its row and the host's screen
// "TfrDadosSpedC500", and gathers the lookup tables the screen and the C500 record writers search.

#include "entries/sped/uOKA_EMP_TC500DB.h"

namespace escrita {

class TComboBox;
class TComboBox_Loockup_Padrao_KVT;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TEdit_Numerico_Padrao_KVT;
class TMaskEdit;
class TOKA_BASE_TTABGTENSAOMGR;
class TOKA_BASE_TTABCODCONSMGR;
class TOKA_BASE_TCADINFCOMMGR;
class TOKA_EMP_TC195PADRAOMGR;

#define TC500_CONTROLE(Tipo, Nome)                    \
 public:                                              \
  void Set##Nome(Tipo* prControle) { F##Nome = prControle; } \
  Tipo* Get##Nome() const { return F##Nome; }         \
                                                      \
 protected:                                           \
  Tipo* F##Nome = nullptr;

class TOKA_EMP_TC500MGR : public TOKA_EMP_TC500 {
  KVT_CLASS(TOKA_EMP_TC500MGR, TOKA_EMP_TC500)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC500)
  ~TOKA_EMP_TC500MGR() override;

  bool Inicializa() override;
  // Screen -> row (editing the entry's row, or appending it).
  void SetDados() override;
  // Row -> screen; nothing when there is no row.
  void CarregarDados() override;
  // "TfrDadosSpedC500", only while the entry is not being browsed.
  void Show(TComponent* prSender) override;
  // The lookup managers of the caller's consultation list (after SetObjListaDaoConsulta).
  virtual void SetDaosExistentes();

  TOKA_BASE_TTABGTENSAOMGR* DAOGrupoTensaoExistentes() const { return FDAOGrupoTensaoExistentes; }
  TOKA_BASE_TTABCODCONSMGR* DAOCodConsumoExistentes() const { return FDAOCodConsumoExistentes; }

  // References kept for the screen and the record writers (handed, not owned).
  void SetDAOCadInfComplementares(TOKA_BASE_TCADINFCOMMGR* p) { FDAOCadInfComplementares = p; }
  TOKA_BASE_TCADINFCOMMGR* GetDAOCadInfComplementares() const { return FDAOCadInfComplementares; }
  void SetDAOC595(TOKA_EMP_TC195PADRAOMGR* p) { FDAOC595 = p; }
  TOKA_EMP_TC195PADRAOMGR* GetDAOC595() const { return FDAOC595; }
  void SetModelo(int prModelo) { FModelo = prModelo; }
  int GetModelo() const { return FModelo; }

  // The screen's controls (handed, not owned).
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, CODCTA_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, CODTENSAO_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, ORDEMINFCOM_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, ORDEMCONS_MGR)
  TC500_CONTROLE(TComboBox, TIPOLIGACAO_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRCONSFOR_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRCOBTER_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRDESPACE_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRPIS_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRCOFINS_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, CODCSTPIS_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, CODCSTCOF_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_BC_PIS_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, ALIQ_PIS_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_BC_COF_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, ALIQ_COF_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, CodNatBC_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, CodNatRec_MGR)
  TC500_CONTROLE(TCustomEdit, NRFATCOMER_MGR)
  TC500_CONTROLE(TComboBox_Loockup_Padrao_KVT, CODTIPOCLI_MGR)
  TC500_CONTROLE(TComboBox_Loockup_Padrao_KVT, CODSUBCLAENE_MGR)
  TC500_CONTROLE(TComboBox_Loockup_Padrao_KVT, CODINDDEST_MGR)
  TC500_CONTROLE(TComboBox_Loockup_Padrao_KVT, CODFINDOCE_MGR)
  TC500_CONTROLE(TComboBox_Loockup_Padrao_KVT, ModeloDoc_MGR)
  TC500_CONTROLE(TEdit_Date_Padrao_KVT, DATALEITURAANT_MGR)
  TC500_CONTROLE(TEdit_Date_Padrao_KVT, DATALEITURAATU_MGR)
  TC500_CONTROLE(TEdit_Date_Padrao_KVT, Periodo_MGR)
  TC500_CONTROLE(TEdit_Codigo_Search_KVT, CODCIDDEST_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_FCP_ST_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_FCP_OP_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, EnergiaInjetada_MGR)
  TC500_CONTROLE(TEdit_Numerico_Padrao_KVT, OutrasDeducoes_MGR)
  TC500_CONTROLE(TMaskEdit, CHAVENFE_MGR)
  TC500_CONTROLE(TCustomEdit, SERIE_MGR)
  TC500_CONTROLE(TCustomEdit, NUMDOC_MGR)
  TC500_CONTROLE(TEdit_Date_Padrao_KVT, DataLanc_MGR)

public:
  // The consumer identifier and account number edits.
  void SetIDCONSASSI_MGR(TCustomEdit* p) { FIDCONSASSI = p; }
  TCustomEdit* GetIDCONSASSI_MGR() const { return FIDCONSASSI; }
  using TOKA_EMP_TC500::SetNUMCONTACONS;  // the column's setter stays visible beside the edit's
  void SetNUMCONTACONS(TCustomEdit* p) { FNUMCONTACONS = p; }
  TCustomEdit* GetNUMCONTACONS_MGR() const { return FNUMCONTACONS; }

  // The month of the referenced document as YYYYMM from the period edit's text ("mm/yyyy"); Null
  // for the empty mask or a text that is not a month.
  static Variant PeriodoDoTexto(const std::string& prTexto);

protected:
  // Clears every control and reference (Inicializa and the destructor).
  void LimpaReferencias();

  TCustomEdit* FIDCONSASSI = nullptr;
  TCustomEdit* FNUMCONTACONS = nullptr;
  TOKA_BASE_TTABGTENSAOMGR* FDAOGrupoTensaoExistentes = nullptr;
  TOKA_BASE_TTABCODCONSMGR* FDAOCodConsumoExistentes = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FDAOCadInfComplementares = nullptr;
  TOKA_EMP_TC195PADRAOMGR* FDAOC595 = nullptr;
  int FModelo = 0;
};

#undef TC500_CONTROLE

}  // namespace escrita
