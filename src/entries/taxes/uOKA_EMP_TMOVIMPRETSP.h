#pragma once
// ICMS-ST withheld of entry items in São Paulo: the amount withheld as substitute and as
// substituted, one row per item (OKA_EMP_TMOVENTIMPRETSP, OKA_EMP_TMOVSAIIMPRETSP); the check that
// the item's amounts add up to its accounting value; the review-tree action and the import writers
// that add the amounts of an imported item.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;
class TImportacaoItemLancamentoPadrao;

class TOKA_EMP_TMOVIMPRETSPPADRAODB : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVIMPRETSPPADRAODB, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_FLOAT(IMPSUBSTITUTO)
  KVT_COLUNA_FLOAT(IMPSUBSTITUIDO)
};

class TOKA_EMP_TMOVIMPRETSPPADRAODBMGR : public TOKA_EMP_TMOVIMPRETSPPADRAODB {
  KVT_CLASS(TOKA_EMP_TMOVIMPRETSPPADRAODBMGR, TOKA_EMP_TMOVIMPRETSPPADRAODB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVIMPRETSPPADRAODB)
  ~TOKA_EMP_TMOVIMPRETSPPADRAODBMGR() override;

  bool Inicializa() override;
  // Row <- screen: appends when idle; company, key and order (0 when empty), the two amounts. No post.
  void SetDados() override;
  // Screen <- row: the two amounts.
  void CarregarDados() override;
  // "TFrImpostoRetidoSP", then the screen is loaded.
  void Show(TComponent* prSender) override;
  void Confirmar() override;

  // The substitute amount + (ICMS base + exempt + other + other taxes) + the substituted amount,
  // rounded to 2 places, must equal the accounting value; otherwise a warning and false.
  bool GetPodeConfirmar();

  // The review-tree action: the rows of the item object's line in the review grid.
  static void ClickImpostoRetidoSP(TComponent* prSender, TDAOFactory* prItem);
  void ShowGridImportacao(TComponent* prSender);

  void SetCODEMPMGR(TCustomEdit* p) { FCODEMPMGR = p; }
  TCustomEdit* GetCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVEMGR = p; }
  TCustomEdit* GetCHAVEMGR() const { return FCHAVEMGR; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEMMGR = p; }
  TCustomEdit* GetORDEMMGR() const { return FORDEMMGR; }
  void SetIMPSUBSTITUTOMGR(TCustomEdit* p) { FIMPSUBSTITUTOMGR = p; }
  void SetIMPSUBSTITUIDOMGR(TCustomEdit* p) { FIMPSUBSTITUIDOMGR = p; }
  void SetVlrBaseICMS(long double v) { FVlrBaseICMS = v; }
  void SetVlrIsentas(long double v) { FVlrIsentas = v; }
  void SetVlrOutras(long double v) { FVlrOutras = v; }
  void SetVlrOutrosImpostos(long double v) { FVlrOutrosImpostos = v; }
  void SetVlrContabil(long double v) { FVlrContabil = v; }

protected:
  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TCustomEdit* FORDEMMGR = nullptr;
  TCustomEdit* FIMPSUBSTITUTOMGR = nullptr;
  TCustomEdit* FIMPSUBSTITUIDOMGR = nullptr;
  long double FVlrBaseICMS = 0;
  long double FVlrIsentas = 0;
  long double FVlrOutras = 0;
  long double FVlrOutrosImpostos = 0;
  long double FVlrContabil = 0;
};

class TOKA_EMP_TMOVENTIMPRETSPMGR : public TOKA_EMP_TMOVIMPRETSPPADRAODBMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTIMPRETSPMGR, TOKA_EMP_TMOVIMPRETSPPADRAODBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVIMPRETSPPADRAODBMGR)
  // OKA_EMP_TMOVENTIMPRETSP, "TBOKA_EMP_TMOVENTIMPRETSP"; tree aggregation 2.
  static TOKA_EMP_TMOVENTIMPRETSPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // Only while the entry is not being browsed.
  void Show(TComponent* prSender) override;
};

class TOKA_EMP_TMOVSAIIMPRETSPMGR : public TOKA_EMP_TMOVIMPRETSPPADRAODBMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIIMPRETSPMGR, TOKA_EMP_TMOVIMPRETSPPADRAODBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVIMPRETSPPADRAODBMGR)
  // OKA_EMP_TMOVSAIIMPRETSP ("TMP_OKA_EMP_TSAIIMPRETSP_TEMP" with the session-table flag in an
  // import, packets of 2000), "TBOKA_EMP_TMOVSAIIMPRETSP"; tree aggregation 2.
  static TOKA_EMP_TMOVSAIIMPRETSPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                               bool prHugeFileForTpIntegracao = false);
  // Staged rows reach their table with their exits (the exits commit copies them).
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
};

// Import writer of the amounts of one item: adds the amounts given to the item's row.
class TImportacaoMovImpRetSPPadrao : public TObject {
public:
  TImportacaoMovImpRetSPPadrao() { InicializaVariaveis(); }
  virtual ~TImportacaoMovImpRetSPPadrao() = default;

  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  // Edits the item's row or appends it; company, key, order; adds each given amount. No post.
  virtual void SetRegistro();

  void SetDaoMovImpRetSP(TOKA_EMP_TMOVIMPRETSPPADRAODBMGR* p) { FDao = p; }
  TOKA_EMP_TMOVIMPRETSPPADRAODBMGR* GetDaoMovImpRetSP() const { return FDao; }
  void SetImportacaoItemPadrao(TImportacaoItemLancamentoPadrao* p) { FImportacaoItemPadrao = p; }
  void SetCodEmpLay(int v) { FCodEmp = v; }
  void SetChaveLay(int v) { FChave = v; }
  void SetOrdemLay(int v) { FOrdem = v; }
  void SetCodNatLay(int v) { FCodNat = v; }
  void SetImpSubstitutoLay(Currency v) { FImpSubstituto = v; }
  void SetImpSubstituidoLay(Currency v) { FImpSubstituido = v; }

  // An amount above 0, a company of SP and a nature with tax substitution.
  bool ImportaDados();

protected:
  TOKA_EMP_TMOVIMPRETSPPADRAODBMGR* FDao = nullptr;             // handed
  TImportacaoItemLancamentoPadrao* FImportacaoItemPadrao = nullptr;  // handed
  int FCodEmp = -1;
  int FChave = -1;
  int FOrdem = -1;
  int FCodNat = -1;
  Currency FImpSubstituto;
  Currency FImpSubstituido;
};

// Writer of exit items: writes only what ImportaDados accepts, stamps the session, posts.
class TImportacaoMovImpRetSPSai : public TImportacaoMovImpRetSPPadrao {
public:
  TImportacaoMovImpRetSPSai() { InicializaVariaveis(); }
  void InicializaVariaveis() override;
  void SetRegistro() override;
};

// Writer of incoming items: the same without the session.
class TImportacaoMovImpRetSPEnt : public TImportacaoMovImpRetSPPadrao {
public:
  void SetRegistro() override;
};

}  // namespace escrita
