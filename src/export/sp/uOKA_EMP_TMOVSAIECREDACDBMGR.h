#pragma once
// The e-CredAc data of an exit item (OKA_EMP_TMOVSAIECREDAC): whether the operation generates
// accumulated credit, under which of the company's framings, and its credit amounts, edited on a host
// screen opened from the exit item; the screen's calculations of the granted, estimated and generated
// credit from the item's product lines and the edits.

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox;
class TCustomEdit;
class TEdit_Numerico_Padrao_KVT;
class TEdit_Date_Padrao_KVT;
class TOKA_EMP_TMOVPROSAIMGR;

class TOKA_EMP_TMOVSAIECREDAC : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIECREDAC, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_CURRENCY(VLRSAI)
  KVT_COLUNA_BOOLEAN(CREDACU)
  KVT_COLUNA_VARIANT(CODENQLEGAL)
  KVT_COLUNA_CURRENCY(VLRICMSOUT)
  KVT_COLUNA_CURRENCY(VLRIVA)
  KVT_COLUNA_CURRENCY(VLRCREDEST)
  KVT_COLUNA_CURRENCY(ALIQCREDOUT)
  KVT_COLUNA_CURRENCY(ALIQPCM)
  KVT_COLUNA_CURRENCY(VLRCREDGER)
  KVT_COLUNA_VARIANT(CHAVEENT)
};

class TOKA_EMP_TMOVSAIECREDACMGR : public TOKA_EMP_TMOVSAIECREDAC {
  KVT_CLASS(TOKA_EMP_TMOVSAIECREDACMGR, TOKA_EMP_TMOVSAIECREDAC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIECREDAC)
  ~TOKA_EMP_TMOVSAIECREDACMGR() override;
  // "tbOKA_EMP_TMOVSAIECREDAC" on the editing (prCad) or query module.
  static TOKA_EMP_TMOVSAIECREDACMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Whether the company's São Paulo parameters in force at prRef enable the e-CredAc.
  static bool GetLancaECredac(TComponent* prOwner, int prCodEmp, int prRef);
  bool GetLancaECredac(int prCodEmp, int prRef) { return GetLancaECredac(this, prCodEmp, prRef); }

  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  // "TfrDadosECredacMovSai", then loaded.
  void Show(TComponent* prSender) override;
  void Confirmar() override;

  // The screen's calculations (four decimals).
  Currency GetCalculaVLRICMSOUT();
  Currency GetCalculaALIQCREDOUT();
  Currency GetCalculaVLRCREDOUT();
  Currency GetCalculaVLRCREDEST();
  Currency GetCalculaVLRCREDGER();

  void SetVLRSAI_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRSAI = p; }
  void SetVLRIVA_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRIVA = p; }
  void SetVLRCREDEST_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRCREDEST = p; }
  void SetALIQPCM_MGR(TEdit_Numerico_Padrao_KVT* p) { FALIQPCM = p; }
  void SetVLRCREDGER_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRCREDGER = p; }
  void SetVLRCREDOUT_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRCREDOUT = p; }
  void SetALIQCREDOUT_MGR(TEdit_Numerico_Padrao_KVT* p) { FALIQCREDOUT = p; }
  void SetVLRICMSOUT_MGR(TEdit_Numerico_Padrao_KVT* p) { FVLRICMSOUT = p; }
  void SetCREDACU_MGR(TCheckBox* p) { FCREDACU = p; }
  void SetCODENQLEGAL_MGR(TCustomEdit* p) { FCODENQLEGAL = p; }
  void SetCHAVEENT_MGR(TCustomEdit* p) { FCHAVEENT = p; }
  void SetCODEMPMGR(TCustomEdit* p) { FCODEMP = p; }
  TCustomEdit* GetCODEMPMGR() const { return FCODEMP; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVE = p; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEM = p; }
  void SetDataEmissaoLan(TEdit_Date_Padrao_KVT* p) { FDataEmissao = p; }
  TEdit_Date_Padrao_KVT* GetDataEmissaoLan() const { return FDataEmissao; }
  void SetDaoMOVPRO(TOKA_EMP_TMOVPROSAIMGR* p) { FDaoMOVPRO = p; }
  TOKA_EMP_TMOVPROSAIMGR* GetDaoMOVPRO() const { return FDaoMOVPRO; }
  void SetValorICMS(TEdit_Numerico_Padrao_KVT* p) { FValorICMS = p; }
  void SetValorContabil(TEdit_Numerico_Padrao_KVT* p) { FValorContabil = p; }
  TEdit_Numerico_Padrao_KVT* GetValorContabil() const { return FValorContabil; }

private:
  void LimpaControles();
  // The granted-credit rate of a product of the company (0 when none or not registered).
  double TaxaCreditoOutorgado(int prProduto);

  TEdit_Numerico_Padrao_KVT *FVLRSAI = nullptr, *FVLRIVA = nullptr, *FVLRCREDEST = nullptr, *FALIQPCM = nullptr,
                            *FVLRCREDGER = nullptr, *FVLRCREDOUT = nullptr, *FALIQCREDOUT = nullptr,
                            *FVLRICMSOUT = nullptr, *FValorICMS = nullptr, *FValorContabil = nullptr;  // handed
  TCheckBox* FCREDACU = nullptr;                                                                           // handed
  TCustomEdit *FCODENQLEGAL = nullptr, *FCHAVEENT = nullptr, *FCODEMP = nullptr, *FCHAVE = nullptr,
              *FORDEM = nullptr;                                                                           // handed
  TEdit_Date_Padrao_KVT* FDataEmissao = nullptr;                                                           // handed
  TOKA_EMP_TMOVPROSAIMGR* FDaoMOVPRO = nullptr;                                                            // handed
};

}  // namespace escrita
