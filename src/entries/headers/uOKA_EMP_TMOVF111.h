#pragma once
// Processes referenced by other-document entries, register F111 (OKA_EMP_TMOVF111), and the link
// rows between other-document entries and their accounting postings (TOL_OKA_EMP_TMOVDEMAISDOC).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCustomEdit;

class TOKA_EMP_TMOVF111 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVF111, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPROREF)  // number of the process row within the entry
  KVT_COLUNA_INTEGER(INDPROC)    // origin of the process
  KVT_COLUNA_STRING(NUMPROC)
};

class TOKA_EMP_TMOVF111MGR : public TOKA_EMP_TMOVF111 {
  KVT_CLASS(TOKA_EMP_TMOVF111MGR, TOKA_EMP_TMOVF111)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVF111)

  // Dataset "TBOKA_EMP_TMOVF111"; tpMemory numbering BDCODPROREF with prMemory, else tpTable.
  static TOKA_EMP_TMOVF111MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false);
  bool Inicializa() override;
  // When the parent entry is not browsing: the host screen "TfrLancamentoF111" over the manager.
  void Show(TComponent* prSender);

  void SetEditCODEMP(TCustomEdit* prEdit) { FEditCODEMP = prEdit; }
  void SetEditCHAVE(TCustomEdit* prEdit) { FEditCHAVE = prEdit; }

private:
  TCustomEdit* FEditCODEMP = nullptr;
  TCustomEdit* FEditCHAVE = nullptr;
};

class TTOL_OKA_EMP_TMOVDEMAISDOC : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVDEMAISDOC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CHAVE)        // accounting posting
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEDEMDOC)  // other-document entry
  KVT_COLUNA_STRING(FORMULA)
  KVT_COLUNA_INTEGER(CODEMPNAB)    // accounting company of the posting (SCP), 0 without SCP
};

class TTOL_OKA_EMP_TMOVDEMAISDOCMGR : public TTOL_OKA_EMP_TMOVDEMAISDOC {
  KVT_CLASS(TTOL_OKA_EMP_TMOVDEMAISDOCMGR, TTOL_OKA_EMP_TMOVDEMAISDOC)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVDEMAISDOC)

  // Dataset "tbTOL_OKA_EMP_TMOVDEMAISDOC"; always tpIntegracao (import staging).
  static TTOL_OKA_EMP_TMOVDEMAISDOCMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
