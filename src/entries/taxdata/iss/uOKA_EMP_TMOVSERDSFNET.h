#pragma once
// OKA_EMP_TMOVSERCAMPINAS: the DSF layout's data of a service entry (taxation code of
// OKA_BASE_TTABTRIBCAM, operation code of OKA_BASE_TTABOPECAM, kind of ISS payment 0 or 1) and its
// screen.

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

class TComboBox;
class TComboBox_Loockup_Padrao_KVT;

class TOKA_EMP_TMOVSERDSFNET : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERDSFNET, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_INTEGER(CODTRIBCAM)
  KVT_COLUNA_INTEGER(CODOPECAM)
  KVT_COLUNA_INTEGER(TIPORECOLHE)
};

class TOKA_EMP_TMOVSERDSFNETMGR : public TOKA_EMP_TMOVSERDSFNET {
  KVT_CLASS(TOKA_EMP_TMOVSERDSFNETMGR, TOKA_EMP_TMOVSERDSFNET)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERDSFNET)
  ~TOKA_EMP_TMOVSERDSFNETMGR() override;
  // "tbOKA_EMP_TMOVSERCAMPINAS" on the editing data module (prCad) or the read-only one; import
  // post mode with prIntegracao. CreateMgrFirst0: the structure only.
  static TOKA_EMP_TMOVSERDSFNETMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  static TOKA_EMP_TMOVSERDSFNETMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Company and key from the screen, then the two codes chosen in the lookup combos and the
  // payment kind's item.
  void SetDados() override;
  // With a row: the combos show its codes and the payment kind's item.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrMovSerCampinas"

  void SetCODTRIBCAM_MGR(TComboBox_Loockup_Padrao_KVT* prCombo) { FCODTRIBCAM_MGR = prCombo; }
  void SetCODOPECAM_MGR(TComboBox_Loockup_Padrao_KVT* prCombo) { FCODOPECAM_MGR = prCombo; }
  void SetTIPORECOLHE_MGR(TComboBox* prCombo) { FTIPORECOLHE_MGR = prCombo; }

private:
  TComboBox_Loockup_Padrao_KVT* FCODTRIBCAM_MGR = nullptr;  // the screen's, not owned
  TComboBox_Loockup_Padrao_KVT* FCODOPECAM_MGR = nullptr;
  TComboBox* FTIPORECOLHE_MGR = nullptr;
};

}  // namespace escrita
