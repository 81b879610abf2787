#pragma once
// PIS/COFINS totals of consumer sales invoices (model 02) of an entry and the account they are
// posted to: OKA_EMP_TC300350ENT (incoming) and OKA_EMP_TC300350SAI (exits, staged in the session
// table during a bulk import). One row per entry, edited on the screen "TfrDadosSpedC300350".

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;

class TOKA_EMP_TC300350 : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TC300350, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)
  KVT_COLUNA_VARIANT(CODPLAPADRAO)
  KVT_COLUNA_VARIANT(CODTPLA)
  KVT_COLUNA_VARIANT(CODCTA)
  KVT_COLUNA_FLOAT(VLRTOTPIS)
  KVT_COLUNA_FLOAT(VLRTOTCOFINS)
};

class TOKA_EMP_TC300350MGR : public TOKA_EMP_TC300350 {
  KVT_CLASS(TOKA_EMP_TC300350MGR, TOKA_EMP_TC300350)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC300350)
  ~TOKA_EMP_TC300350MGR() override;

  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true: the exits commit copies the staged rows
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""
  // Row -> screen: the account (searched) when not 0, the two totals.
  void CarregarDados() override;
  // Screen -> row: company, key (0 when empty), plan and account (both null for an empty or 0
  // account), the two totals.
  void SetDados() override;
  // "TfrDadosSpedC300350" only while the entry is being edited or inserted.
  void Show(TComponent* prSender) override;

  // Screen controls (handed by the host screen, never freed here).
  void SetCODCTA_MGR(TEdit_Codigo_Search_KVT* prEdit) { FCODCTA_MGR = prEdit; }
  TEdit_Codigo_Search_KVT* GetCODCTA_MGR() const { return FCODCTA_MGR; }
  void SetVLRTOTPIS_MGR(TEdit_Numerico_Padrao_KVT* prEdit) { FVLRTOTPIS_MGR = prEdit; }
  TEdit_Numerico_Padrao_KVT* GetVLRTOTPIS_MGR() const { return FVLRTOTPIS_MGR; }
  void SetVLRTOTCOFINS_MGR(TEdit_Numerico_Padrao_KVT* prEdit) { FVLRTOTCOFINS_MGR = prEdit; }
  TEdit_Numerico_Padrao_KVT* GetVLRTOTCOFINS_MGR() const { return FVLRTOTCOFINS_MGR; }

private:
  TEdit_Codigo_Search_KVT* FCODCTA_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FVLRTOTPIS_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FVLRTOTCOFINS_MGR = nullptr;
};

class TOKA_EMP_TC300350ENTMGR : public TOKA_EMP_TC300350MGR {
  KVT_CLASS(TOKA_EMP_TC300350ENTMGR, TOKA_EMP_TC300350MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC300350MGR)
  // "tbOKA_EMP_TC300350ENT"; tpIntegracao (with bdDESCCTA) in an import, else tpTable.
  static TOKA_EMP_TC300350ENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
};

class TOKA_EMP_TC300350SAIMGR : public TOKA_EMP_TC300350MGR {
  KVT_CLASS(TOKA_EMP_TC300350SAIMGR, TOKA_EMP_TC300350MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC300350MGR)
  // "tbOKA_EMP_TC300350SAI" (its session table in a bulk import, packets of 2000); tpIntegracao
  // (with bdDESCCTA outside bulk mode) in an import, else tpTable.
  static TOKA_EMP_TC300350SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                           bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
};

}  // namespace escrita
