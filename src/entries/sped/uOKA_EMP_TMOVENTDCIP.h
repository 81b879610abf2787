#pragma once
// DCIP presumed-credit detail of incoming item lines (OKA_EMP_TMOVENTDCIP): kind of presumed credit,
// base, rate and value of one item, edited on its screen.

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;

class TOKA_EMP_TMOVENTDCIP : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTDCIP, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_VARIANT(CODTPCREDPRE)
  KVT_COLUNA_FLOAT(BASECRED)
  KVT_COLUNA_FLOAT(ALIQCRED)
  KVT_COLUNA_FLOAT(VALORCRED)
};

class TOKA_EMP_TMOVENTDCIPMGR : public TOKA_EMP_TMOVENTDCIP {
  KVT_CLASS(TOKA_EMP_TMOVENTDCIPMGR, TOKA_EMP_TMOVENTDCIP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTDCIP)
  ~TOKA_EMP_TMOVENTDCIPMGR() override;
  // OKA_EMP_TMOVENTDCIP, "TBOKA_EMP_TMOVENTDCIP"; import posting with prIntegracao, else table.
  static TOKA_EMP_TMOVENTDCIPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // Row <- screen: when browsing or idle, edits the item's row or appends it; company, key and order (0 when empty), kind of
  // credit (Null when empty), base, rate and value.
  void SetDados() override;
  // Screen <- row: the kind (empty for 0 or less; looked up either way), base, rate and value.
  void CarregarDados() override;
  // "TfrLancMovDcip" only while the entry is being edited or inserted, then loaded.
  void Show(TComponent* prSender) override;
  void Confirmar() override;

  void SetCODEMP_MGR(TCustomEdit* p) { FCODEMP_MGR = p; }
  void SetCHAVE_MGR(TCustomEdit* p) { FCHAVE_MGR = p; }
  void SetORDEM_MGR(TCustomEdit* p) { FORDEM_MGR = p; }
  void SetCODTPCREDPRE_MGR(TCustomEdit* p) { FCODTPCREDPRE_MGR = p; }
  void SetBASECRED_MGR(TCustomEdit* p) { FBASECRED_MGR = p; }
  void SetALIQCRED_MGR(TCustomEdit* p) { FALIQCRED_MGR = p; }
  void SetVALORCRED_MGR(TCustomEdit* p) { FVALORCRED_MGR = p; }

private:
  TCustomEdit* FCODEMP_MGR = nullptr;
  TCustomEdit* FCHAVE_MGR = nullptr;
  TCustomEdit* FORDEM_MGR = nullptr;
  TCustomEdit* FCODTPCREDPRE_MGR = nullptr;
  TCustomEdit* FBASECRED_MGR = nullptr;
  TCustomEdit* FALIQCRED_MGR = nullptr;
  TCustomEdit* FVALORCRED_MGR = nullptr;
};

}  // namespace escrita
