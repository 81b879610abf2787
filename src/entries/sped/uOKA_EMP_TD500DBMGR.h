#pragma once
// The D500 screen manager: moves the D500 data of an entry between its row and the host's screen
// "TfrDadosSpedD500", gathers the lookups the screen and the D500 record writers search, and checks
// the complementary information of imported rows. The model 62 rules follow the entry's model combo
// and the class of the manager's owner ("TfrLancamentoSaida").

#include "entries/sped/uOKA_EMP_TD500DB.h"

namespace escrita {

class TComboBox;
class TComboBox_Loockup_Padrao_KVT;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TEdit_Numerico_Padrao_KVT;
class TMaskEdit;
class TOKA_BASE_TTABCTAMGR;
class TOKA_BASE_TTABCSTCOFMGR;
class TOKA_BASE_TTABCSTPISMGR;
class TOKA_BASE_TCADINFCOMMGR;
class TOKA_EMP_TD530SAIMGR;

#define TD500_CONTROLE(Tipo, Nome)                           \
 public:                                                     \
  void Set##Nome(Tipo* prControle) { F##Nome = prControle; } \
  Tipo* Get##Nome() const { return F##Nome; }                \
                                                             \
 protected:                                                  \
  Tipo* F##Nome = nullptr;

class TOKA_EMP_TD500MGR : public TOKA_EMP_TD500 {
  KVT_CLASS(TOKA_EMP_TD500MGR, TOKA_EMP_TD500)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD500)
  ~TOKA_EMP_TD500MGR() override;

  bool Inicializa() override;
  // Screen -> row (editing the entry's row, or appending it).
  void SetDados() override;
  // Row -> screen; nothing when there is no row.
  void CarregarDados() override;
  // "TfrDadosSpedD500", only while the entry is not being browsed.
  void Show(TComponent* prSender) override;
  // The framework's check, then an attention item when a complementary-information code came from
  // the file but is not in the registry.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // The lookup managers of the caller's consultation list (after SetObjListaDaoConsulta); under a
  // standard-layout import also the company's complementary-information registry (owned by the
  // manager's owner).
  virtual void SetDaosExistentes();

  TOKA_BASE_TTABCTAMGR* DAOTTABCTAExistentes() const { return FDAOTTABCTAExistentes; }
  TOKA_BASE_TTABCSTCOFMGR* DAOTTABCSTCOFExistentes() const { return FDAOTTABCSTCOFExistentes; }
  TOKA_BASE_TTABCSTPISMGR* DAOTTABCSTPISExistentes() const { return FDAOTTABCSTPISExistentes; }
  TOKA_BASE_TCADINFCOMMGR* DAOInfComplementarExistentes() const { return FDAOInfComplementarExistentes; }

  // References (handed, not owned; the terminals manager made in import mode is this manager's).
  void SetDAOTerminalFaturado(TOKA_EMP_TD530SAIMGR* p) { FDAOTerminalFaturado = p; }
  TOKA_EMP_TD530SAIMGR* DAOTerminalFaturado() const { return FDAOTerminalFaturado; }
  void SetDAOCadInfComplementares(TOKA_BASE_TCADINFCOMMGR* p) { FDAOCadInfComplementares = p; }
  TOKA_BASE_TCADINFCOMMGR* DAOCadInfComplementares() const { return FDAOCadInfComplementares; }

  // The screen's controls (handed, not owned).
  TD500_CONTROLE(TEdit_Codigo_Search_KVT, CODCTA_MGR)
  TD500_CONTROLE(TEdit_Codigo_Search_KVT, ORDEMINFCOM_MGR)
  TD500_CONTROLE(TEdit_Codigo_Search_KVT, CodNatBC_MGR)
  TD500_CONTROLE(TEdit_Codigo_Search_KVT, CodNatRec_MGR)
  TD500_CONTROLE(TComboBox, TIPOASSINANTE_MGR)
  TD500_CONTROLE(TComboBox, Finalidade_MGR)
  TD500_CONTROLE(TComboBox, TP_faturamento_MGR)
  TD500_CONTROLE(TComboBox, Forma_pagamento_MGR)
  TD500_CONTROLE(TComboBox, DocRef_modelo_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRSER_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRSERNTRIB_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRCOBTERC_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLROUTDESP_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRPIS_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VLRCOFINS_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_BC_PIS_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, ALIQ_PIS_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, VL_BC_COF_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, ALIQ_COF_MGR)
  TD500_CONTROLE(TEdit_Numerico_Padrao_KVT, Valor_deducoes_MGR)
  TD500_CONTROLE(TEdit_Codigo_Search_KVT, CODCSTPIS_MGR)
  TD500_CONTROLE(TEdit_Codigo_Search_KVT, CODCSTCOF_MGR)
  TD500_CONTROLE(TCustomEdit, IDCONSASSI_MGR)
  TD500_CONTROLE(TCustomEdit, NRFATCOMER_MGR)
  TD500_CONTROLE(TComboBox_Loockup_Padrao_KVT, CODTIPOCLI_MGR)
  TD500_CONTROLE(TComboBox_Loockup_Padrao_KVT, Modelo)
  TD500_CONTROLE(TMaskEdit, DocRef_chaveDFe_MGR)
  TD500_CONTROLE(TCustomEdit, DocRef_hash_MGR)
  TD500_CONTROLE(TCustomEdit, DocRef_serie_MGR)
  TD500_CONTROLE(TCustomEdit, DocRef_numero_MGR)
  TD500_CONTROLE(TEdit_Date_Padrao_KVT, DocRef_referencia_MGR)
  TD500_CONTROLE(TEdit_Date_Padrao_KVT, DataLanc_MGR)

public:
  // The consumption class edit (written directly by the screen).
  TEdit_Codigo_Search_KVT* CODCONS_MGR = nullptr;

  // Whether the entry's model (the model combo's key) is 62.
  bool Modelo62() const;
  // Whether the manager's owner is the outgoing-entry screen.
  bool DonoLancamentoSaida() const;

protected:
  void LimpaReferencias();

  TOKA_BASE_TTABCTAMGR* FDAOTTABCTAExistentes = nullptr;
  TOKA_BASE_TTABCSTCOFMGR* FDAOTTABCSTCOFExistentes = nullptr;
  TOKA_BASE_TTABCSTPISMGR* FDAOTTABCSTPISExistentes = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FDAOInfComplementarExistentes = nullptr;
  TOKA_EMP_TD530SAIMGR* FDAOTerminalFaturado = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FDAOCadInfComplementares = nullptr;
};

#undef TD500_CONTROLE

}  // namespace escrita
