#pragma once
// The GIA-SP data of an entry, edited in host screens opened from the entry screen: the GIA-SP
// occurrence code of an incoming or outgoing entry (OKA_EMP_TMOVENTOCOSP, OKA_EMP_TMOVSAIOCOSP; a key
// of the occurrence list OKA_BASE_TTAB_LISTAOCO_GIASP) and the export registration of an outgoing
// entry (OKA_EMP_TMOVSAIEXPSP). The GIA-SP file reads them for its registers 26 and 31.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;

// ---- occurrence code of an entry

class TOKA_EMP_TMOVPADRAOOCOSP : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOOCOSP, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODLISOCOGIASP)
};

class TOKA_EMP_TMOVPADRAOOCOSPMGR : public TOKA_EMP_TMOVPADRAOOCOSP {
  KVT_CLASS(TOKA_EMP_TMOVPADRAOOCOSPMGR, TOKA_EMP_TMOVPADRAOOCOSP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOOCOSP)
  ~TOKA_EMP_TMOVPADRAOOCOSPMGR() override;

  // The base's; no edits.
  bool Inicializa() override;
  // Row <- screen: appends when idle; company, key, order and occurrence code (0 when empty). No post.
  void SetDados() override;
  // Screen <- row: the occurrence code, when there is a row.
  void CarregarDados() override;
  // The base opens the screen, then it is loaded.
  void Show(TComponent* prSender) override;
  void Confirmar() override;

  // The screen's edits (handed, not owned).
  void SetCODEMPMGR(TCustomEdit* p) { FCODEMPMGR = p; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVEMGR = p; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVEMGR; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEMMGR = p; }
  TCustomEdit* getORDEMMGR() const { return FORDEMMGR; }
  void SetCODLISOCOGIASPMGR(TCustomEdit* p) { FCODLISOCOGIASPMGR = p; }
  TCustomEdit* getCODLISOCOGIASPMGR() const { return FCODLISOCOGIASPMGR; }

protected:
  TCustomEdit* FCODEMPMGR = nullptr;         // handed
  TCustomEdit* FCHAVEMGR = nullptr;          // handed
  TCustomEdit* FORDEMMGR = nullptr;          // handed
  TCustomEdit* FCODLISOCOGIASPMGR = nullptr;  // handed
};

class TOKA_EMP_TMOVENTOCOSPMGR : public TOKA_EMP_TMOVPADRAOOCOSPMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTOCOSPMGR, TOKA_EMP_TMOVPADRAOOCOSPMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOOCOSPMGR)
  // "TBOKA_EMP_TMOVENTOCOSP" on the editing (prCad) or query module; import mode with prIntegracao.
  static TOKA_EMP_TMOVENTOCOSPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // "TfrLancamentoEntOcorrenciasSP", only while the parent entry is being edited (not browsed).
  void Show(TComponent* prSender) override;
};

class TOKA_EMP_TMOVSAIOCOSPMGR : public TOKA_EMP_TMOVPADRAOOCOSPMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIOCOSPMGR, TOKA_EMP_TMOVPADRAOOCOSPMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPADRAOOCOSPMGR)
  // "TBOKA_EMP_TMOVSAIOCOSP" on the editing (prCad) or query module; import mode with prIntegracao.
  static TOKA_EMP_TMOVSAIOCOSPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // "TfrLancamentoSaiOcorrenciasSP", whatever the parent's state.
  void Show(TComponent* prSender) override;
};

// ---- export registration of an outgoing entry

class TOKA_EMP_TMOVSAIEXPSP : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIEXPSP, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(REGEXPORTACAO)
};

class TOKA_EMP_TMOVSAIEXPSPMGR : public TOKA_EMP_TMOVSAIEXPSP {
  KVT_CLASS(TOKA_EMP_TMOVSAIEXPSPMGR, TOKA_EMP_TMOVSAIEXPSP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIEXPSP)
  ~TOKA_EMP_TMOVSAIEXPSPMGR() override;
  // "TBOKA_EMP_TMOVSAIEXPSP" on the editing (prCad) or query module; import mode with prIntegracao.
  static TOKA_EMP_TMOVSAIEXPSPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // Row <- screen: appends when idle; company, key and order (0 when empty), the masked edit's text.
  void SetDados() override;
  // Screen <- row: the registration, when there is a row.
  void CarregarDados() override;
  // "TfrLancamentoRegistroExportacaoSai", only while the parent entry is being edited; then loaded.
  void Show(TComponent* prSender) override;
  void Confirmar() override;

  void SetCODEMPMGR(TCustomEdit* p) { FCODEMPMGR = p; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVEMGR = p; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVEMGR; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEMMGR = p; }
  TCustomEdit* getORDEMMGR() const { return FORDEMMGR; }
  void SetREGEXPORTACAOMGR(TCustomEdit* p) { FREGEXPORTACAOMGR = p; }
  TCustomEdit* getREGEXPORTACAOMGR() const { return FREGEXPORTACAOMGR; }

private:
  TCustomEdit* FCODEMPMGR = nullptr;        // handed
  TCustomEdit* FCHAVEMGR = nullptr;         // handed
  TCustomEdit* FORDEMMGR = nullptr;         // handed
  TCustomEdit* FREGEXPORTACAOMGR = nullptr;  // handed
};

}  // namespace escrita
