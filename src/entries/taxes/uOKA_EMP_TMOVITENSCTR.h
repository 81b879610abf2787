#pragma once
// CPRB activity of entry items (OKA_EMP_TMOVSAIITENSCTR, OKA_EMP_TMOVENTITENSCTR): one row per item
// with its activity of the contribution on gross revenue, defaulted from the company's CNAE; the
// staged transfer of exit rows and the review-tree action.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;

// Default activity of an item from the company's CNAE: the latest activity of code 00000060 for
// the road passenger transport classes (49213, 49221), else nothing (Null).
Variant GetAtividadePrevidenciariaPadrao(TDAOFactory& prDAO, int prCodCnae);

class TOKA_EMP_TMOVSAIITENSCTR : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIITENSCTR, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_VARIANT(ORDENATVPREV)
};

class TOKA_EMP_TMOVSAIITENSCTRMGR : public TOKA_EMP_TMOVSAIITENSCTR {
  KVT_CLASS(TOKA_EMP_TMOVSAIITENSCTRMGR, TOKA_EMP_TMOVSAIITENSCTR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIITENSCTR)
  ~TOKA_EMP_TMOVSAIITENSCTRMGR() override;

  // OKA_EMP_TMOVSAIITENSCTR ("TMP_OKA_EMP_TMOVSAIITCTR_TEMP" with the session-table flag, packets
  // of 2000; otherwise in an import the empty structure with the activity's code and description).
  static TOKA_EMP_TMOVSAIITENSCTRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                               bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  // Copies the session's staged rows of exits without findings into the table under the exit's
  // final key (BDEDITCHAVE); false when the statement fails.
  bool GravaTemporarioNaBase() override;
  // Removes the session's staged rows that the transfer took (those of exits without findings).
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // Row <- screen: appends when idle, else edits; company, key, order (0 when empty), activity
  // (Null when empty); posts.
  void SetDados() override;
  // Screen <- row: the stored activity, or the company's default on a new row.
  void CarregarDados() override;
  void Carrega() { CarregarDados(); }
  // Puts the default activity of the CNAE into the activity edit (only for a code above 0).
  void SetValorATVPREV(int prCodCnae);

  static void ClickCTRItens(TComponent* prSender, TDAOFactory* prItem);
  void ShowGridImportacao(TComponent* prSender);

  void SetCODEMPMGR(TCustomEdit* p) { FCODEMPMGR = p; }
  TCustomEdit* GetCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVEMGR = p; }
  TCustomEdit* GetCHAVEMGR() const { return FCHAVEMGR; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEMMGR = p; }
  TCustomEdit* GetORDEMMGR() const { return FORDEMMGR; }
  void SetORDENATVPREVMGR(TCustomEdit* p) { FORDENATVPREVMGR = p; }
  TCustomEdit* GetORDENATVPREVMGR() const { return FORDENATVPREVMGR; }

private:
  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TCustomEdit* FORDEMMGR = nullptr;
  TCustomEdit* FORDENATVPREVMGR = nullptr;
};

class TOKA_EMP_TMOVENTITENSCTR : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTITENSCTR, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  // 0 when the item has no activity.
  int GetORDENATVPREV() { return FieldByName("BDORDENATVPREV").AsInteger(); }
  void SetORDENATVPREV(const Variant& prValor) { FieldByName("BDORDENATVPREV").SetAsVariant(prValor); }
};

class TOKA_EMP_TMOVENTITENSCTRMGR : public TOKA_EMP_TMOVENTITENSCTR {
  KVT_CLASS(TOKA_EMP_TMOVENTITENSCTRMGR, TOKA_EMP_TMOVENTITENSCTR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTITENSCTR)
  ~TOKA_EMP_TMOVENTITENSCTRMGR() override;
  static TOKA_EMP_TMOVENTITENSCTRMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  void Carregar() { CarregarDados(); }
  void SetValorATVPREV(int prCodCnae);

  void SetCODEMP_MGR(TCustomEdit* p) { FCODEMP_MGR = p; }
  void SetCHAVE_MGR(TCustomEdit* p) { FCHAVE_MGR = p; }
  void SetORDEM_MGR(TCustomEdit* p) { FORDEM_MGR = p; }
  void SetORDENATVPREV_MGR(TCustomEdit* p) { FORDENATVPREV_MGR = p; }

private:
  TCustomEdit* FCODEMP_MGR = nullptr;
  TCustomEdit* FCHAVE_MGR = nullptr;
  TCustomEdit* FORDEM_MGR = nullptr;
  TCustomEdit* FORDENATVPREV_MGR = nullptr;
};

}  // namespace escrita
