#pragma once
// Municipal ISS data of service entries: the CFPS, CST and ISS indicator of an entry
// (OKA_EMP_TMOVSERINDISS) and the DSF data of each service item (OKA_EMP_TMOVSERDSF).

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

class TComboBox;

class TOKA_EMP_TMOVSERINDISS : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERINDISS, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_VARIANT(IDCFPS)
  KVT_COLUNA_VARIANT(IDCST)
  KVT_COLUNA_INTEGER(INDICADORISS)  // 0 "1 - PJ", 1 "2 - ST", 2 "3 - Ajustes"
};

class TOKA_EMP_TMOVSERINDISSMGR : public TOKA_EMP_TMOVSERINDISS {
  KVT_CLASS(TOKA_EMP_TMOVSERINDISSMGR, TOKA_EMP_TMOVSERINDISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERINDISS)
  ~TOKA_EMP_TMOVSERINDISSMGR() override;
  static TOKA_EMP_TMOVSERINDISSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  // "TfrLancamentoServicoCFPS_CST_IND", loaded once more after the screen opens.
  void Show(TComponent* prSender) override;

  void SetINDICADORISSMGR(TComboBox* p) { FINDICADORISS_MGR = p; }
  void SetIDCFPSMGR(TCustomEdit* p) { FIDCFPS_MGR = p; }
  void SetIDCSTMGR(TCustomEdit* p) { FIDCST_MGR = p; }
  void SetCODCID(int p) { FCODCID = p; }
  int GetCODCID() const { return FCODCID; }
  void SetANOLAN(int p) { FANOLAN = p; }
  int GetANOLAN() const { return FANOLAN; }

private:
  TComboBox* FINDICADORISS_MGR = nullptr;
  TCustomEdit* FIDCFPS_MGR = nullptr;
  TCustomEdit* FIDCST_MGR = nullptr;
  int FCODCID = 0;
  int FANOLAN = 0;
};

class TOKA_EMP_TMOVSERDSFMGR : public TDadosMovSerItensISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERDSFMGR, TDadosMovSerItensISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDBMgr)
  ~TOKA_EMP_TMOVSERDSFMGR() override;
  static TOKA_EMP_TMOVSERDSFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  // The same binding, structure only.
  static TOKA_EMP_TMOVSERDSFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerDSF"
  // Exigibility 3, 5, 6 or 7: collection type 3, locked; otherwise the collection type is free.
  void ValidaRecolhimento();
  // prQtdChave new keys of the table within the company, from the application server.
  int GetChaveServidor(int prCodEmp, int prQtdChave);

  void SetMotivoRet_MGR(TCustomEdit* p) { FMotivoRet_MGR = p; }
  void SetTipoRecolhimento_MGR(TCustomEdit* p) { FTipoRecolhimento_MGR = p; }
  void SetExigibilidade_MGR(TCustomEdit* p) { FExigibilidade_MGR = p; }

private:
  TCustomEdit* FMotivoRet_MGR = nullptr;
  TCustomEdit* FTipoRecolhimento_MGR = nullptr;
  TCustomEdit* FExigibilidade_MGR = nullptr;
};

}  // namespace escrita
