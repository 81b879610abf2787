#pragma once
// Other-document entries, register F100 (OKA_EMP_TMOVDEMAISDOC_F100).

#include "entries/headers/uLancamentoPadraoMGR.h"

namespace escrita {

class TOKA_EMP_TMOVDEMAISDOC_F100 : public TLancamentoPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVDEMAISDOC_F100, TLancamentoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoPadraoMGR)

  // The participant with a variant setter, so that Null can be written.
  KVT_SET_VARIANT(SetCODTER, "BDCODTER")
};

class TOKA_EMP_TMOVDEMAISDOC_F100MGR : public TOKA_EMP_TMOVDEMAISDOC_F100 {
  KVT_CLASS(TOKA_EMP_TMOVDEMAISDOC_F100MGR, TOKA_EMP_TMOVDEMAISDOC_F100)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEMAISDOC_F100)

  // Table OKA_EMP_TMOVDEMAISDOC_F100, dataset "TBOKA_EMP_TMOVDEMAISDOC_F100"; tpIntegracao with
  // prIntegracao, else tpTable.
  static TOKA_EMP_TMOVDEMAISDOC_F100MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
