#pragma once
// Manager of the withholding row of an incoming entry.

#include "entries/installments/uRetencaoEntradaDB.h"

namespace escrita {

class TRetencaoEntradaMGR : public TRetencaoEntrada {
  KVT_CLASS(TRetencaoEntradaMGR, TRetencaoEntrada)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoEntrada)

  // OKA_EMP_TMOVENTRET, dataset "tbOKA_EMP_TMOVENTRET", "dmYKEmpresaCadastro" with prCad (else the
  // read-only module); tpIntegracao with prIntegracao, else tpTable; fields container "fcRetencao".
  static TRetencaoEntradaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
