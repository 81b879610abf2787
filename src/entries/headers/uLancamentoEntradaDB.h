#pragma once
// Incoming goods entries (OKA_EMP_TMOVENT).

#include "entries/headers/uLancamentoEntSaiMGR.h"

namespace escrita {

class TLancamentoEntrada : public TLancamentoEntSaiMGR {
  KVT_CLASS(TLancamentoEntrada, TLancamentoEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntSaiMGR)

  KVT_COLUNA_DATA(DATAENTRADAENT)
};

class TLancamentoEntradaMGR : public TLancamentoEntrada {
  KVT_CLASS(TLancamentoEntradaMGR, TLancamentoEntrada)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntrada)

  // Table OKA_EMP_TMOVENT, dataset "tbMovimentoEntrada"; tpIntegracao with prIntegracao, else tpTable.
  static TLancamentoEntradaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
