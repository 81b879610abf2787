#pragma once
// The NF Paulista data of an exit item (OKA_EMP_TMOVSAI_INF_NF_SP): its total freight and total
// insurance, edited in a host screen opened from the exit item; the model 2 file of the NF Paulista
// export sums them per note (an item without a row counts 0).

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TCustomEdit;
class TEdit_Numerico_Padrao_KVT;

class TOKA_EMP_TMOVSAI_INF_NF_SP : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAI_INF_NF_SP, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_FLOAT(VLRTOTFRETE)
  KVT_COLUNA_FLOAT(VLRTOTSEGURO)
};

class TOKA_EMP_TMOVSAI_INF_NF_SPMGR : public TOKA_EMP_TMOVSAI_INF_NF_SP {
  KVT_CLASS(TOKA_EMP_TMOVSAI_INF_NF_SPMGR, TOKA_EMP_TMOVSAI_INF_NF_SP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAI_INF_NF_SP)
  ~TOKA_EMP_TMOVSAI_INF_NF_SPMGR() override;
  // "TBOKA_EMP_TMOVSAI_INF_NF_SP" on the editing (prCad) or query module; import mode with prIntegracao.
  static TOKA_EMP_TMOVSAI_INF_NF_SPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // Row <- screen: appends when idle; company, key and order (0 when empty), freight and insurance.
  void SetDados() override;
  // Screen <- row: freight and insurance, when there is a row.
  void CarregarDados() override;
  // "TfrInformacaoNFpaulista", only while the parent item is being edited; then loaded.
  void Show(TComponent* prSender) override;
  void Confirmar() override;

  void SetCODEMP_MGR(TCustomEdit* p) { FCODEMP_MGR = p; }
  TCustomEdit* getCODEMP_MGR() const { return FCODEMP_MGR; }
  void SetCHAVE_MGR(TCustomEdit* p) { FCHAVE_MGR = p; }
  TCustomEdit* getCHAVE_MGR() const { return FCHAVE_MGR; }
  void SetORDEM_MGR(TCustomEdit* p) { FORDEM_MGR = p; }
  TCustomEdit* getORDEM_MGR() const { return FORDEM_MGR; }
  void SetFrete_MGR(TEdit_Numerico_Padrao_KVT* p) { FFrete_MGR = p; }
  TEdit_Numerico_Padrao_KVT* getFrete_MGR() const { return FFrete_MGR; }
  void SetSeguro_MGR(TEdit_Numerico_Padrao_KVT* p) { FSeguro_MGR = p; }
  TEdit_Numerico_Padrao_KVT* getSeguro_MGR() const { return FSeguro_MGR; }

private:
  TCustomEdit* FCODEMP_MGR = nullptr;               // handed
  TCustomEdit* FCHAVE_MGR = nullptr;                // handed
  TCustomEdit* FORDEM_MGR = nullptr;                // handed
  TEdit_Numerico_Padrao_KVT* FFrete_MGR = nullptr;   // handed
  TEdit_Numerico_Padrao_KVT* FSeguro_MGR = nullptr;  // handed
};

}  // namespace escrita
