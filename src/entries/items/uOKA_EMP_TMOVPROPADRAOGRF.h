#pragma once
// ST detail of the product lines (OKA_EMP_TMOVPROENTGRF, OKA_EMP_TMOVPROSAIGRF): four ICMS ST
// amounts of one product line, edited on the host screen "TfrDadosMovProGRF".

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;

class TOKA_EMP_TMOVPROPADRAOGRF : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOGRF, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMPRO)
  KVT_COLUNA_FLOAT(ICMSSTREPDED)
  KVT_COLUNA_FLOAT(ICMSSTCOMP)
  KVT_COLUNA_FLOAT(BASECALCRET)
  KVT_COLUNA_FLOAT(PARIMPRET)
};

class TOKA_EMP_TMOVPROPADRAOGRFMGR : public TOKA_EMP_TMOVPROPADRAOGRF {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOGRFMGR, TOKA_EMP_TMOVPROPADRAOGRF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOGRF)

  bool Inicializa() override;
  // Writes the screen into the current row (a new row when browsing or idle); the key edits that
  // hold no value write 0. Posting follows the product line.
  void SetDados() override;
  // The four amounts of the current row into their edits; nothing without a row.
  void CarregarDados() override;
  // Opens the screen named by the side (loading it), then loads the amounts again.
  void Show(TComponent* prSender) override;
  void Confirmar() override;

  // The screen's edits (handed, not owned).
  void SetORDEMMGR(TEdit_Codigo_Search_KVT* p) { FORDEMMGR = p; }
  TEdit_Codigo_Search_KVT* GetORDEMMGR() const { return FORDEMMGR; }
  void SetORDEMPROMGR(TEdit_Codigo_Search_KVT* p) { FORDEMPROMGR = p; }
  TEdit_Codigo_Search_KVT* GetORDEMPROMGR() const { return FORDEMPROMGR; }
  void SetICMSSTREPDEDMGR(TEdit_Numerico_Padrao_KVT* p) { FICMSSTREPDEDMGR = p; }
  TEdit_Numerico_Padrao_KVT* GetICMSSTREPDEDMGR() const { return FICMSSTREPDEDMGR; }
  void SetICMSSTCOMPMGR(TEdit_Numerico_Padrao_KVT* p) { FICMSSTCOMPMGR = p; }
  TEdit_Numerico_Padrao_KVT* GetICMSSTCOMPMGR() const { return FICMSSTCOMPMGR; }
  void SetBASECALCRETMGR(TEdit_Numerico_Padrao_KVT* p) { FBASECALCRETMGR = p; }
  TEdit_Numerico_Padrao_KVT* GetBASECALCRETMGR() const { return FBASECALCRETMGR; }
  void SetPARIMPRETMGR(TEdit_Numerico_Padrao_KVT* p) { FPARIMPRETMGR = p; }
  TEdit_Numerico_Padrao_KVT* GetPARIMPRETMGR() const { return FPARIMPRETMGR; }

private:
  TEdit_Codigo_Search_KVT* FORDEMMGR = nullptr;
  TEdit_Codigo_Search_KVT* FORDEMPROMGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FICMSSTREPDEDMGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FICMSSTCOMPMGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FBASECALCRETMGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FPARIMPRETMGR = nullptr;
};

class TOKA_EMP_TMOVPROENTGRFMGR : public TOKA_EMP_TMOVPROPADRAOGRFMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROENTGRFMGR, TOKA_EMP_TMOVPROPADRAOGRFMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOGRFMGR)
  // OKA_EMP_TMOVPROENTGRF / "TBOKA_EMP_TMOVPROENTGRF"; post mode 1 with prIntegracao, else 2 with
  // prMemory, else 0; no order column.
  static TOKA_EMP_TMOVPROENTGRFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMemory);
  void Show(TComponent* prSender) override;
};

class TOKA_EMP_TMOVPROSAIGRFMGR : public TOKA_EMP_TMOVPROPADRAOGRFMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIGRFMGR, TOKA_EMP_TMOVPROPADRAOGRFMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOGRFMGR)
  // As the incoming one over OKA_EMP_TMOVPROSAIGRF / "TBOKA_EMP_TMOVPROSAIGRF".
  static TOKA_EMP_TMOVPROSAIGRFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMemory);
  void Show(TComponent* prSender) override;
};

}  // namespace escrita
